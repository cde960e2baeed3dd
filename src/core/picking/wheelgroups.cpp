#include "core/picking/wheelgroups.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace {

// The field of q = p^e elements, each written as its e digits base p (the
// coefficients of a polynomial in X), with X a primitive element.
class Field {
public:
    // Empty unless q is a prime power of at most 64.
    static std::optional<Field> make(int q)
    {
        int p = 2;
        while (p <= q && q % p != 0)
            ++p;
        int e = 0;
        for (int x = q; x > 1 && x % p == 0; x /= p)
            ++e;
        int power = 1;
        for (int i = 0; i < e; ++i)
            power *= p;
        if (q < 2 || q > 64 || power != q)
            return std::nullopt;
        // The first monic polynomial of degree e whose root X has order
        // q - 1 is primitive, hence irreducible.
        for (int low = 0; low < q; ++low) {
            Field f(q, p, e, low);
            if (f.m_ok)
                return f;
        }
        return std::nullopt;
    }

    int size() const { return m_q; }
    int characteristic() const { return m_p; }
    int add(int a, int b) const
    {
        int out = 0;
        for (int i = 0, unit = 1; i < m_e; ++i, unit *= m_p)
            out += ((a / unit % m_p + b / unit % m_p) % m_p) * unit;
        return out;
    }
    int mul(int a, int b) const
    {
        if (a == 0 || b == 0)
            return 0;
        return m_exp[std::size_t((m_log[std::size_t(a)] + m_log[std::size_t(b)]) % (m_q - 1))];
    }
    // X^i.
    int power(int i) const { return m_exp[std::size_t(i % (m_q - 1))]; }
    int frobenius(int a) const { return a == 0 ? 0 : power(m_log[std::size_t(a)] * m_p); }
    // 1 / a for a nonzero a.
    int inverse(int a) const { return power(m_q - 1 - m_log[std::size_t(a)]); }

private:
    // `low` holds the digits of the polynomial below X^e.
    Field(int q, int p, int e, int low)
        : m_q(q), m_p(p), m_e(e), m_exp(std::size_t(q)), m_log(std::size_t(q), -1)
    {
        std::vector<int> lowDigits = digits(low), x(std::size_t(e), 0);
        x[0] = 1;
        for (int i = 0; i < q - 1; ++i) {
            const int value = number(x);
            if (m_log[std::size_t(value)] >= 0)
                return;
            m_exp[std::size_t(i)] = value;
            m_log[std::size_t(value)] = i;
            // Times X: every digit moves up, and the one leaving at X^e
            // comes back as minus that many times the low polynomial.
            const int top = x[std::size_t(e - 1)];
            for (int j = e - 1; j >= 0; --j) {
                const int below = j > 0 ? x[std::size_t(j - 1)] : 0;
                x[std::size_t(j)] = ((below - top * lowDigits[std::size_t(j)]) % p + p) % p;
            }
        }
        m_ok = number(x) == 1;
    }
    std::vector<int> digits(int value) const
    {
        std::vector<int> out(static_cast<std::size_t>(m_e));
        for (int j = 0; j < m_e; ++j, value /= m_p)
            out[std::size_t(j)] = value % m_p;
        return out;
    }
    int number(const std::vector<int>& d) const
    {
        int out = 0;
        for (int j = m_e - 1; j >= 0; --j)
            out = out * m_p + d[std::size_t(j)];
        return out;
    }

    int m_q, m_p, m_e;
    std::vector<int> m_exp, m_log;
    bool m_ok = false;
};

struct Builder {
    int v;
    std::size_t maxOrder;
    std::vector<PermutationGroup> out;
    std::set<std::vector<PositionPermutation>> seen;

    void add(std::string name, const std::vector<PositionPermutation>& generators)
    {
        std::vector<PositionPermutation> elements = permutationClosure(generators, v, maxOrder);
        if (elements.size() < 2)
            return;
        std::vector<PositionPermutation> sorted = elements;
        std::sort(sorted.begin(), sorted.end());
        if (!seen.insert(sorted).second)
            return;
        out.push_back({std::move(name), std::move(elements)});
    }
};

