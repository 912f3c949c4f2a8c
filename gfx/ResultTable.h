#pragma once

#include "engine/BrivolaEngine.h"
#include "engine/ScoreRecord.h"
#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"

#include <string>

namespace gfx {

// The score table of a finished hand, painted over the table through the text panel: the red
// heading, one column per team (team 1, seats 0 and 2, on the left) with its header and the
// points of every item, the hand's total and the game's total. The running totals are the
// points of the earlier hands of the game, without this one. When the user asked for hints in
// the hand, the user's column ends with how many. MainGame::paintResult calls it while the
// table is on show; false when a panel call failed.
bool paintResult(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                 int team1Total, int team2Total, int hintsUsed = 0);

// "Team: " (translated) with the first nine characters of each partner's name, for the text
// panel, which shows "&&" as one "&".
std::string teamHeader(const std::string& first, const std::string& second);
// The header as plain text, for a drawing that shows every character as it is and has room
// for sixteen characters of each name: "Team: ann & Computer 1".
std::string teamTitle(const std::string& first, const std::string& second);
// The line that counts the user's hints, after team 1's lines; nothing without hints.
std::string hintsLine(int hintsUsed);
// The lines of one team's column, each label translated; under the winner of a
// game to a target, after an empty line, the words that say so.
std::string scoreLines(const engine::ScoreRecord& score, int runningTotal);
// The first `count` characters of a UTF-8 name, never splitting a character.
std::string firstCharacters(const std::string& name, std::size_t count);

} // namespace gfx
