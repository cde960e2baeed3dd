/*
 * Ranks the numbers of a pool into hot, cold and due groups and draws random sets to play from
 * them. computeGroups tallies the draws twice, by times drawn and by draws since, and rankNumbers
 * writes the ranked rows into one GroupTable. generateSets picks its numbers out of that table, so
 * the groups have to be formed first; the chart, the pair text and the printout read the same
 * rows. The field checks stand apart and judge typed text.
 */
#include "core/analysis/hotcold.h"

#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/game/game.h"

#include <algorithm>
#include <span>

namespace {

constexpr HotColdGroup allGroups[] = {HotColdGroup::Hot, HotColdGroup::Cold, HotColdGroup::Due};

// Enough refused draws of one group to be sure it cannot fill its positions.
constexpr int RetryLimit = 5000;

} // namespace

QString groupName(HotColdGroup group)
{
    switch (group) {
    case HotColdGroup::Hot:
        return QStringLiteral("Hot");
    case HotColdGroup::Cold:
        return QStringLiteral("Cold");
    case HotColdGroup::Due:
        return QStringLiteral("Due");
    }
    return {};
}

// periodDraws counts in Period mode alone. Since looks at the whole period, as cutting it to the
// last few draws would hide how long an absence is.
PoolFigures tallyNumbers(const Game& game, TallyMode mode, int periodDraws, const Period& period,
                         Pool pool)
{
    if (mode == TallyMode::Since)
        return countPool(game, pool, period, CountMode::DrawsSince);
    return countPool(game, pool, hotColdPeriod(game, period, periodDraws), CountMode::TimesDrawn);
}

Period hotColdPeriod(const Game& game, const Period& period, int count)
{
    const DrawSpan draws = periodDraws(game, period);
    if (count <= 0 || draws.isEmpty()) {
        // No draw: a period after the last one, which counts nothing.
        const QDate after = game.isEmpty() ? QDate() : game.date(game.drawCount() - 1).addDays(1);
        return {after, after};
    }
    // draws.end is one past the last draw. With draws 100 to 149 in the period, end is 150 and a
    // count of 10 starts at 140; a count of 80 would start at 70 and is held at 100.
    const int first = std::max(draws.end - count, draws.first);
    return {game.date(first), period.to};
}

int rankNumbers(const PoolFigures& figures, HotColdGroup group, GroupTable& table)
{
    // With fewer than ten numbers the groups end in empty rows (0, 0).
    const std::vector<NumberFigure> ranked = sortPool(figures, false);
    const int top = int(ranked.size());
    const auto row = [&ranked](int k) {
        return k >= 1 && k <= int(ranked.size()) ? ranked[std::size_t(k - 1)] : NumberFigure();
    };
    int distinct = 0;
    while (distinct < top && row(distinct + 1).figure != 0)
        ++distinct;

    const int first = firstRow(group);
    if (group == HotColdGroup::Cold) {
        // With 7 distinct numbers the first rank asked for would be -2, so the cold rows stay
        // untouched and the returned count tells the caller.
        if (distinct < GroupSize)
            return distinct;
        // Takes the tail of the drawn numbers, still highest first: with 38 distinct these are
        // ranks 29 to 38, put into rows 11 to 20.
        for (int i = 0; i < GroupSize; ++i)
            table[std::size_t(first + i)] = row(distinct - GroupSize + 1 + i);
        return distinct;
    }
    for (int i = 0; i < GroupSize; ++i)
        table[std::size_t(first + i)] = row(1 + i);
    return distinct;
}

// Hot and cold share one tally, due needs its own. The cold count is judged at the end because
// returning at once would leave the due rows unfilled. On failure the cold rows keep what the
// caller's table held before.
Status computeGroups(const Game& game, int periodDraws, const Period& period, GroupTable& table,
                     Pool pool)
{
    const PoolFigures counted = tallyNumbers(game, TallyMode::Period, periodDraws, period, pool);
    rankNumbers(counted, HotColdGroup::Hot, table);
    const int distinct = rankNumbers(counted, HotColdGroup::Cold, table);
    rankNumbers(tallyNumbers(game, TallyMode::Since, periodDraws, period, pool), HotColdGroup::Due,
                table);
    if (distinct < GroupSize)
        return Failure{Message::TooFewDistinct, {}, numStr(distinct)};
    return std::nullopt;
}

