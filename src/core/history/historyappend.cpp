/*
 * Merges an imported history into a copy of the game in memory and words the outcome.
 * appendHistory first checks that both games draw alike, then takes the imported draws one at a
 * time: a date the current game already holds makes the draw skipped or a conflict, and what is
 * left goes through the draw limit and Game::addDraw. The counts and texts gathered in
 * HistoryAppend are what plan() joins into one line. databaseMisfit stands apart from that path
 * and words why a game does not fit the database.
 */
#include "core/history/historyappend.h"

#include "core/game/ltoconvert.h"
#include "core/history/gamepresets.h"

#include <QList>

#include <algorithm>

namespace {

QList<int> listOf(std::span<const quint8> numbers)
{
    QList<int> out;
    for (const quint8 n : numbers)
        out << n;
    return out;
}

// The plus sign appears only where the second pool has numbers: {1, 2, 4} with {7} gives "1 2 4 +
// 7", and {1, 2, 4} alone gives "1 2 4".
QString drawText(const QList<int>& main, const QList<int>& second)
{
    QStringList parts;
    for (int n : main)
        parts << QString::number(n);
    QString text = parts.join(QLatin1Char(' '));
    if (!second.isEmpty()) {
        parts.clear();
        for (int n : second)
            parts << QString::number(n);
        text += QStringLiteral(" + ") + parts.join(QLatin1Char(' '));
    }
    return text;
}

QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

QString HistoryAppend::plan() const
{
    if (!failure.isEmpty())
        return failure;
    QStringList parts{QStringLiteral("Import will add ") + counted(added, "draw", "draws")};
    if (skipped > 0)
        parts << counted(skipped, "draw", "draws") + QStringLiteral(" already in the game will be "
                                                                    "skipped");
    if (!conflicts.isEmpty())
        parts << counted(int(conflicts.size()), "draw conflicts", "draws conflict") +
                     QStringLiteral(" with the game and will be left out");
    if (!refused.isEmpty())
        parts << counted(int(refused.size()), "draw", "draws") +
                     QStringLiteral(" the game's rules refuse will be left out");
    if (overLimit > 0)
        parts << counted(overLimit, "draw", "draws") +
                     QStringLiteral(" beyond the %1 the file holds will be left out")
                         .arg(game.drawCount());
    return parts.join(QStringLiteral("; "));
}

HistoryAppend appendHistory(const Game& current, const Game& imported, int drawLimit)
{
    HistoryAppend out;
    // The result starts as a copy, so a failure below still returns the unchanged game, with
    // `added` at 0.
    out.game = current;
    const GameRules& rules = current.rules();
    if (!sameShape(rules, imported.rules())) {
        out.failure = QStringLiteral("The game draws %1; the history draws %2.")
                          .arg(eraShapeText(rules, rules.currentEra()),
                               eraShapeText(imported.rules(), imported.rules().currentEra()));
        return out;
    }
    // The lookup runs over the current game's days, not those of out.game, so a draw added in this
    // loop does not make its date count as held: two new draws of one date both go on to addDraw.
    // equal_range needs the days in ascending order.
    const std::span<const qint32> days = current.days();
    for (int d = 0; d < imported.drawCount(); ++d) {
        const QDate date = imported.date(d);
        const QList<int> main = listOf(imported.mainNumbers(d));
        const QList<int> second = listOf(imported.secondNumbers(d));
        const auto same = std::equal_range(days.begin(), days.end(), date.toJulianDay());
        if (same.first != same.second) {
            bool found = false;
            // A date may hold several draws; the imported one is skipped if it equals one of them,
            // numbers compared in order.
            for (auto it = same.first; it != same.second && !found; ++it) {
                const int at = int(it - days.begin());
                found = listOf(current.mainNumbers(at)) == main &&
                        listOf(current.secondNumbers(at)) == second;
            }
            if (found) {
                ++out.skipped;
            } else {
                // The text quotes the first draw the game holds on that date, even where there are
                // several.
                const int at = int(same.first - days.begin());
                out.conflicts << QStringLiteral("%1 reads %2; the game has %3 (kept)")
                                     .arg(date.toString(Qt::ISODate), drawText(main, second),
                                          drawText(listOf(current.mainNumbers(at)),
                                                   listOf(current.secondNumbers(at))));
            }
            continue;
        }
        // Tested after the dates already held, so skipped draws and conflicts are not counted as
        // beyond the limit.
        if (out.game.drawCount() >= drawLimit) {
            ++out.overLimit;
            continue;
        }
        if (const Status fault = out.game.addDraw(date, main, second)) {
            out.refused << QStringLiteral("%1 %2: %3")
                               .arg(date.toString(Qt::ISODate), drawText(main, second),
                                    fault->reason);
            continue;
        }
        ++out.added;
    }
    return out;
}

QString databaseMisfit(const Game& game, const MisfitWays& wording)
{
    const Status misfit = checkFitsDatabase(game);
    if (!misfit)
        return {};
    const GameRules& rules = game.rules();
    QStringList ways{wording.whole};
    // Leaving out helps only where the range and the draws fit.
    int top = 0;
    for (const Era& era : rules.eras)
        top = std::max(top, era.mainTop);
    if (top <= MaxTopNumber && game.drawCount() <= MaxRecords) {
        if (rules.hasSecondPool())
            ways << wording.secondPool;
        if (rules.eras.size() > 1)
            ways << wording.eras;
    }
    QString advice = ways.join(QStringLiteral(", or "));
    // front() needs a non-empty string, so wording.whole, the first way in every case, must hold
    // text.
    advice.front() = advice.front().toUpper();
    return misfit->reason + QLatin1Char(' ') + advice + QLatin1Char('.');
}