// The map on each of `copies` blocks of n positions alike.
PositionPermutation onCopies(int n, int copies, const std::vector<int>& map)
{
    PositionPermutation p = identityPermutation();
    for (int c = 0; c < copies; ++c)
        for (int x = 0; x < n; ++x)
            p[std::size_t(c * n + x)] = std::uint8_t(c * n + map[std::size_t(x)]);
    return p;
}

// Each block of n positions onto the next.
PositionPermutation cycleCopies(int n, int copies)
{
    PositionPermutation p = identityPermutation();
    for (int c = 0; c < copies; ++c)
        for (int x = 0; x < n; ++x)
            p[std::size_t(c * n + x)] = std::uint8_t((c + 1) % copies * n + x);
    return p;
}

// One unit per cyclic group of units mod n, {1} first.
std::vector<int> unitGroups(int n)
{
    std::vector<int> out{1};
    std::vector<std::vector<int>> seen;
    for (int mul = 2; mul < n; ++mul) {
        if (std::gcd(mul, n) != 1)
            continue;
        std::vector<int> powers;
        for (int x = mul; x != 1; x = x * mul % n)
            powers.push_back(x);
        std::sort(powers.begin(), powers.end());
        if (std::find(seen.begin(), seen.end(), powers) != seen.end())
            continue;
        seen.push_back(powers);
        out.push_back(mul);
    }
    return out;
}

void addRings(Builder& b)
{
    for (int c = 1; c <= 4; ++c)
        for (int f = 0; f <= 3; ++f) {
            if ((b.v - f) % c != 0 || (b.v - f) / c < 4)
                continue;
            const int n = (b.v - f) / c;
            std::vector<int> turn(static_cast<std::size_t>(n));
            for (int x = 0; x < n; ++x)
                turn[std::size_t(x)] = (x + 1) % n;
            for (int mul : unitGroups(n)) {
                std::vector<int> times(static_cast<std::size_t>(n));
                for (int x = 0; x < n; ++x)
                    times[std::size_t(x)] = x * mul % n;
                for (int cycled = 0; cycled <= (c > 1 ? 1 : 0); ++cycled) {
                    std::vector<PositionPermutation> gens{onCopies(n, c, turn)};
                    if (mul != 1)
                        gens.push_back(onCopies(n, c, times));
                    if (cycled)
                        gens.push_back(cycleCopies(n, c));
                    b.add(std::to_string(c) + " ring(s) of " + std::to_string(n) + ", x" +
                              std::to_string(mul) + (cycled ? ", cycled" : ""),
                          gens);
                }
            }
        }
}

// The translations of the field and x -> a x for a = X^index.
std::vector<std::vector<int>> affineMaps(const Field& field, int index, bool frobenius)
{
    const int q = field.size();
    std::vector<std::vector<int>> maps;
    for (int unit = 1; unit < q; unit *= field.characteristic()) {
        std::vector<int> shift(static_cast<std::size_t>(q));
        for (int x = 0; x < q; ++x)
            shift[std::size_t(x)] = field.add(x, unit);
        maps.push_back(shift);
    }
    if (index % (q - 1) != 0) {
        std::vector<int> times(static_cast<std::size_t>(q));
        for (int x = 0; x < q; ++x)
            times[std::size_t(x)] = field.mul(x, field.power(index));
        maps.push_back(times);
    }
    if (frobenius) {
        std::vector<int> frob(static_cast<std::size_t>(q));
        for (int x = 0; x < q; ++x)
            frob[std::size_t(x)] = field.frobenius(x);
        maps.push_back(frob);
    }
    return maps;
}

std::vector<int> divisors(int n)
{
    std::vector<int> out;
    for (int d = 1; d <= n; ++d)
        if (n % d == 0)
            out.push_back(d);
    return out;
}

