/*
 * Tests whether the draws of one pool in a period look like chance, by how often numbers came, how
 * far apart and which came together. analyseRandomness has selectDraws gather the draws made under
 * one shape of the pool, and the three tests read that same Selection. The deviations build on the
 * result of countTest and so follow it; the summary comes after all tests because it reads them.
 * Nothing is kept between calls.
 */
#include "core/analysis/randomness.h"

#include "core/analysis/chance.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The shape of the pool in the period's last draw of it, and the draws of
// the period under that shape.
struct Selection {
    TestedDraws tested;
    // Indexes into the game's draws. The gap test measures by position in this list, so draws left
    // out do not lengthen a gap.
    std::vector<int> draws;
};

// Looks from the period's newest era backwards for one that has the pool and a draw inside the
// period, and takes its shape. A second pass keeps the draws of all eras with that shape, older
// ones included. Mixed shapes would leave the tests without a single expected count.
Selection selectDraws(const Game& game, Pool pool, const Period& period)
{
    Selection out;
    const GameRules& rules = game.rules();
    const DrawSpan span = periodDraws(game, period);
    const EraSpan eras = periodEras(rules, period);
    int reference = -1;
    for (int e = eras.last; e >= eras.first && reference < 0; --e) {
        const DrawSpan inEra = game.eraDraws(e);
        if (poolCount(rules, rules.eras[std::size_t(e)], pool) > 0 &&
            std::max(inEra.first, span.first) < std::min(inEra.end, span.end))
            reference = e;
    }
    if (reference < 0)
        return out;
    const Era& shape = rules.eras[std::size_t(reference)];
    out.tested.range = poolRange(rules, shape, pool);
    out.tested.perDraw = poolCount(rules, shape, pool);
    for (int e = eras.first; e <= eras.last; ++e) {
        const Era& era = rules.eras[std::size_t(e)];
        const DrawSpan inEra = game.eraDraws(e);
        const int first = std::max(inEra.first, span.first);
        const int end = std::min(inEra.end, span.end);
        if (first >= end)
            continue;
        const int count = poolCount(rules, era, pool);
        // Asked before the shape, or draws with no such pool would be counted as played under
        // other rules.
        if (count == 0)
            out.tested.withoutPool += end - first;
        else if (count != out.tested.perDraw || poolRange(rules, era, pool) != out.tested.range)
            out.tested.leftOut += end - first;
        else
            for (int d = first; d < end; ++d)
                out.draws.push_back(d);
    }
    out.tested.draws = int(out.draws.size());
    // front and back exist here, because the reference era has at least one draw in the period and
    // matches its own shape.
    out.tested.first = game.date(out.draws.front());
    out.tested.last = game.date(out.draws.back());
    return out;
}

// Chance gives each number draws * k / n appearances: 100 draws of 6 from 49 give 12.24, with a
// standard deviation of 3.28. Both are set before the testable check because later steps read them
// either way.
CountTest countTest(const Game& game, Pool pool, const Selection& s)
{
    CountTest t;
    const NumberRange range = s.tested.range;
    const int n = range.size();
    const int k = s.tested.perDraw;
    const int draws = s.tested.draws;
    t.counts.assign(std::size_t(n), 0);
    // A lenient database's draws may hold a missing number (0) or one past
    // the range: they are no number of the range and count nowhere.
    for (const int d : s.draws)
        for (const quint8 number : game.numbers(d, pool))
            if (range.contains(number))
                ++t.counts[std::size_t(number - range.low)];
    const double p = double(k) / n;
    t.expected = draws * p;
    t.sd = std::sqrt(draws * p * (1 - p));
    t.df = n - 1;
    // When a draw takes the whole range, the counts cannot vary and n - k would divide by zero
    // below.
    t.testable = n > k && n >= 2;
    if (!t.testable)
        return t;
    for (const int c : t.counts)
        t.pearson += (c - t.expected) * (c - t.expected) / t.expected;
    // Numbers of one draw exclude each other, which makes the counts vary less than independent
    // ones. The plain Pearson sum then averages n - k, 43 for 6 from 49; the factor 48 / 43 brings
    // this to 48, the mean of a chi-square with n - 1 degrees of freedom.
    t.corrected = t.pearson * (n - 1) / (n - k);
    t.p = chiSquareUpperTail(t.corrected, t.df);
    return t;
}

bool farther(const NumberDeviation& a, const NumberDeviation& b)
{
    if (std::abs(a.z) != std::abs(b.z))
        return std::abs(a.z) > std::abs(b.z);
    return a.number < b.number;
}

