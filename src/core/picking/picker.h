#pragma once

#include "core/common/result.h"
#include "core/database/drawdatabase.h"
#include "core/database/numbercounts.h"
#include "core/game/period.h"
#include "core/game/poolstats.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Game;
class RandomEngine;
struct GameRules;
struct SetFilters;

// Where Calculate takes its candidates from.
enum class PickMode { FullRange = 1, SortedPositions = 2 };

constexpr int MaxEntryForms = 10;
// The main pool fills at most this many sets; a separate drum of more
// numbers (Powerball's 26) deals into as many sets as it needs.
constexpr int MaxSelectAllSets = 20;
// A drum of 0..99 in sets of one.
constexpr int MaxSelectAllDrumSets = 100;
// Select All may count one set past the last one it shows.
constexpr int SetRows = MaxSelectAllDrumSets + 2;

// Row r (1..) is a set, column c (1..picks) its c-th number, ascending;
// 0 is an empty position. Row 0 and column 0 stay 0.
using PickSets = std::array<std::array<int, MaxPicks + 1>, SetRows>;
// Slot i (1..) is the i-th candidate; 0 is an empty slot.
using PickPool = std::array<int, MaxMainTop + 1>;
// Row r (1..) holds set r's second-pool numbers at 1.., ascending.
using PickSecondSets = std::array<std::array<int, MaxSecondCount + 1>, SetRows>;
// True at the positions of PickSets that repeat a number of another set.
using PickMarks = std::array<std::array<bool, MaxPicks + 1>, SetRows>;

// The sets of the last Calculate or Select All and what they were drawn
// from: everything the grid and the printout show.
struct PickResult {
    int picks = 0;
    int highest = 0;
    int entryForms = 0; // sets in use
    PickSets sets{};
    PickPool pool{};
    QString poolTitle;
    QString poolText;
    // Select All's completed last set: the numbers taken from other sets.
    PickMarks repeats{};
    // The sets' second pool, for a game that picks one (a drum of its own).
    int secondPicks = 0;
    PickSecondSets second{};
    // The second pool's name for headings ("Powerball").
    QString secondName;
    // Where the second pool was picked from, when not its whole range.
    QString secondSource;
    // The filters the sets meet, as filtersText writes them; empty for none.
    QString filters;

    bool hasSets() const { return sets[1][1] != 0; }
    bool hasRepeats() const;
};

struct GameSet;

// The sets of a result, each pool ascending: what "Keep as ticket" keeps.
std::vector<GameSet> gameSetsOf(const PickResult& result);

// What the grid and the printout say about numbers marked as repeats.
QString repeatsNote();

// The candidates of one calculation: pool slots 1..count.
struct Candidates {
    PickPool pool{};
    int count = 0;
    QString title;
    QString text;
};

// Slots 1..99 hold 1..99; the draw uses the first `highest` of them.
Candidates fullRange(int highest);
// The numbers at sorted positions left..right (from 1) of `sorted`, with
// the caption naming the statistic they were sorted by.
Candidates sortedPositions(const std::vector<NumberFigure>& sorted, int left, int right,
                           CountMode mode);

// The values in the window's number boxes.
struct PickBoxes {
    int picks = 0;
    int highest = 0;
    int entryForms = 0;
    int left = 0;
    int right = 0;
    // A separate drum picked from a band of its own sorted statistics.
    bool secondBand = false;
    int secondLeft = 1;
    int secondRight = 0;
};

// The new values the rules put into boxes; unset boxes keep theirs.
struct BoxRepairs {
    std::optional<int> picks;
    std::optional<int> highest;
    std::optional<int> entryForms;
    std::optional<int> right;
};

enum class PickEnd {
    Refused, // a message stopped it before anything was drawn
    Aborted, // the candidates could not be built: back to the full range
    Drawn,   // the sets are in `result`
};

struct PickOutcome {
    // Messages in the order they are shown; a Drawn outcome may carry
    // message 20 (picks cut to the game's).
    QList<Failure> messages;
    BoxRepairs boxes;
    // The new value of the second pool's Right box.
    std::optional<int> secondRight;
    // False when the grid is to stay as it was (Select All refusing a
    // missing number).
    bool clearsGrid = true;
    PickEnd end = PickEnd::Refused;
    PickResult result;
    // The statistics list sorted for a band; the caller keeps it as the
    // program's shared sorted list.
    std::optional<std::vector<NumberFigure>> sorted;
};

// What Calculate reads of the program's state: the game, its statistic and
// period for a band, the entry forms of the settings, and the figures of
// that statistic when they are counted already (the shared ones).
struct PickContext {
    const Game& game;
    CountMode countMode;
    Period period;
    int entryFormsSetting;
    const PoolFigures* figures = nullptr;
    // What the main numbers of every set must meet; null or none: any set.
    const SetFilters* filters = nullptr;
};

// Calculate: one set per entry form from the full range of the boxes or
// from a band of the main pool's sorted positions, with the checks and box
// repairs of the button, the sets drawn by pickGameSets (with filters,
// pickFilteredGameSets). A game whose current era draws a drum of its own
// gets that pool picked too, from its whole range or from a band of its
// own sorted statistics (boxes.secondBand).
PickOutcome calculateSets(const PickBoxes& boxes, PickMode mode, bool allowFewerPicks,
                          const PickContext& context, RandomEngine& random);

// What Select All does with a last set that is left short (49 numbers in
// sets of 6 leave one number for the ninth set).
enum class LastSet {
    AsDealt,   // it keeps only the numbers dealt to it
    Completed, // its empty positions take numbers drawn from the other sets
};

// Select All: every number 1..highest dealt at random (selectAllGameSets)
// into as many sets as it takes, at most 20. Completing the last set draws
// after the deal, so the sets as dealt are the same either way. The second
// pool of `rules`, when picked, is dealt too.
PickOutcome selectAllSets(const PickBoxes& boxes, const GameRules& rules, RandomEngine& random,
                          LastSet lastSet = LastSet::AsDealt);
// As above for the game in memory, dealt again until every full set meets
// `filters` (selectAllFilteredGameSets); "not a past winning combination"
// looks at the game's draws when the boxes have its shape.
PickOutcome selectAllSets(const PickBoxes& boxes, const Game& game, const SetFilters& filters,
                          RandomEngine& random, LastSet lastSet = LastSet::AsDealt);
