#include "core/game/setfilter.h"

#include "core/analysis/chance.h"
#include "core/common/randomengine.h"

#include <QStringList>

#include <algorithm>
#include <bit>

namespace {

using Count = std::uint64_t;

enum class Rule : quint8 { Free, Out, In };

// The sum of the `count` largest numbers of 1..top, and of the smallest.
int maxSum(int count, int top)
{
    return count * top - count * (count - 1) / 2;
}

int minSum(int count)
{
    return count * (count + 1) / 2;
}

// Where each figure the count follows lives. With c numbers chosen, the
// states of layer c are laid out [odd][run][decade][sum], the sum last so
// that taking a number adds one row to another shifted by that number. A
// figure whose filter is unset keeps a single value.
struct Layout {
    struct Layer {
        int odd = 1;
        int run = 1;
        int decade = 1;
        int sum = 1;
        std::size_t offset = 0;

        std::size_t block() const { return std::size_t(decade) * std::size_t(sum); }
    };

    int count = 0;
    int top = 0;
    bool sumOn = false;
    bool oddOn = false;
    bool runOn = false;
    bool decadeOn = false;
    std::array<Layer, MaxMainCount + 1> layers{};
    std::size_t size = 0;

    std::size_t at(int c, int o, int r, int d, int s) const
    {
        const Layer& l = layers[std::size_t(c)];
        return l.offset +
               ((std::size_t(o) * std::size_t(l.run) + std::size_t(r)) * std::size_t(l.decade) +
                std::size_t(d)) *
                   std::size_t(l.sum) +
               std::size_t(s);
    }
    bool holds(int c, int o, int r, int d, int s) const
    {
        if (c < 0 || c > count)
            return false;
        const Layer& l = layers[std::size_t(c)];
        return o >= 0 && o < l.odd && r >= 0 && r < l.run && d >= 0 && d < l.decade && s >= 0 &&
               s < l.sum;
    }
};

Layout layoutFor(const SetFilters& filters, SetShape shape)
{
    Layout layout;
    const int k = shape.count;
    layout.count = k;
    layout.top = shape.top;
    int sumCap = 0;
    int oddCap = 0;
    int runCap = 0;
    int decadeCap = 0;
    if (filters.sum) {
        layout.sumOn = true;
        sumCap = std::min(filters.sum->high, maxSum(k, shape.top));
    }
    if (filters.odd) {
        layout.oddOn = true;
        oddCap = std::min(filters.odd->high, k);
    }
    // A limit the set cannot exceed asks nothing, and needs no figure.
    if (filters.longestRun && *filters.longestRun < k) {
        layout.runOn = true;
        runCap = *filters.longestRun;
    }
    if (filters.mostInDecade && *filters.mostInDecade < std::min(k, 10)) {
        layout.decadeOn = true;
        decadeCap = *filters.mostInDecade;
    }
    std::size_t offset = 0;
    for (int c = 0; c <= k; ++c) {
        Layout::Layer& l = layout.layers[std::size_t(c)];
        l.odd = layout.oddOn ? std::min(oddCap, c) + 1 : 1;
        l.run = layout.runOn ? std::min(runCap, c) + 1 : 1;
        l.decade = layout.decadeOn ? std::min(decadeCap, c) + 1 : 1;
        l.sum = layout.sumOn ? std::max(0, std::min(sumCap, maxSum(c, shape.top))) + 1 : 1;
        l.offset = offset;
        offset += std::size_t(l.odd) * std::size_t(l.run) * l.block();
    }
    layout.size = offset;
    return layout;
}

// In each of `blocks` blocks, `stride` apart, adds rows 1..rows-1 (each
// `rowSize` long) into row 0 and clears them: a figure forgotten (the run
// after a number left out, the decade count at a new decade).
void fold(Count* base, std::size_t blocks, std::size_t stride, std::size_t rows,
          std::size_t rowSize)
{
    for (std::size_t b = 0; b < blocks; ++b) {
        Count* block = base + b * stride;
        for (std::size_t r = 1; r < rows; ++r) {
            Count* row = block + r * rowSize;
            for (std::size_t x = 0; x < rowSize; ++x) {
                block[x] += row[x];
                row[x] = 0;
            }
        }
    }
}

// The states after numbers 1..i-1 become those after 1..i.
void advance(const Layout& layout, Count* states, int i, Rule rule)
{
    const int k = layout.count;
    if (layout.decadeOn && i % 10 == 0) {
        for (int c = 0; c <= k; ++c) {
            const Layout::Layer& l = layout.layers[std::size_t(c)];
            fold(states + l.offset, std::size_t(l.odd) * std::size_t(l.run), l.block(),
                 std::size_t(l.decade), std::size_t(l.sum));
        }
    }
    const int oddStep = layout.oddOn && i % 2 == 1 ? 1 : 0;
    // Going down the layers, layer c-1 still holds the states before i
    // when layer c takes i from it.
    for (int c = std::min(k, i); c >= 0; --c) {
        const Layout::Layer& to = layout.layers[std::size_t(c)];
        Count* target = states + to.offset;
        const std::size_t layerSize = std::size_t(to.odd) * std::size_t(to.run) * to.block();
        if (rule == Rule::In)
            std::fill(target, target + layerSize, Count(0));
        else if (layout.runOn)
            fold(target, std::size_t(to.odd), std::size_t(to.run) * to.block(), std::size_t(to.run),
                 to.block());
        if (c == 0 || rule == Rule::Out || c - 1 > i - 1)
            continue;
        const Layout::Layer& from = layout.layers[std::size_t(c - 1)];
        const Count* source = states + from.offset;
        // The sums that c-1 numbers below i can have, and that stay within
        // the cap with i added.
        const int low = minSum(c - 1);
        const int high = std::min({from.sum - 1, to.sum - 1 - i, maxSum(c - 1, i - 1)});
        for (int o = 0; o < from.odd; ++o) {
            const int o2 = o + oddStep;
            if (o2 >= to.odd)
                continue;
            for (int r = 0; r < from.run; ++r) {
                const int r2 = layout.runOn ? r + 1 : 0;
                if (r2 >= to.run)
                    continue;
                for (int d = 0; d < from.decade; ++d) {
                    const int d2 = layout.decadeOn ? d + 1 : 0;
                    if (d2 >= to.decade)
                        continue;
                    const Count* s = source + (layout.at(c - 1, o, r, d, 0) - from.offset);
                    Count* t = target + (layout.at(c, o2, r2, d2, 0) - to.offset);
                    if (!layout.sumOn) {
                        t[0] += s[0];
                        continue;
                    }
                    for (int x = low; x <= high; ++x)
                        t[x + i] += s[x];
                }
            }
        }
    }
}

void clearLayersOutside(const Layout& layout, Count* states, NumberRange kept)
{
    for (int c = 0; c <= layout.count; ++c) {
        if (kept.contains(c))
            continue;
        const Layout::Layer& l = layout.layers[std::size_t(c)];
        std::fill(states + l.offset,
                  states + l.offset + std::size_t(l.odd) * std::size_t(l.run) * l.block(),
                  Count(0));
    }
}

struct Counted {
    Layout layout;
    std::array<Rule, MaxGameNumber + 1> rules{};
    Count kept = 0;
};

// Whether a state of a full set ends kept: the caps dropped the states
// above each range as the count went, the floors are met here.
bool acceptsEnd(const SetFilters& filters, int o, int s)
{
    return (!filters.odd || o >= filters.odd->low) && (!filters.sum || s >= filters.sum->low);
}

// The sets the filters keep, counted over the numbers in order, past sets
// not taken away. `tables`, when given, receives the states after each
// number 0..top for a walk back.
Counted countSets(const SetFilters& filters, SetShape shape,
                  const std::array<Rule, MaxGameNumber + 1>& rules, std::vector<Count>* tables)
{
    Counted counted;
    counted.layout = layoutFor(filters, shape);
    counted.rules = rules;
    const Layout& layout = counted.layout;
    const int n = shape.top;
    const int lowest = lowLimit(n);
    std::vector<Count> own;
    std::vector<Count>& work = tables ? *tables : own;
    const std::size_t stride = layout.size;
    work.assign(tables ? stride * std::size_t(n + 1) : stride, Count(0));
    Count* states = work.data();
    states[layout.at(0, 0, 0, 0, 0)] = 1;
    if (filters.low && lowest == 0)
        clearLayersOutside(layout, states, *filters.low);
    for (int i = 1; i <= n; ++i) {
        if (tables) {
            std::copy(states, states + stride, states + stride);
            states += stride;
        }
        advance(layout, states, i, rules[std::size_t(i)]);
        // The low numbers come first: with them behind, how many a set
        // holds is how many it has so far.
        if (filters.low && i == lowest)
            clearLayersOutside(layout, states, *filters.low);
    }
    const int k = shape.count;
    const Layout::Layer& last = layout.layers[std::size_t(k)];
    for (int o = 0; o < last.odd; ++o)
        for (int r = 0; r < last.run; ++r)
            for (int d = 0; d < last.decade; ++d)
                for (int s = 0; s < last.sum; ++s)
                    if (acceptsEnd(filters, o, s))
                        counted.kept += states[layout.at(k, o, r, d, s)];
    return counted;
}

std::array<Rule, MaxGameNumber + 1> numberRules(const SetFilters& filters, SetShape shape,
                                                std::span<const int> candidates)
{
    std::array<Rule, MaxGameNumber + 1> rules{};
    if (!candidates.empty()) {
        rules.fill(Rule::Out);
        for (const int n : candidates)
            if (n >= 1 && n <= shape.top)
                rules[std::size_t(n)] = Rule::Free;
    }
    for (const int n : filters.out)
        rules[std::size_t(n)] = Rule::Out;
    for (const int n : filters.in)
        rules[std::size_t(n)] = Rule::In;
    return rules;
}

// Uniform in 0..bound-1 (bound >= 1): masked draws kept below the bound.
Count below(RandomEngine& random, Count bound)
{
    if (bound <= 1)
        return 0;
    const Count mask = ~Count(0) >> std::countl_zero(bound - 1);
    for (;;) {
        const Count x = random.next() & mask;
        if (x < bound)
            return x;
    }
}

QString rangeText(NumberRange range)
{
    return range.low == range.high ? QString::number(range.low)
                                   : QStringLiteral("%1-%2").arg(range.low).arg(range.high);
}

QString listText(const QList<int>& numbers)
{
    QStringList words;
    for (const int n : numbers)
        words << QString::number(n);
    return words.join(QLatin1Char(','));
}

QString shapeText(SetShape shape)
{
    return QStringLiteral("%1 from 1 to %2").arg(shape.count).arg(shape.top);
}

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

Status checkCountRange(const std::optional<NumberRange>& range, const char* name, SetShape shape)
{
    if (range && (range->low < 0 || range->low > range->high || range->high > shape.count))
        return refuse(QStringLiteral("%1 takes 0 to %2 numbers, as a set holds %2.")
                          .arg(QLatin1String(name))
                          .arg(shape.count));
    return std::nullopt;
}

Status checkNumbers(const QList<int>& numbers, SetShape shape)
{
    for (const int n : numbers)
        if (n < 1 || n > shape.top)
            return refuse(
                QStringLiteral("%1 is not a number of a set of %2.").arg(n).arg(shapeText(shape)));
    return std::nullopt;
}

} // namespace

