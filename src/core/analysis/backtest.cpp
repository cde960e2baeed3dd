#include "core/analysis/backtest.h"

#include "core/analysis/chance.h"
#include "core/common/randomengine.h"
#include "core/game/poolstats.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

using Numbers = std::vector<int>;

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

QString listText(const QList<int>& numbers)
{
    QStringList words;
    for (const int n : numbers)
        words << QString::number(n);
    return words.join(QLatin1Char(' '));
}

bool looksBack(StrategyKind kind)
{
    return kind == StrategyKind::Hot || kind == StrategyKind::Cold || kind == StrategyKind::Due;
}

// What the draws before the one replayed say of one pool: times drawn in
// the last `lookback` draws, over every draw, and the last draw that held
// each number.
struct History {
    int lookback = 0;
    std::array<int, MaxGameNumber + 1> window{};
    std::array<int, MaxGameNumber + 1> all{};
    std::array<int, MaxGameNumber + 1> lastHeld{};

    History() { lastHeld.fill(-1); }

    void add(const Game& game, int draw, Pool pool)
    {
        for (const quint8 n : game.numbers(draw, pool)) {
            ++window[n];
            ++all[n];
            lastHeld[n] = draw;
        }
        const int leaving = draw - lookback;
        if (lookback > 0 && leaving >= 0)
            for (const quint8 n : game.numbers(leaving, pool))
                --window[n];
    }
};

// The numbers of `range` by the program's ranking of `figures`.
std::vector<NumberFigure> ranked(NumberRange range, const std::array<int, MaxGameNumber + 1>& f)
{
    PoolFigures figures;
    figures.range = range;
    figures.figures = f;
    return sortPool(figures, false);
}

Numbers randomSet(std::span<const int> from, int k, RandomEngine& random)
{
    Numbers pool(from.begin(), from.end());
    for (int i = 0; i < k; ++i)
        std::swap(
            pool[std::size_t(i)],
            pool[std::size_t(i) + random.below(std::uint32_t(pool.size()) - std::uint32_t(i))]);
    pool.resize(std::size_t(k));
    std::sort(pool.begin(), pool.end());
    return pool;
}

Numbers wholeRange(NumberRange range)
{
    Numbers numbers(std::size_t(range.size()));
    std::iota(numbers.begin(), numbers.end(), range.low);
    return numbers;
}

// The set a ranking strategy plays from one pool as of draw `draw`.
Numbers rankedSet(StrategyKind kind, const History& h, NumberRange range, int k, int draw)
{
    std::array<int, MaxGameNumber + 1> figures{};
    if (kind == StrategyKind::Due) {
        for (int n = range.low; n <= range.high; ++n) {
            const int held = h.lastHeld[std::size_t(n)];
            const bool seen = held >= 0 && draw - held <= h.lookback;
            figures[std::size_t(n)] = seen ? draw - 1 - held : h.lookback;
        }
    } else {
        figures = h.window;
    }
    const std::vector<NumberFigure> rows = ranked(range, figures);
    Numbers set;
    const int size = int(rows.size());
    for (int i = 0; i < k; ++i)
        set.push_back(rows[std::size_t(kind == StrategyKind::Cold ? size - k + i : i)].number);
    std::sort(set.begin(), set.end());
    return set;
}

// The exact chances of each match level of one set against one draw of
// `era`: [main][second].
using LevelChances = std::array<std::array<double, MaxSecondCount + 1>, MaxMainCount + 1>;

LevelChances levelChances(const GameRules& rules, const Era& era)
{
    LevelChances chances{};
    const int k = era.mainCount;
    const int n = era.mainTop;
    const int k2 = poolCount(rules, era, Pool::Second);
    const double sets = chooseReal(n, k);
    for (int m = 0; m <= k; ++m) {
        if (rules.second == SecondPool::SameDrumBonus && k2 > 0) {
            // The set against k main and k2 bonus numbers of one drum.
            for (int b = 0; b <= k2 && m + b <= k; ++b)
                chances[std::size_t(m)][std::size_t(b)] =
                    chooseReal(k, m) * chooseReal(k2, b) * chooseReal(n - k - k2, k - m - b) / sets;
            continue;
        }
        const double main = chooseReal(k, m) * chooseReal(n - k, k - m) / sets;
        if (rules.second == SecondPool::SeparateDrum && k2 > 0) {
            const int n2 = poolRange(rules, era, Pool::Second).size();
            for (int s = 0; s <= k2; ++s)
                chances[std::size_t(m)][std::size_t(s)] =
                    main * chooseReal(k2, s) * chooseReal(n2 - k2, k2 - s) / chooseReal(n2, k2);
        } else {
            chances[std::size_t(m)][0] = main;
        }
    }
    return chances;
}

