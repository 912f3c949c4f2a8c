/*
 * Turns the lobby's state into the translated hint and list lines that the panel shows.
 */
#include "net/LobbyView.h"

#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/TextFill.h"

namespace engine {

bool invitationPending(const LobbyView& view) {
    // A pending name alone is not enough; the asking state must also be above 1.
    return view.askingState > 1 && !view.pendingName.empty();
}

std::string lobbyHint(const LobbyView& view) {
    if (invitationPending(view)) {
        return fillText(getLangFile().get(langkey::invitationPending), view.pendingName,
                        std::to_string(view.secondsLeft));
    }
    // Any dealer seat or a nonzero asking state selects the waits hint.
    const bool waiting = view.dealerSeat != -1 || view.askingState != 0;
    return getLangFile().get(waiting ? langkey::waits : langkey::clickOnName);
}

std::vector<std::string> lobbyListLines(const std::list<std::string>& users, size_t most) {
    if (users.empty()) {
        return {getLangFile().get(langkey::nobodyOnline)};
    }
    std::vector<std::string> lines;
    for (const std::string& user : users) {
        // With five users and most 3, three names are followed by a note of 2 more; with exactly
        // three users the loop ends first and no note is added.
        if (lines.size() == most) {
            lines.push_back(fillText(getLangFile().get(langkey::moreOnline),
                                     std::to_string(users.size() - most)));
            break;
        }
        lines.push_back(user);
    }
    return lines;
}

} // namespace engine
