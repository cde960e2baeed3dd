#include "core/picking/picker.h"

#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/game/gamepick.h"
#include "core/game/poolstats.h"
#include "core/game/setfilter.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Puts a game set into row `r` of the result: its main numbers ascending
// from position 1, its second pool apart, its repeats marked.
void putSet(PickResult& result, int r, const GameSet& set)
{
    auto& row = result.sets[std::size_t(r)];
    for (int c = 1; c <= set.main.size() && c <= MaxPicks; ++c)
        row[std::size_t(c)] = set.main[c - 1];
    for (int c = 1; c <= set.main.size() && c <= MaxPicks && !set.repeated.isEmpty(); ++c)
        result.repeats[std::size_t(r)][std::size_t(c)] = set.repeated.contains(set.main[c - 1]);
    for (int c = 1; c <= set.second.size() && c <= MaxSecondCount; ++c)
        result.second[std::size_t(r)][std::size_t(c)] = set.second[c - 1];
    result.secondPicks = std::max(result.secondPicks, int(set.second.size()));
}

// The rules of a game of the boxes' shape, with the second pool of `game`
// when its current era draws one of its own.
GameRules boxShape(int picks, int highest, const GameRules& game)
{
    GameRules shape;
    Era& era = shape.eras.front();
    era.mainCount = picks;
    era.mainTop = highest;
    if (picksSecondPool(game)) {
        const Era& current = game.currentEra();
        shape.second = SecondPool::SeparateDrum;
        shape.secondName = game.secondName;
        era.secondCount = current.secondCount;
        era.secondLow = current.secondLow;
        era.secondHigh = current.secondHigh;
    }
    return shape;
}

// Whether sets of `picks` of 1..highest are the main pool of the game's
// current era: then the game itself is picked from, with its draws.
bool hasGameShape(int picks, int highest, const GameRules& rules)
{
    const Era& era = rules.currentEra();
    return picks == era.mainCount && highest == era.mainTop;
}

QString statisticName(CountMode mode)
{
    return mode == CountMode::TimesDrawn ? QStringLiteral("Times numbers were drawn")
                                         : QStringLiteral("No. draws since last drawn");
}

} // namespace

bool PickResult::hasRepeats() const
{
    for (const auto& row : repeats)
        if (std::find(row.begin(), row.end(), true) != row.end())
            return true;
    return false;
}

std::vector<GameSet> gameSetsOf(const PickResult& result)
{
    std::vector<GameSet> sets;
    for (int r = 1; r <= result.entryForms && r < SetRows; ++r) {
        GameSet set;
        for (int c = 1; c <= result.picks && c <= MaxPicks; ++c)
            if (const int n = result.sets[std::size_t(r)][std::size_t(c)]; n != 0)
                set.main.append(n);
        for (int c = 1; c <= result.secondPicks && c <= MaxSecondCount; ++c)
            set.second.append(result.second[std::size_t(r)][std::size_t(c)]);
        if (!set.main.isEmpty())
            sets.push_back(std::move(set));
    }
    return sets;
}

QString repeatsNote()
{
    return QStringLiteral("* repeated from another set to complete the last set");
}

Candidates fullRange(int highest)
{
    Candidates c;
    std::iota(c.pool.begin() + 1, c.pool.end(), 1);
    c.count = std::clamp(highest, 0, MaxMainTop);
    c.title = QStringLiteral(" Picked from numbers ");
    c.text = QStringLiteral("  1 to ") + numStr(highest) + QStringLiteral("  ");
    return c;
}

Candidates sortedPositions(const std::vector<NumberFigure>& sorted, int left, int right,
                           CountMode mode)
{
    Candidates c;
    c.title = QStringLiteral(" Picked from sorted position in database ") + numStr(left) +
              QStringLiteral(" to ") + numStr(right) +
              (mode == CountMode::TimesDrawn ? QStringLiteral(": Times numbers were drawn ")
                                             : QStringLiteral(": No. draws since last drawn "));
    const int first = std::max(left, 1);
    const int last = std::min({right, int(sorted.size()), MaxMainTop});
    c.text.reserve(6 * std::max(last - first + 1, 0) + 8);
    for (int p = first; p <= last; ++p) {
        const int number = sorted[std::size_t(p - 1)].number;
        c.pool[std::size_t(++c.count)] = number;
        const int width = c.count == 1 ? 5 : 6;
        if (number >= 0 && number < 100) {
            // The "00" picture right-aligned, written in place: a Calculate
            // lists up to 99 of them.
            c.text += QLatin1String("    ", width - 2);
            c.text += QLatin1Char(char('0' + number / 10));
            c.text += QLatin1Char(char('0' + number % 10));
        } else {
            c.text += rightAlign(formatPicture(number, u"00"), width);
        }
        // Twenty a line; the line of the sixtieth ends the text as it did
        // when sixty were the most, a longer band goes on below.
        if (c.count % 20 == 0 && (c.count < 60 || p < last))
            c.text += QStringLiteral("\r\n");
    }
    return c;
}

