/*
 * Runs a duplicate match. runDuplicate plays every seed twice with the same dealer, once with the
 * lineup as given and once swapped, and feeds both records to DuplicateTally. The tally averages
 * each player's points over its two seats and runs two separate games to 11, one over straight
 * hands and one over swapped ones. Output is either a JSON line per deal or a closing summary that
 * writeSummary builds from meanWithInterval.
 */
#include "tools/sim/Duplicate.h"

#include "tools/sim/Simulator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace sim {

namespace {

constexpr int gamePoints = 11;
// The two-sided 95% quantile of the normal distribution.
constexpr double z95 = 1.959964;

std::string format(const char* pattern, double a, double b, double c) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string playerName(const Lineup& lineup, int player) {
    return "player " + std::to_string(player + 1) + " (" + kindName(lineup.teams[player]) + ")";
}

void writeSummary(const SimOptions& options, const DuplicateTally& tally, double seconds,
                  std::ostream& out) {
    const Lineup& lineup = options.lineup;
    for (int player = 0; player < 2; ++player) {
        const MeanInterval points = meanWithInterval(tally.points[player]);
        out << playerName(lineup, player) << ": "
            << format("%.3f points per hand, 95%% CI %.3f to %.3f\n", points.mean, points.low,
                      points.high);
    }
    // The lead is taken deal by deal, so its interval comes from the paired differences.
    std::vector<double> lead(tally.points[0].size());
    for (std::size_t i = 0; i < lead.size(); ++i) {
        lead[i] = tally.points[0][i] - tally.points[1][i];
    }
    const MeanInterval difference = meanWithInterval(lead);
    out << "player 1 less player 2: "
        << format("%.3f points per hand, 95%% CI %.3f to %.3f\n", difference.mean, difference.low,
                  difference.high);

    const int games = tally.gamesWon[0] + tally.gamesWon[1];
    out << "games to 11: " << games << " finished";
    if (games > 0) {
        const double share = static_cast<double>(tally.gamesWon[0]) / games;
        // Normal approximation for a proportion: 60 wins of 100 give share 0.6 and half-width 1.96
        // × sqrt(0.24/100) ≈ 0.096, printed as 60.0%, CI 50.4% to 69.6%.
        const double half = z95 * std::sqrt(share * (1.0 - share) / games);
        out << ", " << playerName(lineup, 0) << " won " << tally.gamesWon[0]
            << format(" (%.1f%%, 95%% CI %.1f%% to %.1f%%)", 100.0 * share, 100.0 * (share - half),
                      100.0 * (share + half))
            << ", " << playerName(lineup, 1) << " won " << tally.gamesWon[1];
    }
    char speed[96];
    std::snprintf(speed, sizeof speed, "\n%d hands in %.3f s\n", 2 * options.hands, seconds);
    out << speed;
}

} // namespace

MeanInterval meanWithInterval(const std::vector<double>& values) {
    MeanInterval result;
    if (values.empty()) {
        return result;
    }
    const double n = static_cast<double>(values.size());
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    result.mean = sum / n;
    double squares = 0.0;
    for (double value : values) {
        squares += (value - result.mean) * (value - result.mean);
    }
    // Sample standard deviation with n − 1; a single value gives spread 0, so the interval shrinks
    // to the mean. For 1 and 3: mean 2, spread √2, half-width 1.96 × √2 / √2 = 1.96, interval 0.04
    // to 3.96.
    const double spread = values.size() > 1 ? std::sqrt(squares / (n - 1.0)) : 0.0;
    const double half = z95 * spread / std::sqrt(n);
    result.low = result.mean - half;
    result.high = result.mean + half;
    return result;
}

int GameTo11::addHand(int team1Points, int team2Points) {
    totals[0] += team1Points;
    totals[1] += team2Points;
    const int leader = totals[0] > totals[1] ? 0 : 1;
    // A tie never wins, even at 11 or more. Totals of 10–9 plus a hand of 2–1 make 12–10: team 1
    // wins and both totals restart at 0, while 11–11 goes on.
    if (totals[leader] < gamePoints || totals[0] == totals[1]) {
        return -1;
    }
    totals = {};
    return leader;
}

void DuplicateTally::addDeal(const HandRecord& straight, const HandRecord& swapped) {
    // Straight 7–4 and swapped 5–6 give player 1 (7 + 6) / 2 = 6.5 and player 2 (4 + 5) / 2 = 4.5.
    points[0].push_back((straight.team1.total + swapped.team2.total) / 2.0);
    points[1].push_back((straight.team2.total + swapped.team1.total) / 2.0);
    // Straight, team 1 is player 1; swapped, team 1 is player 2.
    const int straightWinner = straightGame.addHand(straight.team1.total, straight.team2.total);
    if (straightWinner != -1) {
        ++gamesWon[straightWinner];
    }
    const int swappedWinner = swappedGame.addHand(swapped.team1.total, swapped.team2.total);
    if (swappedWinner != -1) {
        // In the swapped hands team 1 is player 2, so the winning team index maps to the other
        // player.
        ++gamesWon[1 - swappedWinner];
    }
}

bool runDuplicate(const SimOptions& options, uint32_t firstSeed, std::ostream& out) {
    const Lineup& lineup = options.lineup;
    if (!options.json) {
        out << "brivola-sim: duplicate of " << options.hands << " deals from seed " << firstSeed
            << ", first dealer " << options.dealer
            << (options.decreasing ? ", falling order\n" : ", rising order\n")
            << playerName(lineup, 0) << " against " << playerName(lineup, 1)
            << ", each deal played once with each on team 1\n";
    }
    const auto start = std::chrono::steady_clock::now();
    DuplicateTally tally;
    for (int i = 0; i < options.hands; ++i) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(i);
        // Both plays of a deal share seed and dealer, so only the seats change; the dealer moves
        // on one seat per deal.
        const int dealer = (options.dealer + i) % engine::SeatCount;
        const auto straight = playHand(i, seed, dealer, options.decreasing, lineup);
        // The swapped hand is played only if the straight one finished; either one failing stops
        // the whole match with no summary.
        const auto swapped = straight
                                 ? playHand(i, seed, dealer, options.decreasing, lineup.swapped())
                                 : std::nullopt;
        if (!swapped) {
            reportUnfinished(out, i, seed);
            return false;
        }
        tally.addDeal(*straight, *swapped);
        if (options.json) {
            // Each player's two totals, the straight hand first, then the swapped one.
            out << "{\"deal\":" << i << ",\"seed\":" << seed << ",\"dealer\":" << dealer
                << ",\"player1\":[" << straight->team1.total << "," << swapped->team2.total
                << "],\"player2\":[" << straight->team2.total << "," << swapped->team1.total
                << "]}\n";
        }
    }
    if (!options.json) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        writeSummary(options, tally, seconds, out);
    }
    return true;
}

} // namespace sim
