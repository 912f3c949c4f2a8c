// The scene the controller hands to the Modern painter.
#include "app/MainGame.h"

#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"

namespace {

// Names the Modern lobby lists.
constexpr size_t modernListed = 10;

} // namespace

// A fresh scene is built from the controller's state on each paint, while the ModernTable is made
// once and kept, so its own state lasts between paints.
bool MainGame::paintModern(DrawSurface& surface) {
    Grafics* drawing = grafics->drawing();
    if (!modernTable) {
        modernTable = std::make_shared<ModernTable>();
    }
    ModernScene scene;
    scene.engine = engine.get();
    scene.seated = engine->isInitialized();
    scene.style = config.getConfig().getInt("CardsType");
    scene.showResult = showResult != 0;
    scene.asking = continueAsked;
    scene.team1Total = team1Total;
    scene.team2Total = team2Total;
    scene.hintsUsed = hintsUsed;
    scene.focused = focusedCard();
    scene.hinted = hintedCard();
    scene.plays = &plays;
    const TableDescription words = description();
    // The painter gets each play as ready words, one text per recorded play.
    for (const TablePlay& play : plays.all()) {
        scene.playWords.push_back(words.play(*engine, play));
    }
    scene.outlined = outlined;
    scene.recall = recallShown;
    // Lobby fields are filled only while the engine is not initialised, that is, while nobody is
    // seated.
    if (!scene.seated) {
        const gfx::LobbyView lobby = lobbyView();
        scene.lobbyHint = gfx::lobbyHint(lobby);
        scene.lobbyCancel = !lobby.pendingName.empty();
        // Waiting is shown only when no named invitation can be cancelled, and either a dealer
        // seat is set or an asking exchange is under way.
        scene.lobbyWaits = !scene.lobbyCancel && (dealerSeat != -1 || askingState != 0);
        scene.lobbyUsers = gfx::lobbyListLines(lobby.freeUsers, modernListed);
    }
    scene.now = window->tickCount();
    const bool painted = modernTable->paint(*drawing, surface, scene);
    // While the painter still has something moving, another frame is asked for, so the motion goes
    // on without any input.
    if (modernTable->moving() && drawing->window != nullptr) {
        drawing->window->requestFrame();
    }
    return painted;
}