PickOutcome calculateSets(const PickBoxes& in, PickMode mode, bool allowFewerPicks,
                          const PickContext& context, RandomEngine& random)
{
    PickOutcome out;
    PickBoxes boxes = in;
    const bool sorted = mode == PickMode::SortedPositions;
    const Era& era = context.game.rules().currentEra();
    const int top = std::clamp(era.mainTop, 1, MaxMainTop);
    const int gamePicks = std::clamp(era.mainCount, 1, MaxPicks);

    // A band of the statistics has the lottery's own shape.
    if (sorted) {
        if (allowFewerPicks && boxes.picks > gamePicks) {
            out.messages.append(Failure{Message::TooManyPicks, {}, {}});
            out.boxes.picks = boxes.picks = gamePicks;
        } else if (!allowFewerPicks) {
            out.boxes.picks = boxes.picks = gamePicks;
        }
        out.boxes.highest = boxes.highest = top;
    }

    int highest = boxes.highest;
    if (highest > MaxMainTop)
        out.boxes.highest = highest = MaxMainTop;
    int picks = boxes.picks;
    if (picks > MaxPicks)
        out.boxes.picks = picks = MaxPicks;
    int entryForms = boxes.entryForms;
    if (entryForms > MaxEntryForms)
        out.boxes.entryForms = entryForms = std::clamp(context.entryFormsSetting, 0, MaxEntryForms);

    if (highest <= 0 || picks <= 0 || entryForms <= 0) {
        out.messages.append(Failure{Message::MissingNumber, {}, {}});
        return out;
    }
    // The full range cannot fill a set with more picks than it has numbers.
    if (!sorted && picks > highest) {
        out.messages.append(Failure{Message::WrongEntry, {}, {}});
        return out;
    }

    int left = std::max(boxes.left, 1);
    int right = boxes.right;
    if (sorted) {
        if (right > top)
            out.boxes.right = right = top;
        if (right < left + picks - 1) {
            out.messages.append(Failure{Message::DifferenceTooSmall, fmt2(picks), {}});
            out.boxes.right = std::min(highest, top);
            return out;
        }
    }

    const GameRules& rules = context.game.rules();
    const SetFilters noFilters;
    const SetFilters& filters = context.filters ? *context.filters : noFilters;
    if (filters.any() && sorted && picks != gamePicks) {
        out.messages.append(Failure::because(
            QStringLiteral("Filters apply to sets of the game's own %1 numbers.").arg(gamePicks)));
        return out;
    }

    GamePickRequest request;
    request.sets = entryForms;
    request.period = context.period;
    // A separate drum from a band of its own statistics.
    std::vector<NumberFigure> secondSorted;
    QString secondSource;
    if (boxes.secondBand && picksSecondPool(rules)) {
        if (context.game.isEmpty()) {
            out.messages.append(Failure{Message::DatabaseEmpty, {}, {}});
            return out;
        }
        secondSorted = sortPool(
            countPool(context.game, Pool::Second, context.period, context.countMode), false);
        const int size = int(secondSorted.size());
        const int secondPicks = rules.currentEra().secondCount;
        const int secondLeft = std::max(boxes.secondLeft, 1);
        int secondRight = boxes.secondRight;
        if (secondRight > size)
            out.secondRight = secondRight = size;
        if (secondRight < secondLeft + secondPicks - 1) {
            out.messages.append(Failure{Message::DifferenceTooSmall, fmt2(secondPicks), {}});
            out.secondRight = size;
            return out;
        }
        request.second =
            PoolSource{true, secondLeft, secondRight, context.countMode, 0, &secondSorted};
        secondSource = QStringLiteral(" %1 picked from sorted position %2 to %3: %4 ")
                           .arg(secondPoolName(rules), numStr(secondLeft).trimmed(),
                                numStr(secondRight).trimmed(), statisticName(context.countMode));
    }
    const auto pick = [&](const Game& game) {
        return filters.any() ? pickFilteredGameSets(game, request, filters, random)
                             : pickGameSets(game, request, random);
    };
    Candidates candidates;
    Result<std::vector<GameSet>> sets = std::vector<GameSet>();
    if (sorted) {
        if (context.game.isEmpty()) {
            out.messages.append(Failure{Message::DatabaseEmpty, {}, {}});
            out.end = PickEnd::Aborted;
            return out;
        }
        out.sorted = sortPool(context.figures ? *context.figures
                                              : countPool(context.game, Pool::Main, context.period,
                                                          context.countMode),
                              false);
        candidates = sortedPositions(*out.sorted, left, right, context.countMode);
        request.main = PoolSource{true, left, right, context.countMode, picks, &*out.sorted};
        sets = pick(context.game);
    } else {
        candidates = fullRange(highest);
        if (hasGameShape(picks, highest, rules)) {
            sets = pick(context.game);
        } else {
            const Result<Game> shape = Game::create(boxShape(picks, highest, rules));
            sets = shape ? pick(shape.value()) : Result<std::vector<GameSet>>(shape.failure());
        }
    }
    if (!sets) {
        out.messages.append(sets.failure());
        return out;
    }
    out.end = PickEnd::Drawn;
    out.result.picks = picks;
    out.result.highest = highest;
    out.result.entryForms = entryForms;
    for (std::size_t r = 0; r < sets->size(); ++r)
        putSet(out.result, int(r) + 1, sets.value()[r]);
    if (out.result.secondPicks > 0)
        out.result.secondName = secondPoolName(rules);
    out.result.secondSource = secondSource;
    out.result.filters = filtersText(filters);
    out.result.pool = candidates.pool;
    out.result.poolTitle = candidates.title;
    out.result.poolText = candidates.text;
    return out;
}

