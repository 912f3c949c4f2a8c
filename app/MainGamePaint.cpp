/*
 * Paints the classic view of the table. onPaint sends the work to the Modern painter when the View
 * setting asks for it. Otherwise it paints the cards, then either the lobby's user list while the
 * engine is not initialised or the result panel while showResult is set. A false return reports a
 * failed step, which is also logged.
 */
#include "app/MainGame.h"

#include "gfx/FocusOutline.h"
#include "gfx/GamePaint.h"
#include "gfx/LobbyPanel.h"
#include "gfx/ResultTable.h"
#include "support/LogFile.h"

bool MainGame::onPaint(DrawSurface& surface) {
    // Before the drawing objects or the engine exist there is nothing to paint, and this counts as
    // success, not failure.
    if (!grafics || !engine || !grafics->drawing()) {
        return true;
    }
    // The flag is set again on every paint, so a view changed in the options shows at the next
    // repaint.
    grafics->drawing()->modern = modernView();
    if (grafics->drawing()->modern) {
        return paintModern(surface);
    }
    if (!paintGame(surface)) {
        LOG_ERROR("paintGame failed");
        return false;
    }
    if (!engine->isInitialized()) {
        if (!paintUsersOnLine(surface)) {
            LOG_ERROR("paintUsersOnLine failed");
            return false;
        }
    } else if (showResult && !paintResult(surface)) {
        LOG_ERROR("paintResult failed");
        return false;
    }
    return true;
}

bool MainGame::paintGame(DrawSurface& surface) {
    if (!gfx::paintGame(*grafics->drawing(), surface, *engine)) {
        return false;
    }
    // A hint is ringed as the keyboard focus is.
    for (const int ringed : {focusedCard(), hintedCard()}) {
        // -1 means no card; the ring's place comes from player 0's card count, so focus and hint
        // are drawn alike.
        if (ringed != -1) {
            gfx::paintCardFocus(*grafics->drawing(), surface, engine->getPlayer(0)->cardCount,
                                ringed);
        }
    }
    return true;
}

bool MainGame::paintResult(DrawSurface& surface) {
    return gfx::paintResult(*grafics->drawing(), surface, *engine, team1Total, team2Total,
                            hintsUsed);
}

bool MainGame::paintUsersOnLine(DrawSurface& surface) {
    return gfx::paintUsersOnLine(*grafics->drawing(), surface, *engine, lobbyView());
}