void addFields(Builder& b)
{
    for (int q = 4; q <= b.v; ++q) {
        const std::optional<Field> field = Field::make(q);
        if (!field || field->characteristic() == q)
            continue; // prime fields are rings with multipliers
        for (int c = 1; c <= 4 && c * q <= b.v; ++c) {
            const int f = b.v - c * q;
            if (f > (c == 1 ? 7 : 3))
                continue;
            for (int index : divisors(q - 1))
                for (int frob = 0; frob <= 1; ++frob)
                    for (int cycled = 0; cycled <= (c > 1 ? 1 : 0); ++cycled) {
                        std::vector<PositionPermutation> gens;
                        for (const std::vector<int>& map : affineMaps(*field, index, frob))
                            gens.push_back(onCopies(q, c, map));
                        if (cycled)
                            gens.push_back(cycleCopies(q, c));
                        b.add(std::to_string(c) + " cop(ies) of GF(" + std::to_string(q) +
                                  "), units of index " + std::to_string(index) +
                                  (frob ? ", Frobenius" : "") + (cycled ? ", cycled" : ""),
                              gens);
                    }
        }
    }
}

void addPlanes(Builder& b)
{
    for (int r = 2; r * r <= b.v; ++r) {
        const int q = r * r;
        const std::optional<Field> field = Field::make(q);
        if (!field || !Field::make(r))
            continue;
        const int directions = r + 1;
        const int f = b.v - q - directions;
        if (f < 0 || f > 4)
            continue;
        // The direction of a nonzero x is its coset of the units of the
        // subfield, log x mod (r + 1).
        auto onPlane = [&](const std::vector<int>& map, int shift, int times) {
            PositionPermutation p = identityPermutation();
            for (int x = 0; x < q; ++x)
                p[std::size_t(x)] = std::uint8_t(map[std::size_t(x)]);
            for (int d = 0; d < directions; ++d)
                p[std::size_t(q + d)] = std::uint8_t(q + (d * times + shift) % directions);
            return p;
        };
        for (int index : divisors(q - 1))
            for (int frob = 0; frob <= 1; ++frob) {
                std::vector<std::vector<int>> maps = affineMaps(*field, index, frob);
                std::vector<PositionPermutation> gens;
                for (int u = 1; u < q; u *= field->characteristic())
                    gens.push_back(onPlane(maps[gens.size()], 0, 1));
                std::size_t next = gens.size();
                if (index % (q - 1) != 0)
                    gens.push_back(onPlane(maps[next++], index % directions, 1));
                if (frob)
                    gens.push_back(onPlane(maps[next], 0, field->characteristic()));
                b.add("affine plane over GF(" + std::to_string(r) + ") with its directions" +
                          ", units of index " + std::to_string(index) + (frob ? ", Frobenius" : ""),
                      gens);
            }
    }
}

// Groups on n letters, as generators: the symmetric and alternating
// groups, and on the projective line over the field of q = n - 1 elements
// (the field and a point at infinity, n - 1) the maps x -> (a x + b) /
// (c x + d), all of them or those of determinant a square.
std::vector<std::pair<std::string, std::vector<std::vector<int>>>> letterGroups(int n)
{
    std::vector<std::pair<std::string, std::vector<std::vector<int>>>> out;
    auto cycle = [n](int from, int to) {
        std::vector<int> p(static_cast<std::size_t>(n));
        std::iota(p.begin(), p.end(), 0);
        for (int x = from; x < to; ++x)
            p[std::size_t(x)] = x + 1 < to ? x + 1 : from;
        return p;
    };
    const std::string degree = std::to_string(n);
    out.push_back({'S' + degree, {cycle(0, n), cycle(0, 2)}});
    if (n >= 4)
        out.push_back({'A' + degree, {cycle(0, 3), n % 2 ? cycle(0, n) : cycle(1, n)}});
    const std::optional<Field> field = Field::make(n - 1);
    if (!field || n - 1 < 4)
        return out;
    const int q = n - 1, infinity = q;
    const bool even = field->characteristic() == 2;
    for (int special = 0; special <= (even ? 0 : 1); ++special) {
        std::vector<std::vector<int>> gens;
        for (int unit = 1; unit < q; unit *= field->characteristic()) {
            std::vector<int> shift(static_cast<std::size_t>(n));
            for (int x = 0; x < q; ++x)
                shift[std::size_t(x)] = field->add(x, unit);
            shift[std::size_t(infinity)] = infinity;
            gens.push_back(shift);
        }
        // x -> X x, or X^2 x; and x -> -1/x.
        std::vector<int> times(static_cast<std::size_t>(n)), turn(static_cast<std::size_t>(n));
        const int minusOne = even ? 1 : field->power((q - 1) / 2);
        for (int x = 0; x < q; ++x) {
            times[std::size_t(x)] = field->mul(x, field->power(special ? 2 : 1));
            turn[std::size_t(x)] = x == 0 ? infinity : field->mul(minusOne, field->inverse(x));
        }
        times[std::size_t(infinity)] = infinity;
        turn[std::size_t(infinity)] = 0;
        gens.push_back(times);
        gens.push_back(turn);
        std::string name = special ? "PSL(2," : "PGL(2,";
        name += std::to_string(q);
        name += ')';
        out.push_back({std::move(name), gens});
    }
    return out;
}

