#pragma once

#include "core/common/result.h"
#include "core/game/period.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

// A strategy replayed over a game's history: as of every draw of a period,
// the sets it would have played from the draws before that one alone,
// matched against the draw, beside what chance gives.

constexpr int MaxBacktestSets = 1000;

enum class StrategyKind {
    // Sets at random.
    Random,
    // The numbers drawn most often in the last `lookback` draws.
    Hot,
    // The numbers drawn least often in the last `lookback` draws, never
    // drawn ones first (the program's ranking, read from the bottom).
    Cold,
    // The numbers longest undrawn, looking back `lookback` draws (a number
    // not drawn in them counts as `lookback` draws since).
    Due,
    // Sorted positions left..right of the times drawn over every earlier
    // draw, as Pick-a-Winner's band: the whole band when it is as wide as
    // a set, otherwise a random set from it.
    Band,
    // The user's own set, every draw.
    Fixed,
};

// Hot, cold and due rank by the program's one ranking (rankByFigure), so
// ties fall as in the statistics, and play the k numbers at the top (cold:
// the bottom) as one set; every set of a draw is that set. A separate
// drum's numbers follow the same rule over the second pool; band picks
// them at random, and a fixed set takes those given or random ones.
struct Strategy {
    StrategyKind kind = StrategyKind::Random;
    int lookback = 52;
    int left = 1;
    int right = 0;
    QList<int> main;
    QList<int> second;

    friend bool operator==(const Strategy&, const Strategy&) = default;
};

// "Random", "Hot 52", "Band 1-10", "Set 3 7 12 25 33 41 + 9".
QString strategyName(const Strategy& strategy);

struct BacktestRequest {
    Strategy strategy;
    // Sets played each draw, 1..MaxBacktestSets.
    int sets = 1;
    // Seeds the random picks; the same seed replays the same sets.
    quint64 seed = 0;
    Period period;

    friend bool operator==(const BacktestRequest&, const BacktestRequest&) = default;
};

// Sets that matched `main` main numbers and `second` of the second pool
// (for a bonus, the bonus numbers among the set's own), against how many
// chance gives: the exact hypergeometric share over the draws replayed.
struct MatchLevel {
    int main = 0;
    int second = 0;
    qint64 sets = 0;
    double expected = 0;
};

// The mean after each draw replayed, for a chart: the running mean beside
// what chance gives so far and its 95% interval.
struct RunningMean {
    QDate date;
    double mean = 0;
    double expected = 0;
    double low = 0;
    double high = 0;
};

struct BacktestResult {
    BacktestRequest request;
    // The pool whose matches the mean counts.
    Pool pool = Pool::Main;
    // Draws replayed, and draws of the period passed over for want of the
    // earlier draws the strategy looks at (hot 52: the first 52 draws).
    int draws = 0;
    int skipped = 0;
    qint64 sets = 0;
    QDate first;
    QDate last;
    // Mean main matches a set, and what chance gives: k * k / n for sets
    // of k numbers from n (averaged over the draws when eras differ).
    double mean = 0;
    double expected = 0;
    // The 95% interval around `expected`: 1.96 standard deviations of the
    // mean, from the exact variance of each draw's matches given the sets
    // played (sets that share numbers move together), so identical sets
    // narrow it no more than one.
    double halfWidth = 0;
    double low = 0;
    double high = 0;
    // How far the mean lies from chance, and the two-sided p-value.
    double z = 0;
    double p = 1;
    // Highest main matches first, then highest second.
    std::vector<MatchLevel> levels;
    std::vector<RunningMean> running;
    // "Hot 52 matched 0.738 a set; chance gives 0.735 ± 0.012: no edge."
    QString summary;
};

// Refuses a sets count out of range, a lookback below 1, a band out of
// order, a fixed set with repeats; replays then refuse a band wider than a
// draw's range or a fixed set that is not a set of a replayed draw's era
// (naming the date), and a period with no draw to replay.
Result<BacktestResult> runBacktest(const Game& game, const BacktestRequest& request);

// Told as the replay goes how many draws of the period are done out of
// how many; returning false stops it, and the replay fails as a
// cancellation. A long replay runs off the window's thread this way.
using BacktestProgress = std::function<bool(int done, int total)>;
Result<BacktestResult> runBacktest(const Game& game, const BacktestRequest& request,
                                   const BacktestProgress& progress);
