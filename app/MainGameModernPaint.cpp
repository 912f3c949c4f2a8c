// The scene the controller hands to the Modern painter.
#include "app/MainGame.h"

#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"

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
    for (const TablePlay& play : plays.all()) {
        scene.playWords.push_back(words.play(*engine, play));
    }
    scene.outlined = outlined;
    scene.recall = recallShown;
    if (!scene.seated) {
        scene.lobbyHint = gfx::lobbyHint(dealerSeat, askingState);
        scene.lobbyWaits = dealerSeat != -1 || askingState != 0;
    }
    scene.now = window->tickCount();
    const bool painted = modernTable->paint(*drawing, surface, scene);
    if (modernTable->moving() && drawing->window != nullptr) {
        drawing->window->requestFrame();
    }
    return painted;
}
