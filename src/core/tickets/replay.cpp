/*
 * Plays sets of numbers over a span of past draws and puts their hits beside what the odds
 * predict. replaySets first refuses sets that an era in the span could not play, then walks the
 * draws once, gathering hits and money in rows keyed by result. A second pass adds each era's
 * expected hits to the same rows, and a last one derives the Poisson chances and the totals. That
 * order matters, because the chances need finished hits and finished expectations.
 */
#include "core/tickets/replay.h"

#include "core/tickets/odds.h"
#include "core/tickets/ticketcheck.h"

#include <boost/math/distributions/poisson.hpp>

#include <algorithm>
#include <map>

namespace {

// Every era of the period that has draws must be able to play each set;
// a set of main numbers alone is replayed against a separate drum too.
Status checkSets(const Game& game, const std::vector<TicketSet>& sets, const DrawSpan& draws)
{
    const GameRules& rules = game.rules();
    if (sets.empty() || sets.size() > std::size_t(MaxTicketSets))
        return Failure::because(QStringLiteral("A replay takes 1 to %1 sets.").arg(MaxTicketSets));
    // draws.end - 1 below names a draw only when the span holds one. For an empty span the number
    // of sets is all that gets checked.
    if (draws.isEmpty())
        return std::nullopt;
    const int firstEra = game.eraIndex(draws.first);
    const int lastEra = game.eraIndex(draws.end - 1);
    for (int e = firstEra; e <= lastEra; ++e) {
        const DrawSpan inEra = game.eraDraws(e);
        // Both ranges are half-open, so they share nothing once the later start reaches the
        // earlier end. Era draws 250..400 against a span of 100..300 overlap in 250..300, so that
        // era is checked.
        if (std::max(inEra.first, draws.first) >= std::min(inEra.end, draws.end))
            continue;
        const Era& era = rules.eras[std::size_t(e)];
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const QString which =
                sets.size() > 1 ? QStringLiteral("Set %1").arg(s + 1) : QStringLiteral("The set");
            if (Status fault = checkTicketSet(rules, era, sets[s], which, true)) {
                if (firstEra == lastEra)
                    return fault;
                return Failure::because(
                    fault->reason +
                    QStringLiteral(" (the draws from %1 on)")
                        .arg(game.date(std::max(inEra.first, draws.first)).toString(Qt::ISODate)));
            }
        }
    }
    return std::nullopt;
}

// P(X >= hits) is the complement of P(X <= hits - 1); asking Boost for the complement keeps a tiny
// tail that 1 - cdf would round away. A mean of 2 with 3 hits gives about 0.323. Both guards come
// first: at least 0 hits is certain, and !(mean > 0) also catches NaN.
double poissonAtLeast(double mean, int hits)
{
    if (hits <= 0)
        return 1;
    if (!(mean > 0))
        return 0;
    return boost::math::cdf(
        boost::math::complement(boost::math::poisson_distribution<>(mean), double(hits - 1)));
}

double poissonAtMost(double mean, int hits)
{
    // With a mean of zero no hits are expected at all, so "at most" holds for whatever count is
    // asked.
    if (!(mean > 0))
        return 1;
    return boost::math::cdf(boost::math::poisson_distribution<>(mean), double(hits));
}

} // namespace

