#pragma once

#include "engine/BrivolaEngine.h"
#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"
#include "net/LobbyView.h"

#include <list>
#include <string>
#include <vector>

namespace gfx {

using engine::lobbyHint;
using engine::lobbyListLines;
using engine::LobbyView;

// The lobby, painted over the seats and the table while the user is registered and the table
// is not full. Classic: every empty seat labelled "PLAYER" with no cards; in the left column
// the hint ("Waits" in red while the server refills a continued game or an invitation is
// under way, the yellow invitation to click a seat otherwise, or the pending invitation with
// its countdown above its Cancel button); in the right column who is online and free.
// MainGame::paintUsersOnLine calls it; false when a panel call failed.
bool paintUsersOnLine(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                      const LobbyView& view);

// The pending invitation's Cancel button on the table as it is shown (Classic or Modern).
EdgeRect lobbyCancelRect(const Grafics& grafics);

} // namespace gfx
