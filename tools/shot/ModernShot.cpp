#include "app/TableDescription.h"
#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"
#include "support/Config.h"
#include "tools/shot/TableShot.h"

#include <algorithm>

namespace shot {

namespace {

// The history without its newest play: what the painter saw just before it.
engine::PlayHistory withoutNewest(const engine::PlayHistory& plays) {
    engine::PlayHistory earlier;
    const auto& all = plays.all();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        earlier.add(all[i]);
    }
    return earlier;
}

} // namespace

QImage paintModern(const ShotOptions& options, OffscreenWindow& window, Grafics& grafics,
                   engine::BrivolaEngine& engine, const engine::PlayHistory& plays,
                   std::string& error) {
    ModernTable table;
    ModernScene scene;
    scene.engine = &engine;
    scene.seated = engine.isInitialized();
    scene.style = options.style;
    scene.showResult = options.result;
    scene.asking = options.result;
    scene.team1Total = options.team1Earlier;
    scene.team2Total = options.team2Earlier;
    scene.hintsUsed = options.hints;
    scene.plays = &plays;
    scene.recall = options.recall;
    scene.focused = options.focus - 1;
    const TableDescription words(getLangFile(), options.style);
    for (const engine::TablePlay& play : plays.all()) {
        scene.playWords.push_back(words.play(engine, play));
    }
    if (options.lobby) {
        const gfx::LobbyView lobby = lobbyOf(options);
        scene.lobbyHint = gfx::lobbyHint(lobby);
        scene.lobbyCancel = !lobby.pendingName.empty();
        scene.lobbyWaits = options.waiting;
        scene.lobbyUsers = gfx::lobbyListLines(lobby.freeUsers, 10);
    }
    // What lies where on the table (the lobby's Cancel) follows the view on show.
    grafics.modern = true;
    const auto paint = [&](DrawSurface& surface) { return table.paint(grafics, surface, scene); };
    if (options.motion >= 0 && plays.newest() != nullptr) {
        // The painter sees the plays before the newest one, then the newest one at time 0 (its
        // motion starts) and that far on.
        const engine::PlayHistory earlier = withoutNewest(plays);
        ModernScene before = scene;
        before.plays = &earlier;
        window.render([&](DrawSurface& surface) { return table.paint(grafics, surface, before); });
        window.render(paint);
        const uint32_t length =
            plays.newest()->taken.empty() ? ModernTable::putDownMs : ModernTable::captureMs;
        // Just short of the end, so 100 still shows the last frame of the motion.
        scene.now = std::min(length * static_cast<uint32_t>(options.motion) / 100, length - 1);
    }
    bool painted = false;
    QImage picture = window.render(paint, &painted);
    if (!painted) {
        error = "the table could not be painted";
        return QImage();
    }
    return picture;
}

} // namespace shot
