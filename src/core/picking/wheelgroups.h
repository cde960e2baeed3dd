#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Permutation groups of the positions 0..v-1 that wheels are searched
// under. A wheel made of whole orbits of sets is found in a far smaller
// space than one set at a time, and many of the smallest wheels known have
// such a symmetry: the best known ones of 24 numbers, sets of 6, "4 if 4",
// are the orbits of x -> a x^f + b over the field of 8, acting on three
// copies of it at once.
using PositionPermutation = std::array<std::uint8_t, 64>;

PositionPermutation identityPermutation();

// Every product of the generators on positions 0..v-1, the identity
// first; empty when the group has more than maxOrder elements.
std::vector<PositionPermutation>
permutationClosure(const std::vector<PositionPermutation>& generators, int v, std::size_t maxOrder);

struct PermutationGroup {
    std::string name;                          // how the group acts, for tests and tuning
    std::vector<PositionPermutation> elements; // the whole group, the identity first
};

// The groups worth a try for v positions, larger ones first (their
// searches are the quickest), the groups on letters after the others:
//  - c rings of n positions turned together, times a cyclic group of
//    units mod n, the rings also cycled or not, up to three positions left
//    where they are;
//  - c copies of a field of q = p^e elements (e > 1) under x -> a x + b,
//    a in a subgroup of the units, with or without the Frobenius map
//    x -> x^p, the copies also cycled or not, the rest fixed;
//  - the affine plane over the field of r elements, as the field of r^2,
//    with its r + 1 directions at infinity moved along, the rest fixed;
//  - S_n, A_n, and PGL(2,q) and PSL(2,q) on the projective line of
//    n = q + 1 letters, acting on the letters and their pairs at once, on
//    the pairs alone or on the triples, up to two positions fixed.
// Groups larger than maxOrder are left out.
std::vector<PermutationGroup> candidateGroups(int v, std::size_t maxOrder = 2000);
