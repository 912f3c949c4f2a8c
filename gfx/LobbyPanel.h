#pragma once

#include "engine/BrivolaEngine.h"
#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"

#include <string>

namespace gfx {

// The online set-up panel, painted over the seats and the table while the table is not full:
// every empty seat labelled "PLAYER" with no cards, and a hint in the left column, "Waits"
// in red while the server refills a continued game (dealerSeat not -1) or an invitation is
// under way (askingState not 0), otherwise the yellow invitation to click a seat.
// MainGame::paintUsersOnLine calls it with its engine and set-up state; false when a panel
// call failed.
bool paintUsersOnLine(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                      int dealerSeat, int askingState);

// The hint the panel shows for that state (translated).
std::string lobbyHint(int dealerSeat, int askingState);

} // namespace gfx