BarSeries groupSeries(const GroupTable& table, HotColdGroup group)
{
    BarSeries series;
    series.title = groupName(group);
    const int first = firstRow(group);
    for (int i = 0; i < GroupSize; ++i) {
        const NumberFigure& row = table[std::size_t(first + i)];
        series.labels.append(row.number == 0 ? QString() : QString::number(row.number));
        series.values.append(row.figure);
    }
    return series;
}

QString groupPairs(const GroupTable& table, HotColdGroup group)
{
    QStringList pairs;
    const int first = firstRow(group);
    for (int i = 0; i < GroupSize; ++i) {
        const NumberFigure& row = table[std::size_t(first + i)];
        pairs.append(QString::number(row.number) + QLatin1Char(':') + QString::number(row.figure));
    }
    return pairs.join(QLatin1Char(' '));
}

int Combination::count(HotColdGroup group) const
{
    switch (group) {
    case HotColdGroup::Hot:
        return hot;
    case HotColdGroup::Cold:
        return cold;
    case HotColdGroup::Due:
        return due;
    }
    return 0;
}

// Entry n - 1 serves n picks: 7 picks read {3, 2, 2}. No entry takes more than four from a group,
// so for 1 to 10 picks the result passes checkCombination. The clamp keeps other counts inside the
// table.
Combination defaultCombination(int pickCount)
{
    static constexpr Combination table[] = {{1, 0, 0}, {1, 0, 1}, {2, 1, 0}, {2, 1, 1}, {2, 1, 2},
                                            {2, 2, 2}, {3, 2, 2}, {3, 3, 2}, {4, 3, 2}, {4, 2, 4}};
    return table[std::clamp(pickCount, 1, MaxPicks) - 1];
}

int defaultPeriod(int recordCount)
{
    return std::min(recordCount, LongestPeriod);
}

Status checkCombination(const Combination& combination, int pickCount)
{
    const int total = combination.total();
    const bool groupTooBig = combination.hot > MaxFromGroup || combination.cold > MaxFromGroup ||
                             combination.due > MaxFromGroup;
    // A total below pickCount is allowed; generateSets then leaves the remaining positions blank.
    if (groupTooBig || total < 1 || total > pickCount)
        return Failure{Message::HotColdDueTotal, numStr(pickCount), {}};
    return std::nullopt;
}

FieldCheck checkGroupField(QStringView fieldText, bool cleared, int pickCount)
{
    FieldCheck check{std::nullopt, fieldText.toString()};
    const int v = leadingValue(fieldText);
    if (v > MaxFromGroup) {
        check.failure = Failure{Message::HotColdDueTotal, numStr(pickCount), {}};
        check.text = QStringLiteral("1");
    } else if (v == 0) {
        check.text = QStringLiteral("0");
    }
    // Reformats check.text rather than the typed text, so a value corrected above is kept.
    if (cleared)
        check.text = rightAlign(formatPicture(leadingValue(check.text), u"0"), 1);
    return check;
}

FieldCheck checkSetsField(QStringView fieldText, bool cleared, int entryForms)
{
    FieldCheck check{std::nullopt, fieldText.toString()};
    const int v = leadingValue(fieldText);
    if (v < 1 || v > MaxSets) {
        check.failure = Failure{Message::PicksRange, {}, {}};
        check.text = rightAlign(formatPicture(entryForms, u"##"), 2);
    }
    if (cleared)
        check.text = rightAlign(formatPicture(leadingValue(check.text), u"##"), 2);
    return check;
}

FieldCheck checkPeriodField(QStringView fieldText, bool cleared, int recordCount, int periodDraws)
{
    FieldCheck check{std::nullopt, fieldText.toString()};
    const int v = leadingValue(fieldText);
    // Below ten records no value can pass: with 8 records, 8 is under MinimumRecords and 10 is
    // over recordCount. The field then goes back to periodDraws.
    if (v < MinimumRecords || v > recordCount) {
        check.failure = Failure{Message::DrawCountRange, numStr(recordCount), {}};
        check.text = rightAlign(formatPicture(periodDraws, u"####"), 4);
    }
    if (cleared)
        check.text = rightAlign(formatPicture(leadingValue(check.text), u"####"), 4);
    return check;
}