// A group on n letters acting on the letters and their pairs at once, on
// the pairs alone, or on the triples, two positions at most fixed (with
// three they only took the others' time): the smallest wheels known of 21
// numbers, sets of 5, "3 if 3", come near whole orbits of PGL(2,5) on 6
// letters and their pairs, and of 22 near those of PSL(2,5) on the triples
// of 6 letters.
void addLetterSets(Builder& b)
{
    for (int n = 4; n <= 10; ++n) {
        std::vector<std::vector<int>> pairs, triples;
        for (int x = 0; x < n; ++x)
            for (int y = x + 1; y < n; ++y) {
                pairs.push_back({x, y});
                for (int z = y + 1; z < n; ++z)
                    triples.push_back({x, y, z});
            }
        struct Action {
            const char* name;
            bool letters;
            const std::vector<std::vector<int>>* sets;
        };
        const Action actions[] = {{"letters and pairs", true, &pairs},
                                  {"pairs", false, &pairs},
                                  {"triples", false, &triples}};
        for (const Action& a : actions) {
            const int used = (a.letters ? n : 0) + int(a.sets->size());
            if (used > b.v || b.v - used > 2)
                continue;
            // Position of each letter set: the letters first, then the sets.
            auto position = [&](std::vector<int> set) {
                std::sort(set.begin(), set.end());
                const auto at = std::find(a.sets->begin(), a.sets->end(), set);
                return (a.letters ? n : 0) + int(at - a.sets->begin());
            };
            for (const auto& [name, gens] : letterGroups(n)) {
                std::vector<PositionPermutation> onPositions;
                for (const std::vector<int>& g : gens) {
                    PositionPermutation p = a.letters ? onCopies(n, 1, g) : identityPermutation();
                    for (const std::vector<int>& set : *a.sets) {
                        std::vector<int> moved;
                        for (int x : set)
                            moved.push_back(g[std::size_t(x)]);
                        p[std::size_t(position(set))] = std::uint8_t(position(moved));
                    }
                    onPositions.push_back(p);
                }
                b.add(name + " on the " + a.name + " of " + std::to_string(n) + " letters",
                      onPositions);
            }
        }
    }
}

} // namespace

PositionPermutation identityPermutation()
{
    PositionPermutation p{};
    std::iota(p.begin(), p.end(), std::uint8_t(0));
    return p;
}

std::vector<PositionPermutation>
permutationClosure(const std::vector<PositionPermutation>& generators, int v, std::size_t maxOrder)
{
    std::vector<PositionPermutation> out{identityPermutation()};
    std::set<PositionPermutation> seen{out.front()};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const PositionPermutation& g : generators) {
            PositionPermutation product = identityPermutation();
            for (int x = 0; x < v; ++x)
                product[std::size_t(x)] = g[out[i][std::size_t(x)]];
            if (seen.insert(product).second) {
                if (out.size() >= maxOrder)
                    return {};
                out.push_back(product);
            }
        }
    return out;
}

std::vector<PermutationGroup> candidateGroups(int v, std::size_t maxOrder)
{
    Builder b{v, maxOrder, {}, {}};
    addRings(b);
    addFields(b);
    addPlanes(b);
    const auto larger = [](const PermutationGroup& x, const PermutationGroup& y) {
        return x.elements.size() > y.elements.size();
    };
    std::stable_sort(b.out.begin(), b.out.end(), larger);
    // The groups on letters come after the others: a group's place gives
    // its searches their seed, and the others keep theirs.
    const std::size_t others = b.out.size();
    addLetterSets(b);
    std::stable_sort(b.out.begin() + std::ptrdiff_t(others), b.out.end(), larger);
    return std::move(b.out);
}
