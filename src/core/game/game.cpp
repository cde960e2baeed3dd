#include "core/game/game.h"

#include <algorithm>

namespace {

// Numbers 0..127 as two words of bits.
struct Bits {
    quint64 word[2] = {0, 0};

    bool has(int n) const { return (word[n >> 6] >> (n & 63)) & 1; }
    void add(int n) { word[n >> 6] |= quint64(1) << (n & 63); }
};

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

// What is wrong with one pool of a draw, found without building any text:
// a history of 100,000 draws is checked number by number as it loads.
struct PoolFault {
    enum Kind { None, Outside, Twice } kind = None;
    int number = 0;
};

PoolFault checkPool(std::span<const int> numbers, NumberRange range, Bits& seen)
{
    for (const int n : numbers) {
        if (!range.contains(n))
            return {PoolFault::Outside, n};
        if (seen.has(n))
            return {PoolFault::Twice, n};
        seen.add(n);
    }
    return {};
}

Status poolFailure(PoolFault fault, NumberRange range, const QString& label)
{
    if (fault.kind == PoolFault::Outside)
        return Failure::because(QStringLiteral("%1%2 is outside %3 to %4")
                                    .arg(label)
                                    .arg(fault.number)
                                    .arg(range.low)
                                    .arg(range.high));
    if (fault.kind == PoolFault::Twice)
        return Failure::because(QStringLiteral("%1%2 is drawn twice").arg(label).arg(fault.number));
    return std::nullopt;
}

} // namespace

Status checkDraw(const GameRules& rules, QDate date, std::span<const int> main,
                 std::span<const int> second)
{
    if (!isGameDate(date))
        return Failure::because(QStringLiteral("the date is not one a game can hold"));
    const Era& era = rules.eras[std::size_t(eraIndexAt(rules, date.toJulianDay()))];
    if (int(main.size()) != era.mainCount)
        return Failure::because(QStringLiteral("%1 main numbers where the rules of %2 draw %3")
                                    .arg(main.size())
                                    .arg(isoDate(date))
                                    .arg(era.mainCount));
    const int secondCount = poolCount(rules, era, Pool::Second);
    if (int(second.size()) != secondCount)
        return Failure::because(
            QStringLiteral("%1 %2 numbers where the rules of %3 draw %4")
                .arg(second.size())
                .arg(rules.hasSecondPool() ? secondPoolName(rules) : QStringLiteral("second"))
                .arg(isoDate(date))
                .arg(secondCount));
    Bits seen;
    const NumberRange mainRange = poolRange(rules, era, Pool::Main);
    if (rules.lenient) {
        // As a .LTO record holds them: 0 is a number missing.
        for (const int n : main) {
            if (n < 0 || n > MaxGameNumber)
                return poolFailure({PoolFault::Outside, n}, {0, MaxGameNumber}, QString());
            seen.add(n);
        }
    } else if (const PoolFault fault = checkPool(main, mainRange, seen);
               fault.kind != PoolFault::None) {
        return poolFailure(fault, mainRange, QString());
    }
    if (second.empty())
        return std::nullopt;
    const NumberRange secondRange = poolRange(rules, era, Pool::Second);
    const auto label = [&rules]() -> QString {
        return secondPoolName(rules) + QLatin1Char(' ');
    };
    if (rules.second == SecondPool::SameDrumBonus) {
        for (const int n : second)
            if (n >= 0 && n <= MaxGameNumber && seen.has(n))
                return Failure::because(
                    QStringLiteral("%1%2 is also a main number").arg(label()).arg(n));
    }
    Bits own;
    if (const PoolFault fault = checkPool(second, secondRange, own); fault.kind != PoolFault::None)
        return poolFailure(fault, secondRange, label());
    return std::nullopt;
}

int drawStride(const GameRules& rules)
{
    int stride = 1;
    for (const Era& era : rules.eras)
        stride = std::max(stride, era.mainCount + std::max(era.secondCount, 0));
    return stride;
}

Result<Game> Game::create(GameRules rules)
{
    if (Status fault = checkRules(rules))
        return *fault;
    Game game;
    game.m_stride = drawStride(rules);
    game.m_rules = std::move(rules);
    return game;
}

Status Game::setRules(GameRules rules)
{
    if (Status fault = checkRules(rules))
        return fault;
    // The draws' validity rests on the eras, the second pool and lenience
    // alone: a title, a name or draw days change nothing else.
    if (rules.eras == m_rules.eras && rules.second == m_rules.second &&
        (rules.lenient == m_rules.lenient || rules.lenient)) {
        m_rules = std::move(rules);
        return std::nullopt;
    }
    Game next;
    next.m_rules = std::move(rules);
    next.m_stride = drawStride(next.m_rules);
    next.reserveDraws(drawCount());
    std::array<int, MaxMainCount> main{};
    std::array<int, MaxSecondCount> second{};
    for (int d = 0; d < drawCount(); ++d) {
        const std::span<const quint8> m = mainNumbers(d);
        const std::span<const quint8> s = secondNumbers(d);
        std::copy(m.begin(), m.end(), main.begin());
        std::copy(s.begin(), s.end(), second.begin());
        if (Status fault = next.addDraw(date(d), std::span(main).first(m.size()),
                                        std::span(second).first(s.size())))
            return Failure::because(QStringLiteral("Draw %1 (%2) does not fit the new rules: %3.")
                                        .arg(d + 1)
                                        .arg(isoDate(date(d)), fault->reason));
    }
    next.m_prizes = std::move(m_prizes);
    next.m_tickets = std::move(m_tickets);
    *this = std::move(next);
    return std::nullopt;
}