Status checkRequest(const BacktestRequest& request)
{
    const Strategy& s = request.strategy;
    if (request.sets < 1 || request.sets > MaxBacktestSets)
        return refuse(QStringLiteral("A backtest plays 1 to %1 sets a draw.").arg(MaxBacktestSets));
    if (looksBack(s.kind) && (s.lookback < 1 || s.lookback > MaxGameDraws))
        return refuse(QStringLiteral("Hot, cold and due look back 1 draw or more."));
    if (s.kind == StrategyKind::Band && (s.left < 1 || s.right < s.left))
        return refuse(QStringLiteral("A band runs from a sorted position to one at or after it, "
                                     "from 1 on."));
    if (s.kind == StrategyKind::Fixed) {
        for (const QList<int>* list : {&s.main, &s.second}) {
            QList<int> sorted = *list;
            std::sort(sorted.begin(), sorted.end());
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
                return refuse(QStringLiteral("The set holds a number twice."));
        }
        if (s.main.isEmpty())
            return refuse(QStringLiteral("A fixed set needs its main numbers."));
    }
    return std::nullopt;
}

// A fixed pool's numbers, when they are a set of `range` with `k` numbers.
std::optional<Numbers> fixedSet(const QList<int>& given, NumberRange range, int k)
{
    if (given.size() != k)
        return std::nullopt;
    Numbers set(given.begin(), given.end());
    for (const int n : set)
        if (!range.contains(n))
            return std::nullopt;
    std::sort(set.begin(), set.end());
    return set;
}

// How often luck alone lands as far from chance: "once in 24 replays".
QString luckText(double p)
{
    if (p < 0.0001)
        return QStringLiteral("less than once in 10000 replays");
    return QStringLiteral("once in %1 replays").arg(qRound64(1 / p));
}

QString summaryOf(const BacktestResult& r)
{
    QString verdict = QStringLiteral("no edge");
    const QString odds =
        QStringLiteral("(%1: luck alone does this %2)").arg(pValueText(r.p), luckText(r.p));
    if (r.halfWidth > 0 && r.mean > r.high)
        verdict = QStringLiteral("above chance ") + odds;
    else if (r.halfWidth > 0 && r.mean < r.low)
        verdict = QStringLiteral("below chance ") + odds;
    return QStringLiteral("%1 matched %2 a set; chance gives %3 ± %4: %5.")
        .arg(strategyName(r.request.strategy), QString::number(r.mean, 'f', 3),
             QString::number(r.expected, 'f', 3), QString::number(r.halfWidth, 'f', 3), verdict);
}

} // namespace

QString strategyName(const Strategy& s)
{
    switch (s.kind) {
    case StrategyKind::Random:
        return QStringLiteral("Random");
    case StrategyKind::Hot:
        return QStringLiteral("Hot %1").arg(s.lookback);
    case StrategyKind::Cold:
        return QStringLiteral("Cold %1").arg(s.lookback);
    case StrategyKind::Due:
        return QStringLiteral("Due %1").arg(s.lookback);
    case StrategyKind::Band:
        return QStringLiteral("Band %1-%2").arg(s.left).arg(s.right);
    case StrategyKind::Fixed: {
        QString text = QStringLiteral("Set ") + listText(s.main);
        if (!s.second.isEmpty())
            text += QStringLiteral(" + ") + listText(s.second);
        return text;
    }
    }
    return {};
}

Result<BacktestResult> runBacktest(const Game& game, const BacktestRequest& request)
{
    return runBacktest(game, request, {});
}

