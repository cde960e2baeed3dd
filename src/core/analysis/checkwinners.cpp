#include "core/analysis/checkwinners.h"

#include "core/common/textformat.h"
#include "core/game/gamecheck.h"

#include <QSet>

#include <algorithm>

namespace {

bool isFilled(const QString& boxText)
{
    for (QChar c : boxText)
        if (c.isDigit())
            return true;
    return false;
}

// A field of `width` characters with the picture "####": 0 gives blanks.
QString field(int value, int width)
{
    return rightAlign(formatPicture(value, u"####"), width);
}

} // namespace

Status checkInputs(const QStringList& boxTexts, int minimum, int topNumber)
{
    int filled = 0;
    for (const QString& box : boxTexts) {
        if (!isFilled(box))
            continue;
        ++filled;
        const int value = leadingValue(box);
        if (value > topNumber)
            return Failure{Message::NumberTooHigh, box, {}};
        if (value < 1)
            return Failure{Message::ZeroInDraw, {}, {}};
    }
    if (minimum > filled)
        return Failure{Message::MinimumOverNumbers, {}, {}};
    QSet<int> seen;
    for (const QString& box : boxTexts) {
        if (!isFilled(box))
            continue;
        const int value = leadingValue(box);
        if (seen.contains(value))
            return Failure{Message::DuplicateNumbers, {}, {}};
        seen.insert(value);
    }
    return std::nullopt;
}

QString matchesText(const CheckSearch& search, const MatchHit& hit)
{
    QString text = QString::number(hit.mainMatches);
    if (search.hasSecondPool())
        text += QStringLiteral(" + ") + QString::number(hit.secondMatches);
    return text;
}

Result<CheckSearch> searchWinners(const Game& game, const QStringList& boxTexts, int minimum,
                                  const Period& period, const QStringList& secondTexts,
                                  int secondMinimum)
{
    const GameRules& rules = game.rules();
    const int picks = rules.currentEra().mainCount;
    if (picks < 1 || picks > MaxPicks || minimum < 1 || minimum > picks || boxTexts.size() > picks)
        return Failure{Message::ErrorInCalculation, {}, {}};
    if (Status refused =
            checkInputs(boxTexts, minimum, periodRange(rules, Period::allDraws(), Pool::Main).high))
        return *refused;
    CheckSearch search;
    search.minimum = minimum;
    search.pickCount = picks;
    search.period = periodText(period, rules);
    if (rules.hasSecondPool())
        search.secondName = secondPoolName(rules);
    search.secondMinimum = std::max(secondMinimum, 0);
    QList<int> filled;
    for (const QString& box : boxTexts) {
        search.numbers.append(leadingValue(box));
        if (isFilled(box))
            filled.append(leadingValue(box));
    }
    for (const QString& box : secondTexts)
        if (isFilled(box))
            search.second.append(leadingValue(box));
    const Result<GameCheck> check =
        checkGameWinners(game, filled, search.second, minimum, search.secondMinimum, period);
    if (!check)
        return check.failure();
    search.hits.reserve(check->hits.size());
    for (const GameHit& hit : check->hits) {
        MatchHit& match = search.hits.emplace_back();
        match.recordNumber = hit.draw + 1;
        match.date = game.date(hit.draw);
        std::copy_n(hit.main.begin(), std::min<int>(hit.positions, MaxPicks),
                    match.numbers.begin());
        match.mainMatches = hit.mainMatches;
        match.secondMatches = hit.secondMatches;
    }
    return search;
}

Printout buildCheckPrintout(const CheckSearch& search, const QString& dbTitle)
{
    const QString rule(70, QLatin1Char('_'));
    const bool second = search.hasSecondPool();
    PrintoutBuilder b;
    b.emptyLines(2);
    b.at(5, QStringLiteral("Matching Numbers in ") + dbTitle + QStringLiteral(" Draw")).endLine();
    b.at(5, rule).emptyLines(1);
    if (!search.period.isEmpty())
        b.at(5, QStringLiteral("Period: ") + search.period).emptyLines(1);
    QString minimum =
        QStringLiteral("Search each record for minimum matches of: ") + fmt2(search.minimum);
    if (second && search.secondMinimum > 0)
        minimum += QStringLiteral(" + ") + QString::number(search.secondMinimum) +
                   QLatin1Char(' ') + search.secondName;
    b.at(5, minimum).emptyLines(1);
    QString checked = QStringLiteral("Enter numbers to check:");
    for (int i = 0; i < search.pickCount; ++i)
        checked += field(search.numbers.value(i), 4);
    if (!search.second.isEmpty()) {
        checked += QStringLiteral("  + ") + search.secondName;
        for (const int n : search.second)
            checked += QLatin1Char(' ') + QString::number(n);
    }
    b.at(5, checked).emptyLines(1);
    b.at(5, rule).emptyLines(1);
    QString heading = QStringLiteral("Record     Date     ");
    for (int position = 1; position <= search.pickCount; ++position)
        heading += field(position, 5);
    if (second)
        heading += QStringLiteral("   Matched");
    b.at(5, heading).endLine();
    b.at(5, rule).emptyLines(1);
    for (const MatchHit& hit : search.hits) {
        // The positions start at column 25 unless a long date pushes them on.
        QString line = field(hit.recordNumber, 5) + QStringLiteral("    ") + shortDate(hit.date);
        if (line.size() < 20)
            line += QString(20 - line.size(), QLatin1Char(' '));
        for (int i = 0; i < search.pickCount; ++i)
            line += field(hit.numbers[std::size_t(i)], 5);
        if (second)
            line += QStringLiteral("   ") + matchesText(search, hit);
        b.at(5, line).endLine();
    }
    return b.finish();
}
