#include "tests/app/GameFixture.h"

#include "support/LangKeys.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

std::string seatLine(const engine::Player& player) {
    return player.name + " has " + std::to_string(player.cardCount) + " cards.";
}

} // namespace

class MainGameSpeech : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    TableDescription words() { return TableDescription(game->getConfigTables().getLangFile(), 2); }
};

TEST_F(MainGameSpeech, AFreshDealIsToldAsItLies) {
    const TableSpeech speech = game->tableSpeech();
    EXPECT_EQ(speech.name, "Card table");
    const engine::CardVector& hand = seat(0)->hand;
    ASSERT_EQ(speech.hand.size(), hand.size());
    for (size_t i = 0; i < hand.size(); ++i) {
        EXPECT_EQ(speech.hand[i], words().card(hand[i]));
    }
    EXPECT_EQ(speech.focused, -1);
    const std::string& text = speech.description;
    EXPECT_THAT(text, HasSubstr("Your cards: " + words().cards(hand) + ".\n"));
    EXPECT_THAT(text, HasSubstr("The table is empty."));
    for (int n = 0; n < engine::SeatCount; ++n) {
        EXPECT_THAT(text, HasSubstr(seatLine(*seat(n))));
    }
    const int onTurn = game->getEngine()->getCurrentSeat();
    EXPECT_THAT(text, HasSubstr(onTurn == 0 ? "Your turn." : "Turn of " + seat(onTurn)->name));
    EXPECT_THAT(text, Not(HasSubstr("Last play")));
    EXPECT_THAT(text, Not(HasSubstr("Score")));
}

TEST_F(MainGameSpeech, ASweepIsToldAndAnnounced) {
    ASSERT_TRUE(runUntil([&] { return game->lastPlay && game->lastPlay->sweep; }));
    const TablePlay& play = *game->lastPlay;
    const engine::Player& sweeper = *seat(play.seat);
    EXPECT_EQ(sweeper.zirlaCount, 1) << "the first sweep of the hand";
    ASSERT_FALSE(play.taken.empty());
    EXPECT_EQ(sweeper.takenCards.back(), play.taken.back());

    const std::string told = sweeper.name + " plays " + words().card(play.card) + " and takes " +
                             words().cards(play.taken) + ". Sweep!";
    EXPECT_EQ(desktop.announcements.back(), told);
    const std::string text = game->tableSpeech().description;
    EXPECT_THAT(text, HasSubstr("The table is empty."));
    EXPECT_THAT(text, HasSubstr("Last play: " + told));
    EXPECT_THAT(text, HasSubstr(seatLine(sweeper)));
}

TEST_F(MainGameSpeech, EveryPlayIsAnnouncedAndTheScoreTableIsTold) {
    std::string atQuestion;
    desktop.answers = {Desktop::No};
    desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
        if (box.caption == "Continue?") {
            atQuestion = game->tableSpeech().description;
        }
    };
    ASSERT_TRUE(playHand());
    int plays = 0;
    int turns = 0;
    for (const std::string& said : desktop.announcements) {
        plays += said.find(" plays ") != std::string::npos;
        turns += said == "Your turn.";
    }
    EXPECT_EQ(plays, engine::SeatCount * engine::HandSize);
    EXPECT_EQ(turns, engine::HandSize);

    const engine::ScoreRecord& team1 = game->getEngine()->getTeam1Score();
    const engine::ScoreRecord& team2 = game->getEngine()->getTeam2Score();
    EXPECT_THAT(atQuestion, HasSubstr("Score of the hand.\nTeam: " + seat(0)->name + ", " +
                                      seat(2)->name + ". Cards " + std::to_string(team1.cards) +
                                      ", points " + std::to_string(team1.cardsPoint) + "."));
    EXPECT_THAT(atQuestion, HasSubstr("Sweeps " + std::to_string(team2.sweeps)));
    EXPECT_THAT(atQuestion, HasSubstr("THIS HAND'S TOTAL  " + std::to_string(team2.total)));
    EXPECT_THAT(atQuestion, HasSubstr("You have no cards.\nThe table is empty."));
    EXPECT_THAT(atQuestion, Not(HasSubstr("turn")));
    EXPECT_THAT(desktop.announcements.back(), HasSubstr("Score of the hand."));
}