// The data of a picker: the kept count, and either what drawing and
// testing needs or the tables of a walk back.
struct FilteredPicker::Data {
    SetFilters filters;
    SetShape shape;
    PastSets past;
    std::uint64_t kept = 0;
    // Drawing and testing: the numbers free to draw, and those every set
    // holds.
    std::vector<int> free;
    QList<int> in;
    // Walking back: the states after each number, and the sets they count
    // before the past ones are taken away.
    bool walk = false;
    Counted counted;
    std::vector<Count> tables;

    Result<QList<int>> draw(RandomEngine& random) const;
    Result<QList<int>> walkBack(RandomEngine& random) const;
    QList<int> walkOnce(RandomEngine& random) const;
};

SetShape currentSetShape(const GameRules& rules)
{
    const Era& era = rules.currentEra();
    return {era.mainCount, era.mainTop};
}

std::uint64_t setCount(SetShape shape)
{
    return choose(shape.top, shape.count);
}

bool SetFilters::any() const
{
    return sum || odd || low || longestRun || mostInDecade || !in.isEmpty() || !out.isEmpty() ||
           notPast;
}

QString filtersText(const SetFilters& filters)
{
    QStringList words;
    if (filters.sum)
        words << QStringLiteral("sum=") + rangeText(*filters.sum);
    if (filters.odd)
        words << QStringLiteral("odd=") + rangeText(*filters.odd);
    if (filters.low)
        words << QStringLiteral("low=") + rangeText(*filters.low);
    if (filters.longestRun)
        words << QStringLiteral("run<=%1").arg(*filters.longestRun);
    if (filters.mostInDecade)
        words << QStringLiteral("decade<=%1").arg(*filters.mostInDecade);
    if (!filters.in.isEmpty())
        words << QStringLiteral("in=") + listText(filters.in);
    if (!filters.out.isEmpty())
        words << QStringLiteral("out=") + listText(filters.out);
    if (filters.notPast)
        words << QStringLiteral("notpast");
    return words.join(QLatin1Char(' '));
}

