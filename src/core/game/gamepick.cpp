#include "core/game/gamepick.h"

#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/game/poolstats.h"
#include "core/game/setfilter.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

struct Candidates {
    std::vector<int> numbers;
    int picks = 0;
};

Result<Candidates> candidatesOf(const Game& game, Pool pool, const PoolSource& source,
                                const Period& period)
{
    const GameRules& rules = game.rules();
    const Era& era = rules.currentEra();
    Candidates c;
    c.picks = source.picks > 0 ? source.picks : poolCount(rules, era, pool);
    const NumberRange range = poolRange(rules, era, pool);
    if (!source.band) {
        c.numbers.resize(std::size_t(range.size()));
        std::iota(c.numbers.begin(), c.numbers.end(), range.low);
        return c;
    }
    if (game.isEmpty())
        return Failure{Message::NoRecords};
    std::vector<NumberFigure> counted;
    if (!source.ranking)
        counted = sortPool(countPool(game, pool, period, source.mode), false);
    const std::vector<NumberFigure>& sorted = source.ranking ? *source.ranking : counted;
    const int size = int(sorted.size());
    if (source.left < 1 || source.right > size || source.left > source.right)
        return Failure{Message::MustBeFrom, numStr(size), QStringLiteral(" 1")};
    if (source.right - source.left + 1 < c.picks)
        return Failure{Message::DifferenceTooSmall, fmt2(c.picks)};
    c.numbers.reserve(std::size_t(source.right - source.left + 1));
    for (int p = source.left; p <= source.right; ++p)
        c.numbers.push_back(sorted[std::size_t(p - 1)].number);
    return c;
}

// `picks` distinct candidates, each position uniform among them and drawn
// again while it repeats one of the set: the draw Pick-a-Winner makes, so
// a game of one pool gets the sets its database would.
// Numbers 0..127 as bits: a set's numbers are found without searching it
// and read back ascending without sorting it, which keeps the processor
// from guessing at comparisons it cannot learn.
struct NumberBits {
    quint64 word[2] = {0, 0};

    bool has(int n) const { return (word[(n >> 6) & 1] >> (n & 63)) & 1; }
    void add(int n) { word[(n >> 6) & 1] |= quint64(1) << (n & 63); }
    // The `count` numbers held, ascending.
    QList<int> ascending(qsizetype count) const
    {
        QList<int> out(count);
        int* p = out.data();
        for (int w = 0; w < 2; ++w)
            for (quint64 bits = word[w]; bits != 0; bits &= bits - 1)
                *p++ = 64 * w + std::countr_zero(bits);
        return out;
    }
};

QList<int> drawFrom(const Candidates& c, RandomEngine& random)
{
    NumberBits taken;
    const int count = int(c.numbers.size());
    for (int picked = 0; picked < c.picks;) {
        const int n = c.numbers[std::size_t(random.oneTo(count) - 1)];
        if (taken.has(n))
            continue;
        taken.add(n);
        ++picked;
    }
    return taken.ascending(c.picks);
}

// The numbers of `range` in a random order, as Select All deals them.
std::vector<int> shuffled(NumberRange range, RandomEngine& random)
{
    std::vector<int> order(std::size_t(range.size()));
    std::iota(order.begin(), order.end(), range.low);
    random.shuffle(std::span(order));
    return order;
}

// The numbers each pool of `request` is picked from: the main pool's, and
// a separate drum's when the current era draws one. Refuses a count of sets
// out of range first.
struct RequestCandidates {
    Candidates main;
    std::optional<Candidates> second;
};

Result<RequestCandidates> candidatesOf(const Game& game, const GamePickRequest& request)
{
    if (request.sets < 1 || request.sets > MaxGameSets)
        return Failure{Message::PicksRange};
    RequestCandidates out;
    Result<Candidates> main = candidatesOf(game, Pool::Main, request.main, request.period);
    if (!main)
        return main.failure();
    out.main = std::move(main.value());
    if (picksSecondPool(game.rules())) {
        Result<Candidates> second =
            candidatesOf(game, Pool::Second, request.second, request.period);
        if (!second)
            return second.failure();
        out.second = std::move(second.value());
    }
    return out;
}

} // namespace

