#pragma once

#include <list>
#include <string>
#include <vector>

namespace engine {

// What the lobby shows besides the seats, as the controller knows it: the set-up state behind
// the hint, the invitation waiting for its answer, and who is online and free. The panel paints
// it and the screen reader hears it in the same words.
struct LobbyView {
    int dealerSeat = -1;
    int askingState = 0;
    // The user invited and the whole seconds its invitation has left; no name, none pending.
    std::string pendingName;
    int secondsLeft = 0;
    std::list<std::string> freeUsers;
};

// True while an invitation waits for its answer and may be withdrawn.
bool invitationPending(const LobbyView& view);
// The hint the lobby shows for that state (translated).
std::string lobbyHint(const LobbyView& view);
// The lines of the list of free users: at most `most` names, in the list's order, then how
// many more there are; the note that nobody is free when the list is empty.
std::vector<std::string> lobbyListLines(const std::list<std::string>& users, size_t most);

} // namespace engine
