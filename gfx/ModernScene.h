#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/PlayHistory.h"

#include <cstdint>
#include <string>
#include <vector>

// What the Modern table paints, as the controller hands it over for one paint: the engine of
// the hand on show and what the controller keeps beside it. Nothing here is a second model of
// the game; the painter reads it and keeps only its own snapshot of the last play's motion.
struct ModernScene {
    const engine::BrivolaEngine* engine = nullptr;
    // Every seat is taken (false during the online set-up).
    bool seated = true;
    // The deck style on show (its sharp pictures are loaded from it).
    int style = 0;
    // The score table of a finished hand, with its two buttons while the question is open.
    bool showResult = false;
    bool asking = false;
    int team1Total = 0;
    int team2Total = 0;
    int hintsUsed = 0;
    // The user's cards holding the keyboard focus and the hint, or -1.
    int focused = -1;
    int hinted = -1;
    // The last plays, and the same plays in words, oldest first.
    const engine::PlayHistory* plays = nullptr;
    std::vector<std::string> playWords;
    // The table cards a capture offered in the Select dialog would take, outlined.
    engine::CardVector outlined;
    // The newest play shown enlarged over the table.
    bool recall = false;
    // The online set-up: the hint over the table while seats are empty, the pending
    // invitation's Cancel, and the lines of who is online and free.
    std::string lobbyHint;
    bool lobbyWaits = false;
    bool lobbyCancel = false;
    std::vector<std::string> lobbyUsers;
    // The clock of the animations, in milliseconds.
    uint32_t now = 0;
};