// With 12.24 expected and a standard deviation of 3.28, the first limit lies 6.56 away, so counts
// up to 5 or from 19 on are listed. A number beyond three deviations stands in both lists.
Deviations deviations(const CountTest& counts, const TestedDraws& tested)
{
    Deviations out;
    if (counts.sd <= 0)
        return out;
    const int n = tested.range.size();
    const double p = double(tested.perDraw) / n;
    for (int i = 0; i < n; ++i) {
        const int c = counts.counts[std::size_t(i)];
        const NumberDeviation row{tested.range.low + i, c, (c - counts.expected) / counts.sd};
        if (std::abs(row.z) > 2)
            out.beyond2.push_back(row);
        if (std::abs(row.z) > 3)
            out.beyond3.push_back(row);
    }
    std::sort(out.beyond2.begin(), out.beyond2.end(), farther);
    std::sort(out.beyond3.begin(), out.beyond3.end(), farther);
    out.expected2 = n * binomialBeyond(2 * counts.sd, tested.draws, p);
    out.expected3 = n * binomialBeyond(3 * counts.sd, tested.draws, p);
    return out;
}

// A gap is the distance in tested draws from one appearance of a number to its next, 1 when it
// comes twice running. The gaps of all numbers are pooled into one distribution of lengths.
GapTest gapTest(const Game& game, Pool pool, const Selection& s)
{
    GapTest t;
    const NumberRange range = s.tested.range;
    const int n = range.size();
    const int k = s.tested.perDraw;
    const int draws = s.tested.draws;
    if (n <= k || draws < 2)
        return t;
    // Gaps of each length 1..draws-1, over every number.
    std::vector<int> lengths(std::size_t(draws), 0);
    std::vector<int> last(std::size_t(n), -1);
    for (int i = 0; i < draws; ++i) {
        for (const quint8 number : game.numbers(s.draws[std::size_t(i)], pool)) {
            if (!range.contains(number))
                continue;
            int& seen = last[std::size_t(number - range.low)];
            // The test against i keeps a number repeated within one draw from counting as a gap of
            // 0.
            if (seen >= 0 && seen < i) {
                ++lengths[std::size_t(i - seen)];
                t.longest = std::max(t.longest, i - seen);
            }
            seen = i;
        }
    }
    double weightSum = 0;
    double weightedLength = 0;
    const double q = 1.0 - double(k) / n;
    std::vector<double> weight(std::size_t(draws), 0.0);
    double power = 1.0;
    qint64 lengthSum = 0;
    for (int j = 1; j < draws; ++j) {
        // A gap of j can start at draws - j positions and needs j - 1 misses, each of chance q.
        // For 5 draws the weights are 4, 3q, 2q^2 and q^3. Factors common to all lengths are left
        // out, as the scaling below cancels them.
        weight[std::size_t(j)] = (draws - j) * power;
        weightSum += weight[std::size_t(j)];
        weightedLength += j * weight[std::size_t(j)];
        power *= q;
        t.gaps += lengths[std::size_t(j)];
        lengthSum += qint64(j) * lengths[std::size_t(j)];
    }
    if (t.gaps == 0 || weightSum <= 0)
        return t;
    t.meanGap = double(lengthSum) / t.gaps;
    // Lower than n / k, since long gaps have less room in the period: 3 draws with q 0.5 weigh 2
    // and 0.5, so the mean is (2 + 1) / 2.5 = 1.2, not 2.
    t.expectedMeanGap = weightedLength / weightSum;
    const double scale = t.gaps / weightSum;
    double rest = weightSum;
    int restObserved = t.gaps;
    int j = 1;
    // A length gets its own bin while it and all longer ones together are both expected often
    // enough; the rest share one last bin. Were the limit 5 and the expected counts 20, 9, 4 and
    // 2, lengths 1 and 2 would stand alone and the last bin would expect 6.
    for (; j < draws; ++j) {
        const double here = weight[std::size_t(j)] * scale;
        const double after = (rest - weight[std::size_t(j)]) * scale;
        if (here < FewestExpected || after < FewestExpected)
            break;
        t.bins.push_back({j, j, lengths[std::size_t(j)], here});
        rest -= weight[std::size_t(j)];
        restObserved -= lengths[std::size_t(j)];
    }
    t.bins.push_back({j, 0, restObserved, rest * scale});
    // The expected counts are scaled to the observed total, which takes one degree of freedom; a
    // single bin leaves none to test.
    t.df = int(t.bins.size()) - 1;
    t.testable = t.df >= 1;
    if (!t.testable)
        return t;
    for (const GapBin& bin : t.bins)
        t.chiSquare += (bin.observed - bin.expected) * (bin.observed - bin.expected) / bin.expected;
    t.p = chiSquareUpperTail(t.chiSquare, t.df);
    return t;
}

