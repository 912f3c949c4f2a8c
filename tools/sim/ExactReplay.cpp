/*
 * Checks a recorded hand against the exact computer player. ReplayEngine seats a PlayerIA in the
 * checked seat and, in each other seat, a RecordedSeat holding that seat's recorded moves. It
 * deals the recorded hands instead of shuffling, and its played hook compares every play, in
 * order, with record.moves. check drives the engine in fixed steps until the hand ends, a mismatch
 * shows or the step limit is hit; readLine turns a JSON hand line into a record, and checkLines
 * applies both to seat 0 of each line.
 */
#include "tools/sim/ExactReplay.h"

#include "engine/BrivolaEngine.h"
#include "engine/PlayerIA.h"
#include "tools/sim/HandLines.h"
#include "tools/sim/Simulator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sim {

using namespace engine;
using nlohmann::json;

namespace {

constexpr float stepMs = 100.0f;
constexpr int maxSteps = 200000;

// Plays its seat's recorded moves in order.
class RecordedSeat : public Player {
public:
    explicit RecordedSeat(std::vector<Move> moves) : moves(std::move(moves)) {}

    ChooseResult chooseCard(float elapsed, const CardVector&) override {
        // Returns nothing yet when elapsed is -1 or when the seat's recorded moves are used up.
        if (elapsed == -1.0f || next >= moves.size()) {
            return ChooseResult::nothingYet();
        }
        const Move& move = moves[next++];
        // The card leaves the hand only if it is held there; the recorded card is played either
        // way.
        if (auto it = std::find(hand.begin(), hand.end(), move.card); it != hand.end()) {
            hand.erase(it);
        }
        // The combination is the played card followed by its captures, and empty for a plain play:
        // the same shape that played() splits apart.
        chosenCombination.clear();
        if (!move.takes.empty()) {
            chosenCombination.push_back(move.card);
            appendCards(chosenCombination, move.takes);
        }
        return ChooseResult::played(move.card);
    }

private:
    std::vector<Move> moves;
    std::size_t next = 0;
};

// Card [1,7] taking [2,3] and [0,4] reads "[1,7] taking [2,3] [0,4]".
std::string describe(const Card& card, const CardVector& takes) {
    std::string text = "[" + std::to_string(card.suit) + "," + std::to_string(card.value) + "]";
    for (const Card& take : takes) {
        text += (take == takes.front() ? " taking [" : " [") + std::to_string(take.suit) + "," +
                std::to_string(take.value) + "]";
    }
    return text;
}

// The recorded deal, the exact player in the seat checked, and each play
// compared with the record as it happens.
class ReplayEngine : public BrivolaEngine {
public:
    ReplayEngine(const HandRecord& record, int checked) : record(record), checked(checked) {}

    // The second argument is ignored; every unchecked seat gets that seat's moves from the record,
    // in their recorded order.
    bool setPlayer(int seat, bool, std::string name) override {
        if (seat == checked) {
            return seatPlayer(seat, new PlayerIA(), name);
        }
        std::vector<Move> own;
        std::copy_if(record.moves.begin(), record.moves.end(), std::back_inserter(own),
                     [&](const Move& move) { return move.seat == seat; });
        return seatPlayer(seat, new RecordedSeat(own), name);
    }
    // No shuffle: the table is emptied and each seat takes its recorded hand in the record's sort
    // order.
    void dealCards(bool decreasing) override {
        table.clear();
        for (int seat = 0; seat < SeatCount; ++seat) {
            players[seat]->assignCards(record.deal[seat], decreasing);
        }
    }