Result<Replay> replaySets(const Game& game, const std::vector<TicketSet>& sets,
                          qint64 costPerSetCents, const PrizeTable& tiers, const Period& period)
{
    if (costPerSetCents < 0 || costPerSetCents > MaxTicketCostCents)
        return Failure::because(
            QStringLiteral("A set costs 0 to %1 a draw.").arg(MaxTicketCostCents / 100));
    const DrawSpan span = periodDraws(game, period);
    if (Status fault = checkSets(game, sets, span))
        return *fault;
    const GameRules& rules = game.rules();
    const bool mainOnly = rules.second == SecondPool::SeparateDrum &&
                          std::all_of(sets.begin(), sets.end(),
                                      [](const TicketSet& s) { return s.second.isEmpty(); });

    Replay replay;
    replay.sets = int(sets.size());
    // The rows, keyed by tier (or result without tiers).
    std::map<std::pair<int, int>, ReplayTier> rows;
    // Finds or creates the row of a result. The negated key makes the ascending map run from most
    // matches to fewest: 5+1 is (-5, -1) and precedes 5+0 at (-5, 0). Calling it again rewrites
    // only the identity fields, so hits and expectations already gathered stay.
    const auto rowOf = [&](int main, int second, int tier) -> ReplayTier& {
        ReplayTier& row = rows[{-main, -second}];
        row.main = main;
        row.second = second;
        row.tier = tier;
        row.name = tier < 0 ? matchesKey(main, second) : tiers.tiers[std::size_t(tier)].name;
        return row;
    };
    // Seeding a row for each tier keeps tiers without a hit in the result.
    for (std::size_t t = 0; t < tiers.tiers.size(); ++t)
        rowOf(tiers.tiers[t].main, tiers.tiers[t].second, int(t));

    std::vector<int> drawsOfEra(rules.eras.size(), 0);
    for (int d = span.first; d < span.end; ++d) {
        if (isRepeatedDraw(game, d))
            continue;
        ++replay.draws;
        // Counted after the repeat test, so the expectations below cover exactly the draws that
        // could score hits.
        ++drawsOfEra[std::size_t(game.eraIndex(d))];
        for (const TicketSet& set : sets) {
            const Matches m = matchSet(game, d, set);
            int tier = -1;
            if (tiers.isEmpty()) {
                if (!winsWithoutTiers(rules.second, m.main, m.second))
                    continue;
            } else {
                tier = matchTier(tiers, rules.second, m.main, m.second);
                if (tier < 0)
                    continue;
            }
            const PrizeTier* prize = tier < 0 ? nullptr : &tiers.tiers[std::size_t(tier)];
            // With tiers the row is found by the tier's own matches, not the draw's, so the hit
            // lands on the row seeded for that tier.
            ReplayTier& row =
                prize ? rowOf(prize->main, prize->second, tier) : rowOf(m.main, m.second, -1);
            ++row.hits;
            const std::optional<qint64> cents =
                prize ? tierPrize(*prize, game.day(d)) : std::optional<qint64>();
            if (cents)
                row.wonCents += *cents;
            else
                ++row.unknownPrizes;
        }
    }
    for (std::size_t e = 0; e < drawsOfEra.size(); ++e) {
        if (drawsOfEra[e] == 0)
            continue;
        const GameOdds odds = gameOdds(rules, rules.eras[e], tiers, mainOnly ? 0 : -1);
        for (const TierOdds& o : odds.tiers) {
            if (tiers.isEmpty() && !winsWithoutTiers(rules.second, o.main, o.second))
                continue;
            // Expectations add up across eras and sets: a probability of 0.001 over 200 draws with
            // 3 sets adds 0.6.
            rowOf(o.main, o.second, o.tier).expectedHits +=
                o.probability * double(drawsOfEra[e]) * double(sets.size());
        }
    }
    for (auto& [key, row] : rows) {
        row.chanceOfAtLeast = poissonAtLeast(row.expectedHits, row.hits);
        row.chanceOfAtMost = poissonAtMost(row.expectedHits, row.hits);
        replay.wonCents += row.wonCents;
        replay.unknownPrizes += row.unknownPrizes;
        // A tier without a known amount or average adds nothing to the expected winnings, though
        // its expected hits still show in its row.
        if (row.tier >= 0)
            if (const std::optional<double> cents =
                    expectedPrizeCents(tiers.tiers[std::size_t(row.tier)]))
                replay.expectedWonCents += row.expectedHits * *cents;
        replay.tiers.push_back(row);
    }
    replay.costCents = qint64(replay.draws) * qint64(sets.size()) * costPerSetCents;
    return replay;
}

Result<Replay> replayTicket(const Game& game, const Ticket& ticket, const PrizeTable& tiers,
                            const Period& period)
{
    return replaySets(game, ticket.sets, ticket.costCents, tiers, period);
}
