#pragma once

#include "core/common/result.h"
#include "core/game/gamerules.h"
#include "core/game/prizetiers.h"
#include "core/game/ticketbook.h"

#include <QDate>

#include <array>
#include <memory>
#include <span>
#include <vector>

// The draws [first, end) of a history, by index from 0.
struct DrawSpan {
    int first = 0;
    int end = 0;

    int size() const { return end - first; }
    bool isEmpty() const { return end <= first; }

    friend bool operator==(const DrawSpan&, const DrawSpan&) = default;
};

// One draw as the game stores it: its day and its numbers, main then second
// pool, as many as its era draws. What undo keeps of a draw it may put back.
struct StoredDraw {
    qint32 day = 0;
    std::array<quint8, MaxMainCount + MaxSecondCount> numbers{};

    friend bool operator==(const StoredDraw&, const StoredDraw&) = default;
};

// Why `main` and `second` cannot be a draw on `date` under `rules` (the era
// of that date): counts, ranges, a number drawn twice in a pool, a bonus
// that is also a main number. Numbers in the order drawn.
Status checkDraw(const GameRules& rules, QDate date, std::span<const int> main,
                 std::span<const int> second);

// A game: its rules and every draw, oldest first, each valid under the era
// of its date. A draw is a day number and its numbers as bytes at a fixed
// stride (main in the order drawn, then the second pool), so 100,000 draws
// of 5/69 + 1/26 take about a megabyte.
class Game {
public:
    // 6/49 without a second pool, no draws.
    Game() = default;
    // A game without draws; the reason when the rules break checkRules.
    static Result<Game> create(GameRules rules);

    const GameRules& rules() const { return m_rules; }
    // New rules, kept only when every draw is valid under them; otherwise
    // the first draw that is not, and nothing changes. Rules that change
    // neither the eras, the second pool nor (but to allow it) lenience are
    // taken without looking at the draws.
    Status setRules(GameRules rules);
    void setTitle(const QString& title) { m_rules.title = title.left(MaxGameTitleLength); }

    int drawCount() const { return int(m_draws->days.size()); }
    bool isEmpty() const { return m_draws->days.empty(); }
    qint32 day(int draw) const { return m_draws->days[std::size_t(draw)]; }
    QDate date(int draw) const { return QDate::fromJulianDay(day(draw)); }
    int eraIndex(int draw) const { return eraIndexAt(m_rules, day(draw)); }
    const Era& era(int draw) const { return m_rules.eras[std::size_t(eraIndex(draw))]; }
    // The numbers of one pool of a draw, in the order drawn.
    std::span<const quint8> numbers(int draw, Pool pool) const;
    std::span<const quint8> mainNumbers(int draw) const { return numbers(draw, Pool::Main); }
    std::span<const quint8> secondNumbers(int draw) const { return numbers(draw, Pool::Second); }

    // For scans: draw d's numbers start at numberBytes()[d * stride()].
    int stride() const { return m_stride; }
    std::span<const qint32> days() const { return m_draws->days; }
    std::span<const quint8> numberBytes() const { return m_draws->numbers; }
    // The draws under era `era`.
    DrawSpan eraDraws(int era) const;

    // Puts the draw after every draw of its date or earlier; the reason
    // (checkDraw's) when it is not valid, and nothing changes.
    Status addDraw(QDate date, std::span<const int> main, std::span<const int> second = {});
    // Replaces draw `draw` (moving it to its date's place) when the new one
    // is valid.
    Status replaceDraw(int draw, QDate date, std::span<const int> main,
                       std::span<const int> second = {});
    void removeDraw(int draw);
    void clearDraws();
    void reserveDraws(int draws);

    // The game's prize tiers and the player's tickets, kept with the game in
    // its file. Stored as given: core/tickets checks what a window sets.
    const PrizeTable& prizeTable() const { return m_prizes; }
    void setPrizeTable(PrizeTable prizes) { m_prizes = std::move(prizes); }
    const TicketBook& ticketBook() const { return m_tickets; }
    void setTicketBook(TicketBook tickets) { m_tickets = std::move(tickets); }

    // Draw `draw` as stored, and one put back at index `at` as it was
    // taken out: undo's way back, without the checks a new draw meets. `at`
    // must keep the draws in date order.
    StoredDraw storedDraw(int draw) const;
    void insertStored(int at, const StoredDraw& draw);

    friend bool operator==(const Game& a, const Game& b)
    {
        return a.m_rules == b.m_rules && a.m_stride == b.m_stride &&
               (a.m_draws == b.m_draws || *a.m_draws == *b.m_draws) && a.m_prizes == b.m_prizes &&
               a.m_tickets == b.m_tickets;
    }

private:
    // The draws, shared by copies of the game until one of them changes:
    // a copy kept to compare with (the undo history's) costs nothing.
    struct Draws {
        std::vector<qint32> days;
        std::vector<quint8> numbers;

        friend bool operator==(const Draws&, const Draws&) = default;
    };

    // The draws to change, this game's own.
    Draws& ownDraws();
    void insertChecked(qint32 day, std::span<const int> main, std::span<const int> second);

    GameRules m_rules;
    int m_stride = 6;
    std::shared_ptr<Draws> m_draws = std::make_shared<Draws>();
    PrizeTable m_prizes;
    TicketBook m_tickets;
};

// The room one draw takes under `rules`: the most numbers any era draws.
int drawStride(const GameRules& rules);

// Draws first..last (from 0, both included) of `game` as a game of their
// own, with its rules and eras; the reason when the range is not one of
// its draws.
Result<Game> extractDraws(const Game& game, int first, int last);
