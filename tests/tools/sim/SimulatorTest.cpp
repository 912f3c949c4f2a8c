/*
 * Plays simulated hands and checks them in two ways. checkHand replays each recorded hand on a
 * fresh table against the rules. Pinned lengths and FNV-1a hashes of the JSON output catch any
 * change in the deal, the play or the format. playHand plays one hand from an index, seed, dealer,
 * card order and optional lineup. runSimulation, reached through simulate, plays several hands and
 * writes JSON lines or a summary. The same arguments must give the same bytes, whatever the
 * expert's thread count or worker setting.
 */
#include "tools/sim/Simulator.h"

#include "engine/Types.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace engine;
using namespace sim;

namespace {

// A failed run is recorded through EXPECT_TRUE, but whatever was written is still returned.
std::string simulate(uint32_t seed, int hands, bool json, const Lineup& lineup = {}) {
    SimOptions options;
    options.hands = hands;
    options.json = json;
    options.lineup = lineup;
    std::ostringstream out;
    EXPECT_TRUE(runSimulation(options, seed, out));
    return out.str();
}

// 64-bit FNV-1a: each byte is XORed in and then multiplied by the FNV prime, wrapping modulo 2^64
// because the type is unsigned.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// A team's score for the hand: its cards, diamonds and primiera points, plus one for the seven of
// diamonds and one per sweep.
int points(const ScoreRecord& team) {
    return team.cardsPoint + team.diamondsPoint + team.primieraPoint +
           (team.sevenOfDiamonds ? 1 : 0) + team.sweeps;
}

// Replays a simulated hand on a table of its own and checks it against the
// rules: turn order, rounds, captures among the allowed ones, sweeps, the
// cards left to the last taker, and the team records.
void checkHand(const HandRecord& hand) {
    // Each seat must hold ten cards, already sorted in the hand's order, and the deal together
    // must contain every suit and value.
    CardVector all;
    for (const CardVector& dealt : hand.deal) {
        ASSERT_EQ(dealt.size(), 10u);
        CardVector sorted;
        Types::insertSorted(dealt, sorted, hand.decreasing);
        EXPECT_EQ(sorted, dealt) << "hands are dealt sorted";
        Types::appendCards(all, dealt);
    }
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int value = 0; value < ValueCount; ++value) {
            ASSERT_NE(Types::contains(all, Card(suit, value)), nullptr);
        }
    }
    ASSERT_EQ(hand.moves.size(), 40u);

    std::array<CardVector, SeatCount> hands = hand.deal;
    std::array<CardVector, 2> piles;
    std::array<int, 2> sweeps{};
    CardVector table;
    int lastTaker = -1;
    for (std::size_t i = 0; i < hand.moves.size(); ++i) {
        const Move& move = hand.moves[i];
        SCOPED_TRACE(testing::Message() << "move " << i);
        // Seats play in turn from the one after the dealer. With dealer 3, move 0 is seat 0 and
        // move 5 is seat (3 + 1 + 5) % 4 = 1. Each four moves make a round, numbered from 1.
        ASSERT_EQ(move.seat, static_cast<int>((hand.dealer + 1 + i) % SeatCount));
        EXPECT_EQ(move.round, static_cast<int>(i / 4 + 1));
        ASSERT_NE(Types::contains(hands[move.seat], move.card), nullptr);
        Types::removeCards(hands[move.seat], {move.card});

        CombinationList allowed;
        // If the card can take nothing, it is laid on the table in sorted order, with no takes and
        // no sweep.
        Types::findCombinations(move.card, table, allowed);
        if (allowed.empty()) {
            EXPECT_TRUE(move.takes.empty());
            EXPECT_FALSE(move.sweep);
            Types::insertSorted({move.card}, table, hand.decreasing);
            continue;
        }
        // The played card followed by its takes must equal one allowed combination exactly, order
        // included. The taken cards go to the pile of team seat % 2.
        CardVector combination{move.card};
        Types::appendCards(combination, move.takes);
        ASSERT_NE(std::find(allowed.begin(), allowed.end(), combination), allowed.end())
            << "a card that can take must take one of its combinations";
        Types::removeCards(table, move.takes);
        Types::appendCards(piles[move.seat % 2], combination);
        lastTaker = move.seat;
        // A take that empties the table is a sweep, except on the fortieth move.
        const bool lastCard = i + 1 == hand.moves.size();
        EXPECT_EQ(move.sweep, table.empty() && !lastCard);
        sweeps[move.seat % 2] += move.sweep ? 1 : 0;
    }
    // Cards still on the table at the end must match the record, and they go to the last taker's
    // team.
    EXPECT_EQ(hand.leftover, table);
    EXPECT_EQ(hand.lastTaker, lastTaker);
    // With no take in the whole hand, lastTaker stays -1, which is not a pile index, so the replay
    // stops here before using it.
    ASSERT_NE(lastTaker, -1);
    Types::appendCards(piles[lastTaker % 2], table);

    const ScoreRecord* teams[] = {&hand.team1, &hand.team2};
    for (int team = 0; team < 2; ++team) {
        const ScoreRecord& record = *teams[team];
        // Each team's record must agree with its replayed pile: card count, diamonds counted as
        // suit 0, the seven of diamonds, sweeps, and a total equal to points.
        EXPECT_EQ(record.cards, static_cast<int>(piles[team].size()));
        EXPECT_EQ(record.diamonds, std::count_if(piles[team].begin(), piles[team].end(),
                                                 [](const Card& c) { return c.suit == 0; }));
        EXPECT_EQ(record.sevenOfDiamonds, Types::contains(piles[team], SevenOfDiamonds) != nullptr);
        EXPECT_EQ(record.sweeps, sweeps[team]);
        EXPECT_EQ(record.total, points(record));
    }
    EXPECT_EQ(hand.team1.cards + hand.team2.cards, 40);
    // The primiera point goes only to the strictly higher total, so a tie gives it to neither
    // team.
    EXPECT_EQ(hand.team1.primieraPoint, hand.team1.primieraTotal > hand.team2.primieraTotal);
    EXPECT_EQ(hand.team2.primieraPoint, hand.team2.primieraTotal > hand.team1.primieraTotal);
}

} // namespace

