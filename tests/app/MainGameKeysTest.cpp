#include "tests/app/GameFixture.h"

#include "engine/PlayerUser.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "platform/SelectDialog.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::HasSubstr;

namespace {

TableKey key(TableKey::Kind kind, int card = 0) {
    return TableKey{kind, card};
}

} // namespace

class MainGameKeys : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    engine::PlayerUser& user() const { return dynamic_cast<engine::PlayerUser&>(*seat(0)); }

    // Brings the focus to the card as a keyboard user would: a digit for the
    // first cards, the arrows from the current focus for the others.
    void focusByKeys(int target) {
        if (target < 5 || game->focusedCard() == -1) {
            ASSERT_TRUE(game->onKey(key(TableKey::Card, target)));
        }
        while (game->focusedCard() < target) {
            ASSERT_TRUE(game->onKey(key(TableKey::Next)));
        }
        while (game->focusedCard() > target) {
            ASSERT_TRUE(game->onKey(key(TableKey::Previous)));
        }
        ASSERT_EQ(game->focusedCard(), target);
    }
    // Idle steps 20 ms apart until the hand has asked whether to go on,
    // playing the user's turns with keys only.
    bool playHandByKeys() {
        const size_t asked = questions();
        for (int i = 0; i < 20000; ++i) {
            if (questions() > asked) {
                return true;
            }
            if (game->userTurn) {
                focusByKeys(mostCapturesCard());
                if (!game->onKey(key(TableKey::Play))) {
                    return false;
                }
                ++keyPlays;
            }
            desktop.now += 20;
            if (!game->ilde()) {
                return false;
            }
        }
        return false;
    }
    int keyPlays = 0;
};

TEST_F(MainGameKeys, AWholeHandIsPlayedWithKeysOnly) {
    // Hands are played until one held a choice between several captures; the
    // last line of each offered list is chosen.
    const int maxHands = 30;
    for (int hand = 0; hand < maxHands && desktop.selectLists.empty(); ++hand) {
        keyPlays = 0;
        desktop.selections.assign(10, 1);
        desktop.answers = {Desktop::Yes};
        ASSERT_TRUE(playHandByKeys()) << "hand " << hand;
        EXPECT_EQ(keyPlays, engine::HandSize);
    }
    ASSERT_FALSE(desktop.selectLists.empty()) << "no choice of captures in " << maxHands;
    EXPECT_GE(desktop.selectLists.front().size(), 2u);
    EXPECT_EQ(game->showResult, 0); // the next hand was dealt
}

TEST_F(MainGameKeys, TheFocusIsHiddenUntilAKeyAndStaysOnTheHand) {
    ASSERT_TRUE(runUntil([&] { return game->userTurn; }, 5000));
    const int n = seat(0)->cardCount;
    ASSERT_GE(n, 9);
    EXPECT_EQ(game->focusedCard(), -1);
    const int repaints = desktop.repaints;

    struct Step {
        TableKey key;
        bool handled;
        int focus;
    };
    const Step steps[] = {
        {key(TableKey::Play), true, 0},      // the first key only shows the focus
        {key(TableKey::Previous), true, 0},  // no wrap at either end
        {key(TableKey::Next), true, 1},      //
        {key(TableKey::Last), true, n - 1},  //
        {key(TableKey::Next), true, n - 1},  //
        {key(TableKey::Card, 2), true, 2},   // digit 3
        {key(TableKey::Card, n), false, 2},  // no such card
        {key(TableKey::Card, -1), false, 2}, //
        {key(TableKey::First), true, 0},     //
        {key(TableKey::Card, n - 1), true, n - 1},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(game->onKey(step.key), step.handled) << step.key.kind << " " << step.key.card;
        EXPECT_EQ(game->focusedCard(), step.focus) << step.key.kind << " " << step.key.card;
    }
    EXPECT_TRUE(game->userTurn) << "moving the focus plays nothing";
    EXPECT_GT(desktop.repaints, repaints) << "the outline is drawn at once";

    // Playing the last card leaves the focus on the new last card.
    ASSERT_TRUE(game->onKey(key(TableKey::Play)));
    EXPECT_FALSE(game->userTurn);
    EXPECT_FALSE(game->onKey(key(TableKey::Play))) << "not the user's turn";
    ASSERT_TRUE(runUntil([&] { return seat(0)->cardCount == n - 1; }, 5000));
    EXPECT_EQ(game->focusedCard(), n - 2);
    EXPECT_TRUE(game->onKey(key(TableKey::Previous))) << "the focus moves over a grey hand";
}

TEST_F(MainGameKeys, PlayIsTheSamePathAsAClick) {
    ASSERT_TRUE(runUntil([&] { return game->userTurn; }, 5000));
    ASSERT_TRUE(game->onKey(key(TableKey::Card, 3)));
    ASSERT_TRUE(game->onKey(key(TableKey::Play)));
    EXPECT_FALSE(game->userTurn);
    std::unique_ptr<msg::Message> message = user().getMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->name, msg::CARD_CHOICED);
    EXPECT_EQ(message->from, msg::MAIN_GAME);
    EXPECT_EQ(msg::decodeInt(message->data, message->size), 3);
}

TEST_F(MainGameKeys, KeysDoNothingWithoutAHand) {
    game->deleteGame();
    EXPECT_FALSE(game->onKey(key(TableKey::Next)));
    EXPECT_EQ(game->focusedCard(), -1);
}