namespace {

using SelectAllDeal = std::function<Result<std::vector<GameSet>>(int picks, int highest)>;

PickOutcome selectAllWith(const PickBoxes& boxes, const GameRules& rules, LastSet lastSet,
                          const SelectAllDeal& deal, bool tellsWhy)
{
    PickOutcome out;
    out.result.poolTitle = QStringLiteral(" 'Select All' ");

    int highest = boxes.highest;
    if (highest > MaxMainTop)
        out.boxes.highest = highest = MaxMainTop;
    int picks = boxes.picks;
    if (picks > MaxPicks)
        out.boxes.picks = picks = MaxPicks;
    if (highest <= 0 || picks <= 0) {
        out.messages.append(Failure{Message::MissingNumber, {}, {}});
        out.clearsGrid = false;
        return out;
    }
    std::iota(out.result.pool.begin() + 1, out.result.pool.end(), 1);

    if (double(highest) / picks > MaxSelectAllSets) {
        out.messages.append(Failure{Message::TooManyForRows, {}, {}});
        return out;
    }
    const Result<std::vector<GameSet>> sets = deal(picks, highest);
    if (!sets && tellsWhy) {
        out.messages.append(sets.failure());
        return out;
    }
    if (!sets || int(sets->size()) > MaxSelectAllDrumSets) {
        out.messages.append(Failure{Message::TooManyForRows, {}, {}});
        return out;
    }
    const int last = int(sets->size());
    for (int r = 1; r <= last; ++r)
        putSet(out.result, r, sets.value()[std::size_t(r - 1)]);
    if (out.result.secondPicks > 0)
        out.result.secondName = secondPoolName(rules);

    out.end = PickEnd::Drawn;
    out.boxes.entryForms = last;
    out.result.picks = picks;
    out.result.highest = highest;
    out.result.entryForms = last;
    out.result.poolText = QStringLiteral(" has randomly put the lottery numbers 1 to") +
                          numStr(highest) + QStringLiteral(" into") + numStr(last) +
                          QStringLiteral(" entry forms. ");
    if (lastSet == LastSet::Completed && out.result.hasRepeats())
        out.result.poolText += QStringLiteral("\r\n ") + repeatsNote();
    return out;
}

} // namespace

PickOutcome selectAllSets(const PickBoxes& boxes, const GameRules& rules, RandomEngine& random,
                          LastSet lastSet)
{
    return selectAllWith(
        boxes, rules, lastSet,
        [&](int picks, int highest) {
            return selectAllGameSets(boxShape(picks, highest, rules), random,
                                     lastSet == LastSet::Completed);
        },
        false);
}

PickOutcome selectAllSets(const PickBoxes& boxes, const Game& game, const SetFilters& filters,
                          RandomEngine& random, LastSet lastSet)
{
    if (!filters.any())
        return selectAllSets(boxes, game.rules(), random, lastSet);
    const bool completed = lastSet == LastSet::Completed;
    PickOutcome out = selectAllWith(
        boxes, game.rules(), lastSet,
        [&](int picks, int highest) -> Result<std::vector<GameSet>> {
            if (hasGameShape(picks, highest, game.rules()))
                return selectAllFilteredGameSets(game, filters, random, completed);
            const Result<Game> shape = Game::create(boxShape(picks, highest, game.rules()));
            if (!shape)
                return shape.failure();
            return selectAllFilteredGameSets(shape.value(), filters, random, completed);
        },
        true);
    if (out.end == PickEnd::Drawn)
        out.result.filters = filtersText(filters);
    return out;
}