bool moreOften(const PairFigure& a, const PairFigure& b)
{
    if (a.count != b.count)
        return a.count > b.count;
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

bool lessOften(const PairFigure& a, const PairFigure& b)
{
    if (a.count != b.count)
        return a.count < b.count;
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

PairTest pairTest(const Game& game, Pool pool, const Selection& s)
{
    PairTest t;
    const NumberRange range = s.tested.range;
    const int n = range.size();
    const int k = s.tested.perDraw;
    const int draws = s.tested.draws;
    t.range = range;
    // Filled with zeros before the early return, because PairTest::count indexes it without asking
    // testable.
    t.matrix.assign(std::size_t(n) * std::size_t(n), 0);
    t.testable = k >= 2;
    if (!t.testable)
        return t;
    for (const int d : s.draws) {
        const std::span<const quint8> numbers = game.numbers(d, pool);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            for (std::size_t j = i + 1; j < numbers.size(); ++j) {
                // A repeat is no pair, nor is a number outside the range.
                if (numbers[i] == numbers[j] || !range.contains(numbers[i]) ||
                    !range.contains(numbers[j]))
                    continue;
                const std::size_t a = std::size_t(numbers[i] - range.low);
                const std::size_t b = std::size_t(numbers[j] - range.low);
                // Both orders are stored, so PairTest::count can be asked with either number
                // first.
                ++t.matrix[a * std::size_t(n) + b];
                ++t.matrix[b * std::size_t(n) + a];
            }
        }
    }
    t.pairs = n * (n - 1) / 2;
    // The first number is drawn with chance k / n, the second then with (k - 1) / (n - 1). For 6
    // from 49 that is 30 / 2352, so 100 draws bring a given pair about 1.28 times.
    const double chance = double(k) * (k - 1) / (double(n) * (n - 1));
    t.expected = draws * chance;
    t.sd = std::sqrt(draws * chance * (1 - chance));
    // Among many pairs some look unusual by luck alone. Dividing the level by their number, 1176
    // for 49 numbers, holds the chance of flagging even one at about DepartureLevel or below.
    t.pairLevel = DepartureLevel / t.pairs;
    // Counts take few values; each p-value is worked out once.
    std::vector<double> pByCount(std::size_t(draws) + 1, -1.0);
    std::vector<PairFigure> all;
    all.reserve(std::size_t(t.pairs));
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            const int c = t.matrix[std::size_t(a) * std::size_t(n) + std::size_t(b)];
            double& p = pByCount[std::size_t(c)];
            if (p < 0)
                p = binomialTwoSided(c, draws, chance);
            const double z = t.sd > 0 ? (c - t.expected) / t.sd : 0.0;
            all.push_back({range.low + a, range.low + b, c, z, p});
        }
    }
    const std::size_t listed = std::min(all.size(), std::size_t(ListedPairs));
    // Reorders the list in place, so the most frequent pairs are copied out before the second
    // sort. The search for beyondChance afterwards does not depend on the order.
    std::partial_sort(all.begin(), all.begin() + std::ptrdiff_t(listed), all.end(), moreOften);
    t.most.assign(all.begin(), all.begin() + std::ptrdiff_t(listed));
    std::partial_sort(all.begin(), all.begin() + std::ptrdiff_t(listed), all.end(), lessOften);
    t.least.assign(all.begin(), all.begin() + std::ptrdiff_t(listed));
    for (const PairFigure& pair : all)
        if (pair.p < t.pairLevel)
            t.beyondChance.push_back(pair);
    std::sort(t.beyondChance.begin(), t.beyondChance.end(),
              [](const PairFigure& a, const PairFigure& b) {
                  if (a.p != b.p)
                      return a.p < b.p;
                  return moreOften(a, b);
              });
    return t;
}

QString decimal(double value, int places)
{
    return QString::number(value, 'f', places);
}

QString timesText(int count)
{
    return count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(count);
}

