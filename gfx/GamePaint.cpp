/*
 * Walks the seats in order, painting each filled one, and gathers the sweep state on the way so
 * that the table, painted last, can show it.
 */
#include "gfx/GamePaint.h"

namespace gfx {

using engine::CardVector;
using engine::Player;

bool paintGame(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine) {
    int sweepPauses = 0;
    std::string sweeper;
    CardVector visible;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        Player* player = engine.getPlayer(seat);
        if (player == nullptr) {
            continue;
        }
        sweepPauses += player->sweepPause;
        if (player->sweepPause != 0) {
            // A later seat overwrites an earlier one, so the name is that of the last seat in
            // order with a pause.
            sweeper = player->name;
        }
        // The returned count, passed on for the label, is kept apart from visible, which is reused
        // for every seat.
        const int count = player->getVisibleCards(visible);
        // The user's seat reads the user's name (online its player carries a suffix on the bus).
        const std::string name = seat == 0 ? engine.shownName(0) : player->name;
        if (!grafics.paintArea(surface, seat, count, visible, name, player->isMyTurn)) {
            return false;
        }
    }
    const CardVector& table = engine.getTable();
    return grafics.paintArea(surface, Grafics::Table, static_cast<int>(table.size()), table,
                             sweeper, sweepPauses != 0);
}

} // namespace gfx