Game::Draws& Game::ownDraws()
{
    if (m_draws.use_count() > 1)
        m_draws = std::make_shared<Draws>(*m_draws);
    return *m_draws;
}

std::span<const quint8> Game::numbers(int draw, Pool pool) const
{
    const Era& e = era(draw);
    const std::size_t start = std::size_t(draw) * std::size_t(m_stride);
    const std::span<const quint8> all = numberBytes();
    if (pool == Pool::Main)
        return all.subspan(start, std::size_t(e.mainCount));
    return all.subspan(start + std::size_t(e.mainCount), std::size_t(poolCount(m_rules, e, pool)));
}

DrawSpan Game::eraDraws(int era) const
{
    const auto begin = m_draws->days.begin();
    const auto end = m_draws->days.end();
    const auto first =
        era == 0 ? begin
                 : std::lower_bound(begin, end, m_rules.eras[std::size_t(era)].from.toJulianDay());
    const auto last =
        era + 1 >= int(m_rules.eras.size())
            ? end
            : std::lower_bound(first, end, m_rules.eras[std::size_t(era) + 1].from.toJulianDay());
    return {int(first - begin), int(last - begin)};
}

Status Game::addDraw(QDate date, std::span<const int> main, std::span<const int> second)
{
    if (drawCount() >= MaxGameDraws)
        return Failure::because(QStringLiteral("a game holds at most %1 draws").arg(MaxGameDraws));
    if (Status fault = checkDraw(m_rules, date, main, second))
        return fault;
    insertChecked(qint32(date.toJulianDay()), main, second);
    return std::nullopt;
}

void Game::insertChecked(qint32 day, std::span<const int> main, std::span<const int> second)
{
    const std::size_t stride = std::size_t(m_stride);
    Draws& d = ownDraws();
    std::size_t at = d.days.size();
    if (!d.days.empty() && day < d.days.back())
        at = std::size_t(std::upper_bound(d.days.begin(), d.days.end(), day) - d.days.begin());
    quint8* place = nullptr;
    if (at == d.days.size()) {
        // Histories load oldest first: the draw goes at the end.
        d.days.push_back(day);
        d.numbers.resize(d.numbers.size() + stride);
        place = d.numbers.data() + at * stride;
    } else {
        d.days.insert(d.days.begin() + std::ptrdiff_t(at), day);
        place = &*d.numbers.insert(d.numbers.begin() + std::ptrdiff_t(at * stride), stride, 0);
    }
    std::copy(main.begin(), main.end(), place);
    std::copy(second.begin(), second.end(), place + main.size());
}

Status Game::replaceDraw(int draw, QDate date, std::span<const int> main,
                         std::span<const int> second)
{
    if (Status fault = checkDraw(m_rules, date, main, second))
        return fault;
    removeDraw(draw);
    insertChecked(qint32(date.toJulianDay()), main, second);
    return std::nullopt;
}

void Game::removeDraw(int draw)
{
    const std::size_t stride = std::size_t(m_stride);
    Draws& d = ownDraws();
    d.days.erase(d.days.begin() + draw);
    const auto first = d.numbers.begin() + std::ptrdiff_t(std::size_t(draw) * stride);
    d.numbers.erase(first, first + std::ptrdiff_t(stride));
}

StoredDraw Game::storedDraw(int draw) const
{
    StoredDraw stored;
    stored.day = day(draw);
    const std::span<const quint8> bytes =
        numberBytes().subspan(std::size_t(draw) * std::size_t(m_stride), std::size_t(m_stride));
    std::copy(bytes.begin(), bytes.end(), stored.numbers.begin());
    return stored;
}

void Game::insertStored(int at, const StoredDraw& draw)
{
    const std::size_t stride = std::size_t(m_stride);
    Draws& d = ownDraws();
    d.days.insert(d.days.begin() + at, draw.day);
    d.numbers.insert(d.numbers.begin() + std::ptrdiff_t(std::size_t(at) * stride),
                     draw.numbers.begin(), draw.numbers.begin() + std::ptrdiff_t(stride));
}

void Game::clearDraws()
{
    // A copy sharing the draws keeps them: nothing is copied to be emptied.
    if (m_draws.use_count() > 1) {
        m_draws = std::make_shared<Draws>();
        return;
    }
    m_draws->days.clear();
    m_draws->numbers.clear();
}

void Game::reserveDraws(int draws)
{
    Draws& d = ownDraws();
    d.days.reserve(std::size_t(draws));
    d.numbers.reserve(std::size_t(draws) * std::size_t(m_stride));
}

Result<Game> extractDraws(const Game& game, int first, int last)
{
    if (first < 0 || last >= game.drawCount() || first > last)
        return Failure::because(QStringLiteral("Draws %1 to %2 are not draws of the game.")
                                    .arg(first + 1)
                                    .arg(last + 1));
    Game part = Game::create(game.rules()).value();
    part.reserveDraws(last - first + 1);
    std::array<int, MaxMainCount> main{};
    std::array<int, MaxSecondCount> second{};
    for (int d = first; d <= last; ++d) {
        const std::span<const quint8> m = game.mainNumbers(d);
        const std::span<const quint8> s = game.secondNumbers(d);
        std::copy(m.begin(), m.end(), main.begin());
        std::copy(s.begin(), s.end(), second.begin());
        // Valid in the whole game, so valid here.
        (void)part.addDraw(game.date(d), std::span(main).first(m.size()),
                           std::span(second).first(s.size()));
    }
    return part;
}