// A group fills its own stretch of positions in all the sets before the next group starts: with
// {2, 1, 1} hot takes positions 0 and 1, cold 2 and due 3. A combination larger than the pick
// count loses its last numbers.
GeneratedSets generateSets(const GroupTable& groups, const Combination& combination, int setCount,
                           int pickCount, int recordCount, RandomEngine& random)
{
    GeneratedSets out;
    if (recordCount == 0) {
        out.failure = Failure{Message::DatabaseEmpty, {}, {}};
        return out;
    }
    const int sets = std::clamp(setCount, 0, MaxSets);
    const int picks = std::clamp(pickCount, 1, MaxPicks);
    int start = 0;
    for (HotColdGroup group : allGroups) {
        const int count = combination.count(group);
        if (count == 0 || out.failure)
            continue;
        const int first = firstRow(group);
        // Counted over all sets of the group, not per position, so the limit bounds the work of
        // the whole group.
        int retries = 0;
        for (int s = 0; s < sets && !out.failure; ++s) {
            auto& set = out.sets[std::size_t(s)];
            for (int p = start; p < std::min(start + count, picks) && !out.failure; ++p) {
                for (;;) {
                    const int candidate =
                        groups[std::size_t(first + random.oneTo(GroupSize) - 1)].number;
                    const auto end = set.begin() + p;
                    // Searches the positions already filled in this set, those of earlier groups
                    // too, because one number can be both hot and due. The 0 of an empty row is
                    // refused likewise.
                    if (candidate != 0 && std::find(set.begin(), end, candidate) == end) {
                        set[std::size_t(p)] = candidate;
                        break;
                    }
                    if (++retries >= RetryLimit) {
                        out.failure = Failure{Message::NotEnoughData, {}, {}};
                        break;
                    }
                }
            }
        }
        start += count;
    }
    // Ascending, blanks last; also the partly filled sets of a failed run.
    for (int s = 0; s < sets; ++s) {
        auto& set = out.sets[std::size_t(s)];
        const auto end = set.begin() + picks;
        // Two blanks compare as equal, which std::sort requires, and a blank is never less than a
        // number: 12, 0, 5 becomes 5, 12, 0.
        std::sort(set.begin(), end, [](int a, int b) { return a != 0 && (b == 0 || a < b); });
    }
    return out;
}

Printout hotColdPrintout(const PickedSets& picked, int pickCount)
{
    const int picks = std::clamp(pickCount, 1, MaxPicks);
    // Five columns for each pick, the same step as the numbers: with 6 picks the rule covers
    // columns 3 to 32, where the last number, three wide from column 30, ends too.
    const QString rule(5 * picks, QLatin1Char('_'));
    PrintoutBuilder b;
    b.emptyLines(1);
    QString from = QStringLiteral("Picked from: Last ") +
                   formatPicture(picked.periodDraws, u"####") + QStringLiteral(" Draws");
    if (!picked.poolName.isEmpty())
        from = picked.poolName + QStringLiteral(" numbers p") + from.mid(1);
    if (!picked.periodName.isEmpty())
        from += QStringLiteral(", ") + picked.periodName;
    b.at(2, from);
    b.emptyLines(2);
    for (HotColdGroup group : allGroups) {
        b.at(2, groupName(group) + QStringLiteral(" = ") +
                    formatPicture(picked.combination.count(group), u"##0"));
        const int first = firstRow(group);
        for (int i = 1; i <= GroupSize; ++i) {
            const int n = picked.groups[std::size_t(first + i - 1)].number;
            b.at(3 * i, rightAlign(formatPicture(n, u"##"), 2));
        }
        b.emptyLines(1);
    }
    b.at(3, rule);
    b.emptyLines(1);
    for (int s = 0; s < std::clamp(picked.setCount, 0, MaxSets); ++s) {
        for (int p = 1; p <= picks; ++p) {
            const int n = picked.sets[std::size_t(s)][std::size_t(p - 1)];
            b.at(5 * p, rightAlign(formatPicture(n, u"###"), 3));
        }
        b.at(3, rule);
        b.emptyLines(1);
    }
    return b.finish();
}
