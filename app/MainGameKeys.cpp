#include "app/MainGame.h"

#include <algorithm>

namespace {

// Where a key moves the focus in a hand of n cards (n > 0) from the card at
// `from`, or -1 when the key names no card of the hand. While the focus is
// hidden the arrows bring it up at the end they point from.
int focusTarget(const TableKey& key, bool shown, int from, int n) {
    switch (key.kind) {
    case TableKey::Previous:
        return shown ? std::max(from - 1, 0) : n - 1;
    case TableKey::Next:
        return shown ? std::min(from + 1, n - 1) : 0;
    case TableKey::First:
        return 0;
    case TableKey::Last:
        return n - 1;
    case TableKey::Card:
        return key.card >= 0 && key.card < n ? key.card : -1;
    case TableKey::Play:
        return from;
    default:
        break;
    }
    return -1;
}

} // namespace

int MainGame::focusedCard() const {
    const engine::Player* user = engine ? engine->getPlayer(0) : nullptr;
    if (!focusShown || user == nullptr || user->cardCount <= 0) {
        return -1;
    }
    return std::min(focus, user->cardCount - 1);
}

bool MainGame::onKey(TableKey key) {
    // A read key is spoken; L also shows the last play enlarged (Modern), which
    // stays until the next key, and any other key only puts it away.
    if (key.kind >= TableKey::LastPlay) {
        announce(readOut(key.kind));
        showRecall(key.kind == TableKey::LastPlay && !recallShown);
        return true;
    }
    if (showRecall(false)) {
        return true;
    }
    if (inLobby()) {
        return lobbyKey(key);
    }
    const engine::Player* user = engine ? engine->getPlayer(0) : nullptr;
    if (user == nullptr || !engine->isInitialized() || user->cardCount <= 0) {
        return false;
    }
    const int n = user->cardCount;
    const int current = std::min(focus, n - 1);
    if (key.kind == TableKey::Play && focusShown) {
        // The same as a click on the focused card: only at the user's turn.
        if (!userTurn) {
            return false;
        }
        chooseUserCard(current);
        return true;
    }
    // The first key only brings the focus up: a card is never played unseen.
    const int target = focusTarget(key, focusShown, current, n);
    if (target == -1) {
        return false;
    }
    focus = target;
    focusShown = true;
    repaintWindow();
    return true;
}