// The conditions for a finding match those behind departs in analyseRandomness; they have to
// change together, or the sentence and the flag would disagree.
QString summaryOf(const RandomnessReport& r)
{
    QStringList findings;
    const CountTest& counts = r.counts;
    if (counts.testable && counts.p < DepartureLevel) {
        QString text =
            QStringLiteral("the number counts depart from chance (%1").arg(pValueText(counts.p));
        // Rates all numbers again, because the lists in the deviations leave out those within two
        // standard deviations and may be empty.
        std::vector<NumberDeviation> all;
        for (int i = 0; i < int(counts.counts.size()); ++i) {
            const int c = counts.counts[std::size_t(i)];
            all.push_back({r.tested.range.low + i, c,
                           counts.sd > 0 ? (c - counts.expected) / counts.sd : 0.0});
        }
        const NumberDeviation worst = *std::min_element(all.begin(), all.end(), farther);
        text += QStringLiteral("; %1 came %2, %3 expected)")
                    .arg(worst.number)
                    .arg(timesText(worst.count), decimal(counts.expected, 1));
        findings << text;
    }
    if (r.gaps.testable && r.gaps.p < DepartureLevel)
        findings << QStringLiteral("the gaps between appearances depart from chance (%1; mean "
                                   "gap %2 draws, %3 expected)")
                        .arg(pValueText(r.gaps.p), decimal(r.gaps.meanGap, 2),
                             decimal(r.gaps.expectedMeanGap, 2));
    if (!r.pairs.beyondChance.empty()) {
        const PairFigure& top = r.pairs.beyondChance.front();
        const int many = int(r.pairs.beyondChance.size());
        findings << QStringLiteral("%1 came together beyond chance (%2%3 and %4, %5, %6 "
                                   "expected)")
                        .arg(many == 1 ? QStringLiteral("1 pair")
                                       : QStringLiteral("%1 pairs").arg(many),
                             many == 1 ? QString() : QStringLiteral("most: "))
                        .arg(top.first)
                        .arg(top.second)
                        .arg(timesText(top.count), decimal(r.pairs.expected, 1));
    }
    const bool few = counts.expected < FewestExpected;
    if (findings.isEmpty()) {
        if (few)
            return QStringLiteral("Too few draws to tell: each number is expected %1 times, "
                                  "and the tests need %2 or more (%3).")
                .arg(decimal(counts.expected, 1), decimal(FewestExpected, 0), pValueText(counts.p));
        return QStringLiteral("Nothing here departs from chance (%1).").arg(pValueText(counts.p));
    }
    QString text = findings.join(QStringLiteral("; "));
    text[0] = text[0].toUpper();
    if (few)
        text += QStringLiteral(", though with few draws (each number expected %1 times)")
                    .arg(decimal(counts.expected, 1));
    return text + QLatin1Char('.');
}

QString coverageOf(const TestedDraws& t)
{
    QString text = QStringLiteral("%1 %2 from %3 to %4 in %5 %6, %7 to %8")
                       .arg(t.perDraw)
                       .arg(t.perDraw == 1 ? QStringLiteral("number") : QStringLiteral("numbers"))
                       .arg(t.range.low)
                       .arg(t.range.high)
                       .arg(t.draws)
                       .arg(t.draws == 1 ? QStringLiteral("draw") : QStringLiteral("draws"),
                            t.first.toString(Qt::ISODate), t.last.toString(Qt::ISODate));
    if (t.leftOut > 0)
        text += QStringLiteral("; %1 %2 under other rules left out")
                    .arg(t.leftOut)
                    .arg(t.leftOut == 1 ? QStringLiteral("draw") : QStringLiteral("draws"));
    if (t.withoutPool > 0)
        text += QStringLiteral("; %1 %2 without this pool")
                    .arg(t.withoutPool)
                    .arg(t.withoutPool == 1 ? QStringLiteral("draw") : QStringLiteral("draws"));
    return text + QLatin1Char('.');
}

} // namespace

// A number outside the range gives 0 instead of a wrong cell. In a range of 1 to 49 the pair 3 and
// 7 reads cell 2 * 49 + 6 = 104.
int PairTest::count(int a, int b) const
{
    if (!range.contains(a) || !range.contains(b))
        return 0;
    const std::size_t n = std::size_t(range.size());
    return matrix[std::size_t(a - range.low) * n + std::size_t(b - range.low)];
}

Result<RandomnessReport> analyseRandomness(const Game& game, Pool pool, const Period& period)
{
    if (pool == Pool::Second && !game.rules().hasSecondPool())
        return Failure::because(QStringLiteral("The game has no second pool."));
    const Selection selection = selectDraws(game, pool, period);
    // An empty selection has no shape either, so the tests, which divide by the range size, must
    // not run on it.
    if (selection.draws.empty())
        return Failure::because(pool == Pool::Main
                                    ? QStringLiteral("The period holds no draws.")
                                    : QStringLiteral("The period holds no draws of the %1 pool.")
                                          .arg(secondPoolName(game.rules())));
    RandomnessReport r;
    r.pool = pool;
    r.period = period;
    r.tested = selection.tested;
    r.counts = countTest(game, pool, selection);
    r.deviations = deviations(r.counts, r.tested);
    r.gaps = gapTest(game, pool, selection);
    r.pairs = pairTest(game, pool, selection);
    r.departs = (r.counts.testable && r.counts.p < DepartureLevel) ||
                (r.gaps.testable && r.gaps.p < DepartureLevel) || !r.pairs.beyondChance.empty();
    r.summary = summaryOf(r);
    r.coverage = coverageOf(r.tested);
    return r;
}
