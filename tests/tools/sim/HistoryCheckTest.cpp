/*
 * Tests HistoryCheck on hand lines shaped like the program's history. Each line holds the hand
 * record plus the seat names, each human seat's commitment and revealed bytes, and the program's
 * own verdict. HistoryHand builds a line that must verify. Each case changes one part and expects
 * checkLine's reason to name it. verify reads many lines, prints a verdict per line, and returns
 * true only if there is at least one hand and all of them verify.
 */
#include "tools/sim/HistoryCheck.h"

#include "engine/FairDeal.h"
#include "engine/HandRecord.h"

#include "tests/support/Secrets.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::Card;
using engine::FairDeal;

namespace {

// A hand of Ann's table with Cid and two computer seats, as the program
// writes it; `tamper` changes it first. The moves are every dealt card, each
// from its seat: the check is of the cards, not of the rules.
struct HistoryHand {
    // Only seats 0 and 2 are filled in by the constructor, so the commitments and reveals of seats
    // 1 and 3 stay empty strings.
    std::array<std::string, 4> seats{"Ann", "PlayerIA_1", "Cid", "PlayerIA_2"};
    std::array<std::string, 4> commitments;
    std::array<std::string, 4> reveals;
    engine::HandRecord record;
    bool verified = true;

    HistoryHand() {
        // Seats 0 and 2 get the hex commitment of their secret, and the secret itself as their
        // reveal; the first two tampering cases break exactly this match.
        for (const auto& [seat, letter] : {std::pair{0, 'A'}, {2, 'C'}}) {
            commitments[seat] = fair::toHex(FairDeal::commitment(secretOf(letter)));
            reveals[seat] = fair::toHex(secretOf(letter));
        }
        // FairDeal derives the seed from the owner's secret and the guest's, and derives the four
        // hands from the seed alone.
        const fair::Digest seed = FairDeal::seed(secretOf('A'), {secretOf('C')});
        record.digestSeed = fair::toHex(seed);
        const engine::Hands hands = FairDeal::deal(seed);
        for (int seat = 0; seat < 4; ++seat) {
            record.deal[seat] = hands[seat];
        }
        // Ten rounds of four moves: move k * 4 + seat plays that seat's k-th card and takes
        // nothing. For example, moves[4] is seat 0's second card.
        for (int k = 0; k < 10; ++k) {
            for (int seat = 0; seat < 4; ++seat) {
                record.moves.push_back({seat, k + 1, hands[seat][k], {}, false});
            }
        }
    }

    std::string line() const {
        // Builds a JSON array of the four strings, each quoted by jsonString.
        auto list = [](const std::array<std::string, 4>& texts) {
            std::string out = "[";
            for (int seat = 0; seat < 4; ++seat) {
                out += (seat == 0 ? "" : ",") + engine::jsonString(texts[seat]);
            }
            return out + "]";
        };
        // The extra fields go to toJsonLine as a single text that opens with a comma, so they
        // follow the record's own fields.
        return engine::toJsonLine(record, ",\"seats\":" + list(seats) + ",\"commitments\":" +
                                              list(commitments) + ",\"reveals\":" + list(reveals) +
                                              ",\"verified\":" + (verified ? "true" : "false"));
    }
};

} // namespace

TEST(HistoryCheck, AGoodHandVerifiesAndEveryTamperingIsFound) {
    EXPECT_EQ(sim::HistoryCheck::checkLine(HistoryHand().line()), "");
    struct Case {
        const char* what;
        void (*tamper)(HistoryHand&);
        const char* reason;
    };
    // moves[0] and moves[1] are the first cards of seats 0 and 1, so swapping them makes each seat
    // play a card it was not dealt. Setting moves[4] to moves[0]'s card makes seat 0 play its
    // first card twice.
    const Case cases[] = {
        {"the owner's bytes", [](HistoryHand& h) { h.reveals[0] = fair::toHex(secretOf('B')); },
         "do not match its commitment"},
        {"a guest's commitment",
         [](HistoryHand& h) { h.commitments[2] = fair::toHex(secretOf('C')); },
         "do not match its commitment"},
        {"a guest's bytes gone", [](HistoryHand& h) { h.reveals[2].clear(); },
         "lacks its commitment or bytes"},
        {"the seed", [](HistoryHand& h) { h.record.digestSeed = fair::toHex(secretOf('S')); },
         "the seed is not the one"},
        {"a hand", [](HistoryHand& h) { std::swap(h.record.deal[0][0], h.record.deal[1][0]); },
         "seat 0 was not dealt"},
        {"a card played by another seat",
         [](HistoryHand& h) { std::swap(h.record.moves[0].card, h.record.moves[1].card); },
         "played a card the seed did not deal it"},
        {"a card played twice",
         [](HistoryHand& h) { h.record.moves[4].card = h.record.moves[0].card; },
         "played a card the seed did not deal it"},
        {"a move missing", [](HistoryHand& h) { h.record.moves.pop_back(); }, "not forty moves"},
        {"the program's own verdict", [](HistoryHand& h) { h.verified = false; },
         "did not verify it"},
    };
    for (const Case& c : cases) {
        HistoryHand hand;
        c.tamper(hand);
        EXPECT_NE(sim::HistoryCheck::checkLine(hand.line()).find(c.reason), std::string::npos)
            << c.what << ": " << sim::HistoryCheck::checkLine(hand.line());
    }
    // Truncated JSON and a JSON array both give the plain reason "not a hand".
    EXPECT_EQ(sim::HistoryCheck::checkLine("{\"hand\":"), "not a hand");
    EXPECT_EQ(sim::HistoryCheck::checkLine("[1,2]"), "not a hand");
}

TEST(HistoryCheck, AHistoryVerifiesOnlyWhenEveryHandDoes) {
    HistoryHand tampered;
    tampered.reveals[0] = fair::toHex(secretOf('B'));
    struct Case {
        std::string text;
        bool good;
        std::string printed;
    };
    const Case cases[] = {
        {HistoryHand().line() + "\n" + HistoryHand().line() + "\n", true,
         "line 1: verified\nline 2: verified\n"},
        {HistoryHand().line() + "\n" + tampered.line() + "\n", false, "line 2: NOT verified"},
        {"", false, "no hands\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::ostringstream out;
        EXPECT_EQ(sim::HistoryCheck::verify(in, out), c.good);
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
}