bool picksSecondPool(const GameRules& rules)
{
    return rules.second == SecondPool::SeparateDrum && rules.currentEra().secondCount > 0;
}

Result<std::vector<GameSet>> pickGameSets(const Game& game, const GamePickRequest& request,
                                          RandomEngine& random)
{
    const Result<RequestCandidates> candidates = candidatesOf(game, request);
    if (!candidates)
        return candidates.failure();
    const Candidates* main = &candidates->main;
    const bool second = candidates->second.has_value();
    std::vector<GameSet> sets(std::size_t(request.sets));
    for (GameSet& set : sets) {
        set.main = drawFrom(*main, random);
        if (second)
            set.second = drawFrom(*candidates->second, random);
    }
    return sets;
}

namespace {

// Fills the short last set's main numbers from `others`, the numbers dealt
// to the sets before it, with the first places of a partial shuffle:
// distinct and uniform.
void completeLast(GameSet& last, int picks, std::vector<int> others, RandomEngine& random)
{
    const std::size_t missing = std::size_t(std::max<qsizetype>(picks - last.main.size(), 0));
    if (missing == 0 || others.size() < missing)
        return;
    for (std::size_t i = 0; i < missing; ++i) {
        std::swap(others[i], others[i + random.below(std::uint32_t(others.size() - i))]);
        last.main.append(others[i]);
        last.repeated.append(others[i]);
    }
    std::sort(last.main.begin(), last.main.end());
}

} // namespace

Result<std::vector<GameSet>> selectAllGameSets(const GameRules& rules, RandomEngine& random,
                                               bool completeLastSet)
{
    const Era& era = rules.currentEra();
    struct Dealt {
        NumberRange range;
        int picks = 0;
        int needs = 0; // sets one dealing fills
    };
    std::vector<Dealt> pools = {{poolRange(rules, era, Pool::Main), era.mainCount, 0}};
    if (picksSecondPool(rules))
        pools.push_back({poolRange(rules, era, Pool::Second), era.secondCount, 0});
    int setCount = 0;
    for (Dealt& pool : pools) {
        pool.needs = (pool.range.size() + pool.picks - 1) / pool.picks;
        setCount = std::max(setCount, pool.needs);
    }
    if (setCount > MaxSelectAllGameSets)
        return Failure::because(
            QStringLiteral("Select All deals at most %1 sets.").arg(MaxSelectAllGameSets));

    std::vector<GameSet> sets(static_cast<std::size_t>(setCount));
    for (std::size_t p = 0; p < pools.size(); ++p) {
        const Dealt& pool = pools[p];
        std::vector<int> order = shuffled(pool.range, random);
        // The pool that sets the count is dealt once, as Select All always
        // did; a smaller one is dealt again until every set is full.
        const bool once = pool.needs == setCount;
        std::size_t next = 0;
        for (GameSet& set : sets) {
            QList<int>& numbers = p == 0 ? set.main : set.second;
            NumberBits in;
            int dealt = 0;
            while (dealt < pool.picks) {
                if (next == order.size()) {
                    if (once)
                        break;
                    order = shuffled(pool.range, random);
                    next = 0;
                }
                // A number the set already has waits for the next set.
                auto it = std::find_if(order.begin() + std::ptrdiff_t(next), order.end(),
                                       [&in](int n) { return !in.has(n); });
                if (it == order.end()) {
                    next = order.size();
                    continue;
                }
                std::iter_swap(order.begin() + std::ptrdiff_t(next), it);
                in.add(order[next++]);
                ++dealt;
            }
            numbers = in.ascending(dealt);
        }
        if (p == 0 && once && completeLastSet && sets.size() > 1)
            completeLast(sets.back(), pool.picks,
                         std::vector<int>(order.begin(),
                                          order.begin() + std::ptrdiff_t((sets.size() - 1) *
                                                                         std::size_t(pool.picks))),
                         random);
    }
    return sets;
}

