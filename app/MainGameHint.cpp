// The Hint command: the expert's card for the user's turn, ringed on the
// table and told to a screen reader; the user still plays it, or another.
#include "app/MainGame.h"

#include "engine/ExpertHint.h"

#include <algorithm>

bool MainGame::hint() {
    // Offline only: online the other seats are people, and a hint there
    // would be a hidden helper at their table.
    if (!engine || isOnlineGame() || !userTurn || showResult != 0) {
        return false;
    }
    const std::optional<engine::ExpertHint> advice =
        engine::ExpertHint::forSeat(*engine, 0, hintSeed);
    if (!advice) {
        return false;
    }
    hinted = advice->card;
    ++hintsUsed;
    const engine::CardVector& combination = advice->combination;
    const engine::CardVector taken =
        combination.empty() ? engine::CardVector()
                            : engine::CardVector(combination.begin() + 1, combination.end());
    announce(description().hint(advice->card, taken));
    repaintWindow();
    return true;
}

int MainGame::hintedCard() const {
    const engine::Player* user = engine ? engine->getPlayer(0) : nullptr;
    if (!hinted || user == nullptr) {
        return -1;
    }
    const auto it = std::find(user->hand.begin(), user->hand.end(), *hinted);
    return it == user->hand.end() ? -1 : static_cast<int>(it - user->hand.begin());
}
