#pragma once

#include "core/analysis/barseries.h"
#include "core/common/printout.h"
#include "core/common/result.h"
#include "core/database/numbercounts.h"
#include "core/game/poolstats.h"

#include <QString>
#include <QStringView>

#include <array>

class Game;
class RandomEngine;

// Hot, cold and due numbers: three groups of ten ranked from the draws, and
// sets to play drawn at random from chosen counts of each group.

constexpr int GroupSize = 10;
constexpr int MaxSets = 10;
constexpr int MaxFromGroup = 6;
constexpr int LongestPeriod = 52;
constexpr int MinimumRecords = 10;

enum class HotColdGroup { Hot, Cold, Due };

// Period: times drawn in the last `periodDraws` draws. Since: draws since
// last drawn over a whole period.
enum class TallyMode { Period, Since };

// Rows 1..10 the hot group, 11..20 the cold group (each with its times drawn
// in the period), 21..30 the due group (with its draws since); row 0 unused.
// Number 0 marks a row no number filled.
using GroupTable = std::array<NumberFigure, 31>;

constexpr int firstRow(HotColdGroup group)
{
    return 1 + GroupSize * int(group);
}
QString groupName(HotColdGroup group);

// The figures of `pool`: Period, times drawn over the last `periodDraws`
// draws of `period` (hotColdPeriod); Since, draws since last drawn over the
// whole `period`.
PoolFigures tallyNumbers(const Game& game, TallyMode mode, int periodDraws, const Period& period,
                         Pool pool = Pool::Main);

// The last `count` draws of `period` as a period of their own, ending where
// it ends: what hot and cold count, also as of a past date.
Period hotColdPeriod(const Game& game, const Period& period, int count);

// Ranks the figures highest first (the program's one ranking, so ties fall
// as in the statistics) and puts `group` into its rows of `table`: hot and
// due the first ten, cold the ten lowest of the numbers whose value is not
// 0. Returns DistinctCount, the numbers ranked before the first 0 value;
// cold is left as it was when that is below ten.
int rankNumbers(const PoolFigures& figures, HotColdGroup group, GroupTable& table);

// Counts and forms all three groups of `pool`: hot and cold over the last
// `periodDraws` draws of `period`, due over the whole `period`. Message 51
// (DistinctCount in param2) when the cold group cannot be formed; hot and
// due are formed all the same.
Status computeGroups(const Game& game, int periodDraws, const Period& period, GroupTable& table,
                     Pool pool = Pool::Main);

// The ten bars of one group's chart; rows without a number get no label.
BarSeries groupSeries(const GroupTable& table, HotColdGroup group);

// The group as "number:value" pairs in group order, separated by spaces.
QString groupPairs(const GroupTable& table, HotColdGroup group);

// How many numbers of each set come from each group.
struct Combination {
    int hot = 0;
    int cold = 0;
    int due = 0;

    int total() const { return hot + cold + due; }
    int count(HotColdGroup group) const;
    friend bool operator==(const Combination&, const Combination&) = default;
};

// The combination a window opens with; it adds up to `pickCount` (1..10).
Combination defaultCombination(int pickCount);

// The period a window opens with: the whole database up to 52 draws.
int defaultPeriod(int recordCount);

// Message 50 when the combination is empty, exceeds the picks or takes more
// than six from one group.
Status checkCombination(const Combination& combination, int pickCount);

// The leave checks of the draw-setup fields: the message to show, if any,
// and the text the field shows afterwards. `cleared` says the user emptied
// the field to type, which reformats its text.
struct FieldCheck {
    Status failure;
    QString text;
};
FieldCheck checkGroupField(QStringView text, bool cleared, int pickCount);
FieldCheck checkSetsField(QStringView text, bool cleared, int entryForms);
FieldCheck checkPeriodField(QStringView text, bool cleared, int recordCount, int periodDraws);

// Set s (0-based) position p (0-based); 0 is an empty position.
using SetTable = std::array<std::array<int, 10>, MaxSets>;

struct GeneratedSets {
    SetTable sets{};
    Status failure;
};

// Fills `setCount` sets: positions 1..H from the hot group, then C from the
// cold, then D from the due group, never a number twice in one set. Each set
// comes back ascending with its blanks last. Message 31 with no records;
// message 7, with the sets as far as they were filled, when 5000 draws of
// one group were refused.
GeneratedSets generateSets(const GroupTable& groups, const Combination& combination, int setCount,
                           int pickCount, int recordCount, RandomEngine& random);

// What a Calculate picked and from what: the printout describes these, not
// fields edited since.
struct PickedSets {
    int periodDraws = 0;
    Combination combination;
    GroupTable groups{};
    SetTable sets{};
    int setCount = 0;
    // Named on the printout when set: the pool, in a game of two, and the
    // period the groups were counted over.
    QString poolName;
    QString periodName;

    bool any() const { return setCount > 0 && sets[0][0] != 0; }
};

Printout hotColdPrintout(const PickedSets& picked, int pickCount);