QString gameSetText(const GameSet& set)
{
    QStringList words;
    for (const int n : set.main)
        words << QString::number(n);
    if (!set.second.isEmpty()) {
        words << QStringLiteral("+");
        for (const int n : set.second)
            words << QString::number(n);
    }
    return words.join(QLatin1Char(' '));
}

namespace {

// Dealings Select All tries before it gives up on the filters.
constexpr int SelectAllDealings = 200000;

} // namespace

Result<std::vector<GameSet>> pickFilteredGameSets(const Game& game, const GamePickRequest& request,
                                                  const SetFilters& filters, RandomEngine& random)
{
    if (!filters.any())
        return pickGameSets(game, request, random);
    const Result<RequestCandidates> candidates = candidatesOf(game, request);
    if (!candidates)
        return candidates.failure();
    const Candidates* main = &candidates->main;
    const bool second = candidates->second.has_value();
    const SetShape shape = currentSetShape(game.rules());
    const Result<FilteredPicker> picker = FilteredPicker::create(
        filters, shape, filters.notPast ? pastSets(game, shape) : PastSets{},
        request.main.band ? std::span<const int>(main->numbers) : std::span<const int>());
    if (!picker)
        return picker.failure();
    std::vector<GameSet> sets(std::size_t(request.sets));
    for (GameSet& set : sets) {
        Result<QList<int>> numbers = picker->pick(random);
        if (!numbers)
            return numbers.failure();
        set.main = std::move(numbers.value());
        if (second)
            set.second = drawFrom(*candidates->second, random);
    }
    return sets;
}

Result<std::vector<GameSet>> selectAllFilteredGameSets(const Game& game, const SetFilters& filters,
                                                       RandomEngine& random, bool completeLastSet)
{
    const GameRules& rules = game.rules();
    if (!filters.any())
        return selectAllGameSets(rules, random, completeLastSet);
    if (!filters.in.isEmpty() || !filters.out.isEmpty())
        return Failure::because(QStringLiteral("Select All deals every number once: numbers in "
                                               "or out do not apply."));
    const SetShape shape = currentSetShape(rules);
    const PastSets past = filters.notPast ? pastSets(game, shape) : PastSets{};
    const Result<FilterShare> share = countKeptSets(filters, shape, past);
    if (!share)
        return share.failure();
    // The main pool fills its sets once, or is dealt again to fill as many
    // sets as a larger second pool needs. Sets of one dealing are not
    // independent, but near enough for the odds that all of them pass.
    const int mainNeeds = (shape.top + shape.count - 1) / shape.count;
    int setCount = mainNeeds;
    if (picksSecondPool(rules)) {
        const int k2 = rules.currentEra().secondCount;
        setCount = std::max(
            setCount, (poolRange(rules, rules.currentEra(), Pool::Second).size() + k2 - 1) / k2);
    }
    const int full = setCount == mainNeeds ? shape.top / shape.count : setCount;
    const double chance = std::pow(share->share(), full);
    if (chance * SelectAllDealings < 20)
        return Failure::because(
            QStringLiteral("Select All deals %1 full sets; the filters keep %2% of sets, so all "
                           "%1 meet them about once in %3 dealings: too rare to deal. Loosen a "
                           "filter.")
                .arg(full)
                .arg(QString::number(100 * share->share(), 'g', 3),
                     chance > 0 ? QString::number(1 / chance, 'g', 3) : QStringLiteral("never")));
    for (int dealing = 0; dealing < SelectAllDealings; ++dealing) {
        Result<std::vector<GameSet>> sets = selectAllGameSets(rules, random, completeLastSet);
        if (!sets)
            return sets;
        const bool pass = std::all_of(sets->begin(), sets->end(), [&](const GameSet& set) {
            return set.main.size() < shape.count || !set.repeated.isEmpty() ||
                   meetsFilters(set.main, filters, shape, past);
        });
        if (pass)
            return sets;
    }
    return Failure::because(QStringLiteral("Select All found no dealing whose every set meets "
                                           "the filters. Loosen a filter."));
}
