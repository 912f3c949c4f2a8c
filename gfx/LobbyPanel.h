#pragma once

#include "engine/BrivolaEngine.h"
#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"

#include <list>
#include <string>
#include <vector>

namespace gfx {

// What the lobby shows besides the seats, as the controller knows it: the set-up state behind
// the hint, the invitation waiting for its answer, and who is online and free.
struct LobbyView {
    int dealerSeat = -1;
    int askingState = 0;
    // The user invited and the whole seconds its invitation has left; no name, none pending.
    std::string pendingName;
    int secondsLeft = 0;
    std::list<std::string> freeUsers;
};

// The lobby, painted over the seats and the table while the user is registered and the table
// is not full. Classic: every empty seat labelled "PLAYER" with no cards; in the left column
// the hint ("Waits" in red while the server refills a continued game or an invitation is
// under way, the yellow invitation to click a seat otherwise, or the pending invitation with
// its countdown above its Cancel button); in the right column who is online and free.
// MainGame::paintUsersOnLine calls it; false when a panel call failed.
bool paintUsersOnLine(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                      const LobbyView& view);

// The hint the panel shows for that state (translated).
std::string lobbyHint(const LobbyView& view);
// The lines of the list of free users: at most `most` names, in the list's order, then how
// many more there are; the note that nobody is free when the list is empty.
std::vector<std::string> lobbyListLines(const std::list<std::string>& users, size_t most);
// The pending invitation's Cancel button on the table as it is shown (Classic or Modern).
EdgeRect lobbyCancelRect(const Grafics& grafics);

} // namespace gfx
