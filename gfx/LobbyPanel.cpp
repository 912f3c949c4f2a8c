#include "gfx/LobbyPanel.h"

#include "support/Config.h"
#include "support/LangKeys.h"

namespace gfx {

std::string lobbyHint(int dealerSeat, int askingState) {
    const bool waiting = dealerSeat != -1 || askingState != 0;
    return getLangFile().get(waiting ? langkey::waits : langkey::clickOnName);
}

bool paintUsersOnLine(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                      int dealerSeat, int askingState) {
    const engine::CardVector none;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (engine.getPlayer(seat) == nullptr &&
            !grafics.paintArea(surface, seat, 0, none, "PLAYER", false)) {
            return false;
        }
    }
    return grafics.paintArea(surface, Grafics::TextPanel, 0, none,
                             lobbyHint(dealerSeat, askingState), false);
}

} // namespace gfx