    std::size_t compared = 0;
    std::string mismatch;

protected:
    void played(const Card& card, const CardVector& combination, bool) override {
        const CardVector takes = combination.empty()
                                     ? CardVector()
                                     : CardVector(combination.begin() + 1, combination.end());
        // Every seat's play is compared, recorded ones too; a play past the end of the record is
        // always reported and replaces any earlier mismatch.
        if (compared >= record.moves.size()) {
            mismatch = "more plays than the record holds";
            return;
        }
        const Move& expected = record.moves[compared++];
        // Only the first mismatch is written; its number is 1-based because compared has already
        // advanced.
        if (mismatch.empty() && (expected.seat != currentSeat || !(expected.card == card) ||
                                 !sameCards(expected.takes, takes))) {
            mismatch = "play " + std::to_string(compared) + ": seat " +
                       std::to_string(expected.seat) + " played " +
                       describe(expected.card, expected.takes) + ", the exact player " +
                       describe(card, takes);
        }
    }

private:
    const HandRecord& record;
    int checked;
};

std::optional<int> intOf(const json& object, const char* key) {
    const auto found = object.find(key);
    // A missing key and a non-integer value both give nothing.
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<int>();
}

std::optional<Move> moveOf(const json& entry) {
    if (!entry.is_object() || !entry.contains("card") || !entry.contains("takes")) {
        return std::nullopt;
    }
    std::optional<int> seat = intOf(entry, "seat");
    std::optional<Card> card = HandLines::card(entry["card"]);
    std::optional<CardVector> takes = HandLines::cards(entry["takes"]);
    // The seat must be an integer from 0 to SeatCount − 1, and card and takes must parse; round is
    // optional and defaults to 0.
    if (!seat || *seat < 0 || *seat >= SeatCount || !card || !takes) {
        return std::nullopt;
    }
    Move move;
    move.seat = *seat;
    move.round = intOf(entry, "round").value_or(0);
    move.card = *card;
    move.takes = *takes;
    return move;
}

} // namespace

std::string ExactReplay::check(const HandRecord& record, int seat) {
    ReplayEngine engine(record, seat);
    if (!engine.init()) {
        return "the engine did not start";
    }
    for (int s = 0; s < SeatCount; ++s) {
        engine.setPlayer(s, false, simulatedSeatNames[s]);
    }
    if (engine.startGame(record.dealer, record.decreasing) == -1) {
        return "the hand could not be dealt";
    }
    CardVector scratch;
    for (int steps = 0;
         steps < maxSteps && engine.getCurrentSeat() != -1 && engine.mismatch.empty(); ++steps) {
        if (engine.step(stepMs) != 0) {
            refreshSeats(engine, scratch);
        }
    }
    if (!engine.mismatch.empty()) {
        return engine.mismatch;
    }
    // Comparing every recorded play means the hand ran its course; fewer means it stopped early.
    return engine.compared == record.moves.size() ? std::string() : "the hand did not end";
}

std::optional<HandRecord> ExactReplay::readLine(const std::string& text) {
    // Parsed without exceptions: bad JSON gives a discarded value and the line is rejected.
    const json line = json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object() || !line.contains("deal") ||
        !line.contains("moves") || !line["deal"].is_array() || line["deal"].size() != SeatCount ||
        !line["moves"].is_array()) {
        return std::nullopt;
    }
    HandRecord record;
    // A missing dealer becomes -1 and is rejected once the moves are read.
    record.dealer = intOf(line, "dealer").value_or(-1);
    // Defaults to rising order unless a true boolean is present.
    record.decreasing = line.contains("decreasing") && line["decreasing"].is_boolean() &&
                        line["decreasing"].get<bool>();
    for (int seat = 0; seat < SeatCount; ++seat) {
        std::optional<CardVector> hand = HandLines::cards(line["deal"][seat]);
        if (!hand || hand->size() != static_cast<std::size_t>(HandSize)) {
            return std::nullopt;
        }
        record.deal[seat] = *hand;
    }
    for (const json& entry : line["moves"]) {
        std::optional<Move> move = moveOf(entry);
        if (!move) {
            return std::nullopt;
        }
        record.moves.push_back(*move);
    }
    if (record.dealer < 0 || record.dealer >= SeatCount) {
        return std::nullopt;
    }
    return record;
}

bool ExactReplay::checkLines(std::istream& lines, std::ostream& out) {
    return HandLines::checkEach(
        lines, out,
        [](const std::string& text) {
            std::optional<HandRecord> record = readLine(text);
            // Only seat 0 is checked; a line that does not read as a whole hand fails with that
            // reason.
            return record ? check(*record, 0) : std::string("not a whole hand");
        },
        "seat 0 played the exact player's choice", "NOT the exact player");
}

} // namespace sim