TEST(Simulator, ThousandsOfHandsFollowTheRules) {
    int sweeps = 0;
    for (int i = 0; i < 1200; ++i) {
        // Seeds step by 7919 from 1000, the dealer cycles through the seats, and every third hand
        // is dealt in decreasing order.
        const uint32_t seed = 1000u + static_cast<uint32_t>(i) * 7919u;
        std::optional<HandRecord> hand = playHand(i, seed, i % SeatCount, i % 3 == 2);
        ASSERT_TRUE(hand) << "seed " << seed;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        checkHand(*hand);
        // Stops at the first bad hand, so one broken rule is reported once rather than for each of
        // 1200 hands.
        if (testing::Test::HasFailure()) {
            return;
        }
        sweeps += hand->team1.sweeps + hand->team2.sweeps;
    }
    EXPECT_GT(sweeps, 0) << "sweeps happen and are checked";
}

TEST(Simulator, ExpertHandsFollowTheRulesAndRepeatForTheirSeed) {
    Lineup lineups[] = {{{PlayerKind::Expert, PlayerKind::Ia}, 3000, {}, {}, false},
                        {{PlayerKind::Ia, PlayerKind::Expert}, 3000, {}, {}, false},
                        {{PlayerKind::Expert, PlayerKind::Expert}, 3000, {}, {}, false},
                        {{PlayerKind::Cheat, PlayerKind::Expert}, 3000, {}, {}, false}};
    // Eight hands cycle through the four lineups. Each hand is played twice with the same
    // arguments, and the two JSON lines must match.
    for (int i = 0; i < 8; ++i) {
        const uint32_t seed = 77u + static_cast<uint32_t>(i) * 104729u;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Lineup& lineup = lineups[i % 4];
        std::optional<HandRecord> hand = playHand(i, seed, i % SeatCount, i % 2 == 1, lineup);
        ASSERT_TRUE(hand);
        checkHand(*hand);
        std::optional<HandRecord> again = playHand(i, seed, i % SeatCount, i % 2 == 1, lineup);
        ASSERT_TRUE(again);
        EXPECT_EQ(toJsonLine(*again), toJsonLine(*hand));
    }
}

