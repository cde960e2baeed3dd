#pragma once

#include <QtGlobal>

#include <cstdint>
#include <random>
#include <span>

// The program's random source: a 64-bit Mersenne Twister with our own
// unbiased bounded draw, so a given seed gives the same numbers with every
// standard library.
class RandomEngine {
public:
    // Seeded once from the system's entropy source.
    RandomEngine();
    explicit RandomEngine(std::uint64_t seed);

    void seed(std::uint64_t seed);
    std::uint64_t next() { return m_engine(); }
    // Uniform in 0..bound-1 (bound >= 1), by Lemire's multiply-and-reject.
    // Inline: the wheel searches draw in their innermost loops.
    std::uint32_t below(std::uint32_t bound)
    {
        Q_ASSERT(bound >= 1);
        std::uint32_t x = std::uint32_t(m_engine() >> 32);
        std::uint64_t m = std::uint64_t(x) * bound;
        std::uint32_t low = std::uint32_t(m);
        if (low < bound) {
            const std::uint32_t threshold = std::uint32_t(-bound) % bound;
            while (low < threshold) {
                x = std::uint32_t(m_engine() >> 32);
                m = std::uint64_t(x) * bound;
                low = std::uint32_t(m);
            }
        }
        return std::uint32_t(m >> 32);
    }
    // Uniform in 1..k, the form the pickers use.
    int oneTo(int k) { return int(below(std::uint32_t(k))) + 1; }

    template <typename T> void shuffle(std::span<T> items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(std::uint32_t(i))]);
    }

private:
    std::mt19937_64 m_engine;
};