SetMask setMask(std::span<const int> numbers)
{
    SetMask mask{};
    for (const int n : numbers)
        mask[std::size_t(n) / 64] |= quint64(1) << (n % 64);
    return mask;
}

PastSets pastSets(const Game& game, SetShape shape)
{
    PastSets sets;
    for (int d = 0; d < game.drawCount(); ++d) {
        const std::span<const quint8> main = game.mainNumbers(d);
        if (int(main.size()) != shape.count)
            continue;
        SetMask mask{};
        bool fits = true;
        for (const quint8 n : main) {
            fits = fits && n >= 1 && n <= shape.top;
            mask[n / 64] |= quint64(1) << (n % 64);
        }
        if (fits)
            sets.push_back(mask);
    }
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

Status checkFilters(const SetFilters& filters, SetShape shape)
{
    if (shape.count < 1 || shape.count > MaxMainCount || shape.top < shape.count ||
        shape.top > MaxMainTop)
        return refuse(QStringLiteral("A set holds 1 to %1 numbers from 1 to a top of %2 at most.")
                          .arg(MaxMainCount)
                          .arg(MaxMainTop));
    if (filters.sum && (filters.sum->low < 0 || filters.sum->low > filters.sum->high))
        return refuse(QStringLiteral("sum takes a range A-B with 0 <= A <= B."));
    if (Status fault = checkCountRange(filters.odd, "odd", shape))
        return fault;
    if (Status fault = checkCountRange(filters.low, "low", shape))
        return fault;
    if (filters.longestRun && *filters.longestRun < 1)
        return refuse(QStringLiteral("run<= takes 1 or more."));
    if (filters.mostInDecade && *filters.mostInDecade < 1)
        return refuse(QStringLiteral("decade<= takes 1 or more."));
    if (Status fault = checkNumbers(filters.in, shape))
        return fault;
    if (Status fault = checkNumbers(filters.out, shape))
        return fault;
    for (const int n : filters.in)
        if (filters.out.contains(n))
            return refuse(QStringLiteral("%1 cannot be both in and out.").arg(n));
    QList<int> in = filters.in;
    std::sort(in.begin(), in.end());
    in.erase(std::unique(in.begin(), in.end()), in.end());
    if (in.size() > shape.count)
        return refuse(QStringLiteral("%1 numbers must be in, but a set holds %2.")
                          .arg(in.size())
                          .arg(shape.count));
    return std::nullopt;
}

bool meetsFilters(std::span<const int> set, const SetFilters& filters, SetShape shape,
                  const PastSets& past)
{
    int sum = 0;
    int odd = 0;
    int low = 0;
    int run = 0;
    int longest = 0;
    int decade = -1;
    int inDecade = 0;
    int mostInDecade = 0;
    int previous = -1;
    const int lowest = lowLimit(shape.top);
    for (const int n : set) {
        sum += n;
        odd += n % 2;
        low += n <= lowest ? 1 : 0;
        run = n == previous + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
        inDecade = decadeOf(n) == decade ? inDecade + 1 : 1;
        decade = decadeOf(n);
        mostInDecade = std::max(mostInDecade, inDecade);
        previous = n;
    }
    if ((filters.sum && !filters.sum->contains(sum)) ||
        (filters.odd && !filters.odd->contains(odd)) ||
        (filters.low && !filters.low->contains(low)) ||
        (filters.longestRun && longest > *filters.longestRun) ||
        (filters.mostInDecade && mostInDecade > *filters.mostInDecade))
        return false;
    for (const int n : filters.in)
        if (std::find(set.begin(), set.end(), n) == set.end())
            return false;
    for (const int n : filters.out)
        if (std::find(set.begin(), set.end(), n) != set.end())
            return false;
    return !filters.notPast || !std::binary_search(past.begin(), past.end(), setMask(set));
}

namespace {

// The past sets the count took in: those the other filters keep, within
// the candidates.
Count keptPastSets(const SetFilters& filters, SetShape shape, const PastSets& past,
                   const std::array<Rule, MaxGameNumber + 1>& rules)
{
    if (!filters.notPast)
        return 0;
    SetFilters others = filters;
    others.notPast = false;
    Count found = 0;
    std::vector<int> set;
    for (const SetMask& mask : past) {
        set.clear();
        bool candidate = true;
        for (int n = 1; n <= shape.top; ++n) {
            if ((mask[std::size_t(n) / 64] >> (n % 64) & 1) == 0)
                continue;
            set.push_back(n);
            candidate = candidate && rules[std::size_t(n)] != Rule::Out;
        }
        if (candidate && int(set.size()) == shape.count && meetsFilters(set, others, shape, past))
            ++found;
    }
    return found;
}

} // namespace

Result<FilterShare> countKeptSets(const SetFilters& filters, SetShape shape, const PastSets& past)
{
    if (Status fault = checkFilters(filters, shape))
        return *fault;
    const std::array<Rule, MaxGameNumber + 1> rules = numberRules(filters, shape, {});
    const Counted counted = countSets(filters, shape, rules, nullptr);
    FilterShare share;
    share.shape = shape;
    share.filters = filters;
    share.total = setCount(shape);
    share.kept = counted.kept - keptPastSets(filters, shape, past, rules);
    return share;
}

FilteredPicker::FilteredPicker(std::unique_ptr<Data> data) : m_data(std::move(data)) {}
FilteredPicker::~FilteredPicker() = default;
FilteredPicker::FilteredPicker(FilteredPicker&&) noexcept = default;
FilteredPicker& FilteredPicker::operator=(FilteredPicker&&) noexcept = default;

std::uint64_t FilteredPicker::kept() const
{
    return m_data->kept;
}

bool FilteredPicker::walksBack() const
{
    return m_data->walk;
}

Result<FilteredPicker> FilteredPicker::create(const SetFilters& filters, SetShape shape,
                                              PastSets past, std::span<const int> candidates,
                                              Way way)
{
    if (Status fault = checkFilters(filters, shape))
        return *fault;
    auto data = std::make_unique<Data>();
    data->filters = filters;
    data->shape = shape;
    data->past = std::move(past);
    const std::array<Rule, MaxGameNumber + 1> rules = numberRules(filters, shape, candidates);
    if (!candidates.empty())
        for (const int n : filters.in)
            if (std::find(candidates.begin(), candidates.end(), n) == candidates.end())
                return refuse(
                    QStringLiteral("%1 must be in every set, but it is not among the numbers "
                                   "picked from.")
                        .arg(n));
    data->counted = countSets(filters, shape, rules, nullptr);
    const Count pastKept = keptPastSets(filters, shape, data->past, rules);
    data->kept = data->counted.kept - pastKept;
    if (data->kept == 0)
        return refuse(QStringLiteral("No set of %1 meets every filter.").arg(shapeText(shape)));

    for (int n = 1; n <= shape.top; ++n) {
        if (rules[std::size_t(n)] == Rule::Free)
            data->free.push_back(n);
        else if (rules[std::size_t(n)] == Rule::In)
            data->in.append(n);
    }
    const std::uint64_t proposals =
        choose(int(data->free.size()), shape.count - int(data->in.size()));
    const double tries = double(proposals) / double(data->kept);
    if (way == Way::Draw || (way == Way::ByShare && tries <= double(RejectionTriesLimit)))
        return FilteredPicker(std::move(data));

    const Layout layout = layoutFor(filters, shape);
    const double tableBytes = double(layout.size) * double(shape.top + 1) * sizeof(Count);
    if (tableBytes > double(WalkBackMemoryLimit)) {
        // Too big to walk back: drawing still serves while a set takes
        // well under a second to find.
        if (way == Way::ByShare && tries <= 100.0 * double(RejectionTriesLimit))
            return FilteredPicker(std::move(data));
        return refuse(QStringLiteral("The filters keep %1 of %2 sets: too few to find by "
                                     "drawing, and too many figures to walk back to within "
                                     "%3 MB. Loosen a filter.")
                          .arg(data->kept)
                          .arg(setCount(shape))
                          .arg(WalkBackMemoryLimit >> 20));
    }
    data->walk = true;
    data->counted = countSets(filters, shape, rules, &data->tables);
    return FilteredPicker(std::move(data));
}

Result<QList<int>> FilteredPicker::pick(RandomEngine& random) const
{
    return m_data->walk ? m_data->walkBack(random) : m_data->draw(random);
}

namespace {

// Enough tries that a kept set is missed only when it is rarer than the
// count said: about e^-50 for drawing.
constexpr double TriesMargin = 50.0;
constexpr int WalkTries = 1000000;

Failure crowdedOut()
{
    return Failure::because(
        QStringLiteral("The past draws take nearly every set the filters keep; no other was "
                       "found. Loosen a filter."));
}

} // namespace

Result<QList<int>> FilteredPicker::Data::draw(RandomEngine& random) const
{
    const int need = shape.count - int(in.size());
    const std::uint64_t proposals = choose(int(free.size()), need);
    const double expected = double(proposals) / double(kept);
    const double limit = std::max(1e6, TriesMargin * expected);
    std::vector<int> set;
    std::array<bool, MaxGameNumber + 1> taken{};
    for (double tries = 0; tries < limit; ++tries) {
        set.assign(in.begin(), in.end());
        taken.fill(false);
        while (int(set.size()) < shape.count) {
            const int n = free[random.below(std::uint32_t(free.size()))];
            if (taken[std::size_t(n)])
                continue;
            taken[std::size_t(n)] = true;
            set.push_back(n);
        }
        std::sort(set.begin(), set.end());
        if (meetsFilters(set, filters, shape, past))
            return QList<int>(set.begin(), set.end());
    }
    return crowdedOut();
}

Result<QList<int>> FilteredPicker::Data::walkBack(RandomEngine& random) const
{
    for (int tries = 0; tries < WalkTries; ++tries) {
        const QList<int> set = walkOnce(random);
        if (!filters.notPast || !std::binary_search(past.begin(), past.end(), setMask(set)))
            return set;
    }
    return crowdedOut();
}

// One set among those the tables count, each as likely as any other: an
// end state chosen by how many sets reach it, then, number by number from
// the top, whether the set took it, by how many sets reach each way in.
QList<int> FilteredPicker::Data::walkOnce(RandomEngine& random) const
{
    const Layout& layout = counted.layout;
    const std::size_t stride = layout.size;
    const int k = shape.count;
    struct State {
        int c, o, r, d, s;
    };
    State x{k, 0, 0, 0, 0};
    {
        const Count* end = tables.data() + stride * std::size_t(shape.top);
        const Layout::Layer& last = layout.layers[std::size_t(k)];
        Count v = below(random, counted.kept);
        bool found = false;
        for (int o = 0; o < last.odd && !found; ++o)
            for (int r = 0; r < last.run && !found; ++r)
                for (int d = 0; d < last.decade && !found; ++d)
                    for (int s = 0; s < last.sum && !found; ++s) {
                        if (!acceptsEnd(filters, o, s))
                            continue;
                        const Count w = end[layout.at(k, o, r, d, s)];
                        if (v < w) {
                            x = {k, o, r, d, s};
                            found = true;
                        } else {
                            v -= w;
                        }
                    }
    }
    QList<int> set;
    for (int i = shape.top; i >= 1; --i) {
        const Count* before = tables.data() + stride * std::size_t(i - 1);
        const bool folded = layout.decadeOn && i % 10 == 0;
        const Rule rule = counted.rules[std::size_t(i)];
        // The states just before i is taken or left, after a new decade
        // folded the decade counts.
        const auto mid = [&](int c, int o, int r, int d, int s) -> Count {
            if (!layout.holds(c, o, r, d, s))
                return 0;
            if (!folded)
                return before[layout.at(c, o, r, d, s)];
            if (d != 0)
                return 0;
            Count total = 0;
            for (int e = 0; e < layout.layers[std::size_t(c)].decade; ++e)
                total += before[layout.at(c, o, r, e, s)];
            return total;
        };
        const int oddStep = layout.oddOn && i % 2 == 1 ? 1 : 0;
        State from{x.c - 1, x.o - oddStep, layout.runOn ? x.r - 1 : 0,
                   layout.decadeOn ? x.d - 1 : 0, layout.sumOn ? x.s - i : 0};
        const Count take = rule != Rule::Out ? mid(from.c, from.o, from.r, from.d, from.s) : 0;
        Count leave = 0;
        const int runs = layout.runOn && x.r == 0 ? layout.layers[std::size_t(x.c)].run : 1;
        if (rule != Rule::In && (!layout.runOn || x.r == 0))
            for (int r = 0; r < runs; ++r)
                leave += mid(x.c, x.o, r, x.d, x.s);
        Count v = below(random, take + leave);
        State next = x;
        if (v < take) {
            set.prepend(i);
            next = from;
        } else {
            v -= take;
            for (int r = 0; r < runs; ++r) {
                const Count w = mid(x.c, x.o, r, x.d, x.s);
                if (v < w) {
                    next.r = r;
                    break;
                }
                v -= w;
            }
        }
        if (folded) {
            Count w = below(random, mid(next.c, next.o, next.r, 0, next.s));
            for (int e = 0; e < layout.layers[std::size_t(next.c)].decade; ++e) {
                const Count here = before[layout.at(next.c, next.o, next.r, e, next.s)];
                if (w < here) {
                    next.d = e;
                    break;
                }
                w -= here;
            }
        }
        x = next;
    }
    return set;
}

namespace {

QString grouped(std::uint64_t n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace

QString filterShareText(const FilterShare& share)
{
    // One decimal, unless that would show a kept share as none or all.
    QString shown = QString::number(100.0 * share.share(), 'f', 1) + QLatin1Char('%');
    if (share.kept > 0 && shown == QStringLiteral("0.0%"))
        shown = QStringLiteral("under 0.1%");
    else if (share.kept < share.total && shown == QStringLiteral("100.0%"))
        shown = QStringLiteral("over 99.9%");
    return QStringLiteral("Keeps %1 of %2 sets (%3); every set kept has the same odds as any "
                          "other.")
        .arg(grouped(share.kept), grouped(share.total), shown);
}