Result<BacktestResult> runBacktest(const Game& game, const BacktestRequest& request,
                                   const BacktestProgress& progress)
{
    if (Status fault = checkRequest(request))
        return *fault;
    const GameRules& rules = game.rules();
    const Strategy& strategy = request.strategy;
    if (!strategy.second.isEmpty() && rules.second != SecondPool::SeparateDrum)
        return refuse(QStringLiteral("The game has no second pool of its own to play."));
    const DrawSpan span = periodDraws(game, request.period);
    const int sets = request.sets;
    RandomEngine random(request.seed);

    BacktestResult r;
    r.request = request;
    History mainHistory;
    History secondHistory;
    mainHistory.lookback = secondHistory.lookback =
        looksBack(strategy.kind) ? strategy.lookback : 0;
    const int needed = looksBack(strategy.kind)              ? strategy.lookback
                       : strategy.kind == StrategyKind::Band ? 1
                                                             : 0;
    std::array<std::array<qint64, MaxSecondCount + 1>, MaxMainCount + 1> observed{};
    std::array<std::array<double, MaxSecondCount + 1>, MaxMainCount + 1> expected{};
    std::vector<std::optional<LevelChances>> chancesByEra(rules.eras.size());
    qint64 matches = 0;
    double expectedMatches = 0;
    double variance = 0;
    const double z95 = normalTwoSidedQuantile(0.95);

    std::vector<Numbers> mainSets(static_cast<std::size_t>(sets));
    std::vector<Numbers> secondSets(static_cast<std::size_t>(sets));
    for (int d = 0; d < span.end; ++d) {
        // Told every few draws: often enough for a progress bar, rarely
        // enough to cost nothing.
        if (progress && d >= span.first && (d - span.first) % 16 == 0 &&
            !progress(d - span.first, span.end - span.first))
            return Failure::cancellation();
        const bool replay = d >= span.first && d >= needed;
        if (d >= span.first && !replay)
            ++r.skipped;
        if (replay) {
            const int e = game.eraIndex(d);
            const Era& era = rules.eras[std::size_t(e)];
            const NumberRange range = poolRange(rules, era, Pool::Main);
            const int k = era.mainCount;
            const int k2 = poolCount(rules, era, Pool::Second);
            const bool drum = rules.second == SecondPool::SeparateDrum && k2 > 0;
            const NumberRange range2 = drum ? poolRange(rules, era, Pool::Second) : NumberRange{};
            const QString when = game.date(d).toString(Qt::ISODate);

            // Main numbers.
            switch (strategy.kind) {
            case StrategyKind::Random: {
                const Numbers all = wholeRange(range);
                for (Numbers& set : mainSets)
                    set = randomSet(all, k, random);
                break;
            }
            case StrategyKind::Hot:
            case StrategyKind::Cold:
            case StrategyKind::Due:
                std::fill(mainSets.begin(), mainSets.end(),
                          rankedSet(strategy.kind, mainHistory, range, k, d));
                break;
            case StrategyKind::Band: {
                if (strategy.right > range.size() || strategy.right - strategy.left + 1 < k)
                    return refuse(QStringLiteral("The band %1-%2 does not fit the draw of %3: its "
                                                 "sets are %4 of %5 numbers.")
                                      .arg(strategy.left)
                                      .arg(strategy.right)
                                      .arg(when)
                                      .arg(k)
                                      .arg(range.size()));
                const std::vector<NumberFigure> rows = ranked(range, mainHistory.all);
                Numbers band;
                for (int p = strategy.left; p <= strategy.right; ++p)
                    band.push_back(rows[std::size_t(p - 1)].number);
                for (Numbers& set : mainSets)
                    set = randomSet(band, k, random);
                break;
            }
            case StrategyKind::Fixed: {
                const std::optional<Numbers> set = fixedSet(strategy.main, range, k);
                if (!set)
                    return refuse(
                        QStringLiteral("%1 is not a set of the draw of %2, which is %3.")
                            .arg(listText(strategy.main), when, eraShapeText(rules, era)));
                std::fill(mainSets.begin(), mainSets.end(), *set);
                break;
            }
            }
            // A separate drum's numbers.
            if (drum) {
                std::optional<Numbers> fixed;
                if (strategy.kind == StrategyKind::Fixed && !strategy.second.isEmpty()) {
                    fixed = fixedSet(strategy.second, range2, k2);
                    if (!fixed)
                        return refuse(
                            QStringLiteral("%1 is not a %2 set of the draw of %3, which is %4.")
                                .arg(listText(strategy.second), secondPoolName(rules), when,
                                     eraShapeText(rules, era)));
                }
                if (looksBack(strategy.kind))
                    fixed = rankedSet(strategy.kind, secondHistory, range2, k2, d);
                const Numbers all = wholeRange(range2);
                for (Numbers& set : secondSets)
                    set = fixed ? *fixed : randomSet(all, k2, random);
            }

            // Matches, and the variance of this draw's total given the
            // sets: (p(1-p) - c) * sum of a_i^2 + c * (S k)^2, where a_i
            // is how many sets hold number i and c the covariance of two
            // numbers being drawn.
            std::array<bool, MaxGameNumber + 1> drawn{};
            for (const quint8 n : game.mainNumbers(d))
                drawn[n] = true;
            std::array<bool, MaxGameNumber + 1> second{};
            for (const quint8 n : game.secondNumbers(d))
                second[n] = true;
            std::array<int, MaxGameNumber + 1> held{};
            for (int s = 0; s < sets; ++s) {
                int m = 0;
                int b = 0;
                for (const int n : mainSets[std::size_t(s)]) {
                    m += drawn[std::size_t(n)] ? 1 : 0;
                    b += second[std::size_t(n)] ? 1 : 0;
                    ++held[std::size_t(n)];
                }
                if (drum) {
                    b = 0;
                    for (const int n : secondSets[std::size_t(s)])
                        b += second[std::size_t(n)] ? 1 : 0;
                } else if (rules.second != SecondPool::SameDrumBonus) {
                    b = 0;
                }
                matches += m;
                ++observed[std::size_t(m)][std::size_t(b)];
            }
            const int n = range.size();
            const double p = double(k) / n;
            const double both = n > 1 ? double(k) * (k - 1) / (double(n) * (n - 1)) : 0.0;
            const double c = both - p * p;
            double squares = 0;
            for (const int a : held)
                squares += double(a) * a;
            const double total = double(sets) * k;
            variance += std::max(0.0, (p * (1 - p) - c) * squares + c * total * total);
            expectedMatches += sets * double(k) * k / n;

            std::optional<LevelChances>& chances = chancesByEra[std::size_t(e)];
            if (!chances)
                chances = levelChances(rules, era);
            for (std::size_t m = 0; m < chances->size(); ++m)
                for (std::size_t s = 0; s < (*chances)[m].size(); ++s)
                    expected[m][s] += sets * (*chances)[m][s];

            ++r.draws;
            r.sets += sets;
            if (!r.first.isValid())
                r.first = game.date(d);
            r.last = game.date(d);
            const double count = double(r.sets);
            const double half = z95 * std::sqrt(variance) / count;
            const double mean = expectedMatches / count;
            r.running.push_back(
                {game.date(d), double(matches) / count, mean, mean - half, mean + half});
        }
        mainHistory.add(game, d, Pool::Main);
        if (rules.second == SecondPool::SeparateDrum)
            secondHistory.add(game, d, Pool::Second);
    }
    if (r.draws == 0)
        return refuse(needed > 0 && span.size() > 0
                          ? QStringLiteral("No draw of the period has the %1 earlier %2 %3 looks "
                                           "at.")
                                .arg(needed)
                                .arg(needed == 1 ? QStringLiteral("draw") : QStringLiteral("draws"),
                                     strategyName(strategy))
                          : QStringLiteral("The period holds no draws."));
    const double count = double(r.sets);
    r.mean = double(matches) / count;
    r.expected = expectedMatches / count;
    const double sd = std::sqrt(variance) / count;
    r.halfWidth = z95 * sd;
    r.low = r.expected - r.halfWidth;
    r.high = r.expected + r.halfWidth;
    r.z = sd > 0 ? (r.mean - r.expected) / sd : 0.0;
    r.p = sd > 0 ? std::min(1.0, 2 * normalUpperTail(std::abs(r.z))) : 1.0;
    for (int m = MaxMainCount; m >= 0; --m)
        for (int s = MaxSecondCount; s >= 0; --s)
            if (observed[std::size_t(m)][std::size_t(s)] > 0 ||
                expected[std::size_t(m)][std::size_t(s)] > 0)
                r.levels.push_back({m, s, observed[std::size_t(m)][std::size_t(s)],
                                    expected[std::size_t(m)][std::size_t(s)]});
    r.summary = summaryOf(r);
    return r;
}
