#pragma once

#include "core/common/result.h"
#include "core/database/drawdatabase.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// The rules of one lottery game: a main pool and an optional second pool,
// each as it was drawn from a date on (an era), and the game's draw days.

constexpr int MaxMainCount = 10;
constexpr int MaxMainTop = 99;
constexpr int MaxSecondCount = 5;
constexpr int MaxSecondTop = 99;
// Numbers of every pool lie in 0..MaxGameNumber.
constexpr int MaxGameNumber = 99;
constexpr int MaxEras = 100;
constexpr int MaxGameDraws = 1000000;
// The room a .LTO header has for a title, so a title always converts.
constexpr qsizetype MaxGameTitleLength = 64 * 1024 - 64;
constexpr qsizetype MaxPoolNameLength = 100;
// The Julian days of 0001-01-01 and 9999-12-31: the dates both file formats
// write.
constexpr qint64 FirstGameDay = 1721426;
constexpr qint64 LastGameDay = 5373484;

// What the second pool is, when the game has one.
enum class SecondPool : quint8 {
    None,
    // Its own drum and range (Powerball, EuroMillions stars, Superzahl).
    SeparateDrum,
    // Drawn from the main drum after the main numbers, never one of them
    // (UK Lotto, Canada 6/49). Players do not choose it.
    SameDrumBonus,
};

enum class Pool { Main, Second };

// The rules from a date on. The first era has no start: it holds from the
// first draw. An era without the second pool (count 0) is one in which the
// game had not drawn it yet, or no longer did.
struct Era {
    QDate from;
    int mainCount = 6;
    int mainTop = 49;
    int secondCount = 0;
    // The separate drum's range; 0 for a bonus or no second pool, whose
    // range follows from the main pool.
    int secondLow = 0;
    int secondHigh = 0;

    friend bool operator==(const Era&, const Era&) = default;
};

// An inclusive range of numbers; empty when high < low.
struct NumberRange {
    int low = 1;
    int high = 0;

    bool contains(int n) const { return n >= low && n <= high; }
    bool isEmpty() const { return high < low; }
    int size() const { return isEmpty() ? 0 : high - low + 1; }

    friend bool operator==(const NumberRange&, const NumberRange&) = default;
};

struct GameRules {
    QString title;
    SecondPool second = SecondPool::None;
    // Shown in headings: "Powerball", "Star", "Bonus".
    QString secondName;
    // In date order; never empty.
    std::vector<Era> eras = std::vector<Era>(1);
    // The draw-day lines as a .LTO header holds them: lines 1..7 are Sunday
    // to Saturday (column1 != 0 marks a draw day), 8..10 are carried along
    // so a converted .LTO file writes back byte for byte.
    std::array<DrawDay, 11> drawDays{};
    // Main numbers as a .LTO database may hold them: repeated ("Allow
    // duplicates"), missing (0) or outside the era's range (any of 0..99),
    // and a range smaller than a draw. A database converted to a game sets
    // it when its records need it, the editor when it adds a repeat. The
    // second pool is never lenient.
    bool lenient = false;

    const Era& currentEra() const { return eras.back(); }
    bool hasSecondPool() const { return second != SecondPool::None; }
    bool isDrawDay(int weekday) const { return drawDays[std::size_t(weekday)].column1 != 0; }
    void setDrawDay(int weekday, bool on)
    {
        drawDays[std::size_t(weekday)].column1 = on ? weekday : 0;
    }

    friend bool operator==(const GameRules&, const GameRules&) = default;
};

// The name headings use for the second pool: its own, or "Bonus" / "Second"
// when it has none.
QString secondPoolName(const GameRules& rules);

// The range `pool` is drawn from in `era` (a bonus: the main range); empty
// when the era does not draw that pool.
NumberRange poolRange(const GameRules& rules, const Era& era, Pool pool);
// How many numbers of `pool` a draw of `era` holds.
int poolCount(const GameRules& rules, const Era& era, Pool pool);

// Refuses rules no game can have, naming the fault: counts and ranges out of
// bounds, eras out of date order or with a start on the first, a bonus that
// cannot be drawn beside the main numbers, texts beyond their length.
Status checkRules(const GameRules& rules);

// The era whose rules hold on `julianDay`: the last one started by then,
// the first one before any start.
int eraIndexAt(const GameRules& rules, qint64 julianDay);

// The shape of one era as written on the command line: "6/49", "5/69+1/26",
// "6/49+1/0-9", "6/59+bonus1" (the second pool is left out where the era
// does not draw it).
QString eraShapeText(const GameRules& rules, const Era& era);

// Reads the parts of a written game shape ("5/69+1/26") one by one: a
// number of one or two digits, or a piece of text.
struct ShapeReader {
    QStringView text;
    qsizetype at = 0;

    bool number(int& value);
    bool take(QStringView word);
    bool atEnd() const { return at == text.size(); }
};

// Rules of one era from such a shape, titled after it; the second pool of
// "k/n+k2/b" runs from 1 to b. The reason when the text is not a shape or
// its numbers break the rules.
Result<GameRules> parseGameShape(QStringView text);

// Dates a game accepts: years 1 to 9999, as both file formats write them.
bool isGameDate(QDate date);