TEST(Simulator, SeedOneIsPinnedAndRepeatable) {
    const std::string lines = simulate(1, 3, true);
    // The same seed and hand count, run a second time, must print the same text.
    EXPECT_EQ(simulate(1, 3, true), lines) << "the same seed prints the same bytes";

    // Fixes the order and shape of each line's fields: four dealt hands, exactly forty moves, the
    // last taker and leftover, and two team objects.
    const std::regex shape(
        R"(\{"hand":\d,"seed":\d+,"dealer":\d,"decreasing":false,"deal":\[(\[(\[\d,\d\],?)+\],?){4}\],)"
        R"("moves":\[(\{"seat":\d,"round":\d+,"card":\[\d,\d\],"takes":\[(\[\d,\d\],?)*\],"sweep":[01]\},?){40}\],)"
        R"("last_taker":\d,"leftover":\[(\[\d,\d\],?)*\],)"
        R"(("team[12]":\{"cards":\d+,"cards_point":[01],"diamonds":\d+,"diamonds_point":[01],)"
        R"("primiera_best":\[(-?\d,?){4}\],"primiera_total":\d+,"primiera_point":[01],)"
        R"("seven_of_diamonds":[01],"sweeps":\d+,"total":\d+\},?){2}\})");
    std::istringstream in(lines);
    std::string line;
    int count = 0;
    for (; std::getline(in, line); ++count) {
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
        // Position 1 is just after the opening brace. Hand k must have seed 1 + k and dealer k, so
        // the seed and dealer advance by one per hand.
        EXPECT_EQ(line.find("\"hand\":" + std::to_string(count) + ",\"seed\":" +
                            std::to_string(1 + count) + ",\"dealer\":" + std::to_string(count)),
                  1u);
    }
    EXPECT_EQ(count, 3);
    // The whole output, pinned: any change in the deal, the rules, the
    // computer player or the format shows here.
    EXPECT_EQ(lines.size(), 9024u);
    EXPECT_EQ(fnv1a(lines), 8000160559073147987u);
}

// The expert's play at a small budget, pinned: a change in its search, its
// play-outs, its evaluation or its seeds shows here. The threads of its
// search and the seats deciding on workers, as in the window, change
// nothing: the same bytes every time.
TEST(Simulator, ExpertPlayIsPinnedWhateverTheThreads) {
    struct Case {
        int threads;
        bool onWorkers;
    } cases[] = {{1, false}, {4, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, on workers " << c.onWorkers);
        // The lineup gives the team kinds, expert plays, threads, a fourth field left default, and
        // whether seats decide on workers.
        const Lineup lineup{{PlayerKind::Expert, PlayerKind::Ia}, 3000, c.threads, {}, c.onWorkers};
        const std::string lines = simulate(1, 2, true, lineup);
        // All four cases must produce this same length and hash.
        EXPECT_EQ(lines.size(), 6041u);
        EXPECT_EQ(fnv1a(lines), 11468339288111073666u);
    }
}

// The exact player's seats deciding on workers play the pinned hands.
TEST(Simulator, SeatsOnWorkersPlayTheSameHands) {
    Lineup onWorkers;
    onWorkers.onWorkers = true;
    // Only onWorkers differs from the default lineup, and the output must not change.
    EXPECT_EQ(simulate(1, 3, true, onWorkers), simulate(1, 3, true));
}

TEST(Simulator, SummaryShowsEachHandAndTheTotals) {
    // In summary mode hand i uses seed 5 + i and dealer i, so replaying each with playHand gives
    // the totals the summary must print.
    const std::string summary = simulate(5, 2, false);
    int team1 = 0;
    int team2 = 0;
    for (int i = 0; i < 2; ++i) {
        std::optional<HandRecord> hand = playHand(i, 5 + i, i, false);
        ASSERT_TRUE(hand);
        team1 += hand->team1.total;
        team2 += hand->team2.total;
        EXPECT_NE(summary.find("hand " + std::to_string(i + 1) + " (seed " + std::to_string(5 + i) +
                               ", dealer " + std::to_string(i) + ")"),
                  std::string::npos);
    }
    EXPECT_NE(summary.find("totals: team 1 " + std::to_string(team1) + ", team 2 " +
                           std::to_string(team2) + "\n"),
              std::string::npos)
        << summary;
    // The speed varies from run to run, so only its label is checked.
    EXPECT_NE(summary.find("hands per second"), std::string::npos);
}
