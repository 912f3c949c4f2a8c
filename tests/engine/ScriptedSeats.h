#pragma once

// Test seats for the rules engine: players that play at once by a fixed rule
// and remember what the engine told them, and an engine that seats them and
// can deal fixed hands.
#include "engine/BrivolaEngine.h"

#include <optional>
#include <vector>

namespace enginetest {

using namespace engine;

// Cards of one suit by value.
inline CardVector cardsOf(int suit, std::initializer_list<int> values) {
    CardVector cards;
    for (int value : values) {
        cards.push_back(Card(suit, value));
    }
    return cards;
}

struct Notice {
    CardVector combination;
    CardVector table;
    int seat;
    int round;
};

// Plays the first card of its hand with its first combination on the first
// step of its turn.
class ScriptedPlayer : public Player {
public:
    ChooseResult chooseCard(float elapsed, const CardVector& table) override {
        if (elapsed == -1.0f) {
            ++turnsBegun;
            return ChooseResult::nothingYet();
        }
        if (hand.empty()) {
            return ChooseResult::nothingYet();
        }
        const Card card = hand.front();
        hand.erase(hand.begin());
        CombinationList combinations;
        chosenCombination =
            findCombinations(card, table, combinations) ? combinations.front() : CardVector();
        return ChooseResult::played(card);
    }
    void cardPlayed(const CardVector& combination, const CardVector& table, int seat,
                    int round) override {
        notices.push_back({combination, table, seat, round});
    }

    int turnsBegun = 0;
    std::vector<Notice> notices;
};

// Seats scripted players everywhere; with fixed hands it deals them instead
// of shuffling.
class ScriptedEngine : public BrivolaEngine {
public:
    ScriptedEngine() {
        for (int seat = 0; seat < SeatCount; ++seat) {
            setPlayer(seat, false, "seat" + std::to_string(seat));
        }
    }
    bool setPlayer(int seat, bool, std::string name) override {
        return seatPlayer(seat, new ScriptedPlayer(), name);
    }
    void dealCards(bool decreasing) override {
        if (!fixedHands) {
            BrivolaEngine::dealCards(decreasing);
            return;
        }
        for (int seat = 0; seat < SeatCount; ++seat) {
            players[seat]->assignCards((*fixedHands)[seat], decreasing);
        }
    }
    ScriptedPlayer& seat(int s) const { return static_cast<ScriptedPlayer&>(*getPlayer(s)); }

    // One idle pass of the controller: a step, then every seat's visible
    // cards refreshed when it changed something.
    int idle(float elapsed) {
        int changed = step(elapsed);
        if (changed) {
            CardVector scratch;
            for (int s = 0; s < SeatCount; ++s) {
                getPlayer(s)->getVisibleCards(scratch);
            }
        }
        return changed;
    }

    std::optional<std::array<CardVector, SeatCount>> fixedHands;
};

} // namespace enginetest
