/*
 * Tests the spoken and written account of the card table once a game has been opened from the
 * menu: a fresh deal, a sweep, every play and the score table, the cards left for the last taker,
 * and the read keys. Each test drives the game with runUntil or playHand. It then checks the
 * strings the headless desktop collected in announcements and shown, or the text from tableSpeech.
 * The desktop's onShow hook sees the question box while it is up, and answers sets how that
 * question is answered.
 */
#include "tests/app/GameFixture.h"

#include "support/LangKeys.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::HasSubstr;
using testing::Not;

namespace {

// Expected per-seat line in the table description, e.g. a player named West holding 3 cards gives
// "West has 3 cards.".
std::string seatLine(const engine::Player& player) {
    return player.name + " has " + std::to_string(player.cardCount) + " cards.";
}

} // namespace

// Each test begins inside a freshly dealt game, and SetUp fails the test at once if the menu's
// new-game action returns false.
class MainGameSpeech : public GameFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(game->newGameFromMenu());
    }
    // Builds a new TableDescription on every call from the config tables' language file, so
    // expected wording comes from the same texts the game uses.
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
    // A value of -1 means no card in the hand is focused right after the deal.
    EXPECT_EQ(speech.focused, -1);
    const std::string& text = speech.description;
    EXPECT_THAT(text, HasSubstr("Your cards: " + words().cards(hand) + ".\n"));
    EXPECT_THAT(text, HasSubstr("The table is empty."));
    for (int n = 0; n < engine::SeatCount; ++n) {
        EXPECT_THAT(text, HasSubstr(seatLine(*seat(n))));
    }
    const int onTurn = game->getEngine()->getCurrentSeat();
    // Seat 0 is the user, so the turn line is "Your turn." only when the engine's current seat is
    // 0; otherwise it names the player on turn.
    EXPECT_THAT(text, HasSubstr(onTurn == 0 ? "Your turn." : "Turn of " + seat(onTurn)->name));
    // Before any play and before any score, the description must hold neither a last-play line nor
    // a score section.
    EXPECT_THAT(text, Not(HasSubstr("Last play")));
    EXPECT_THAT(text, Not(HasSubstr("Score")));
}

TEST_F(MainGameSpeech, ASweepIsToldAndAnnounced) {
    // Plays on until the recorded last play is a sweep; the first one found must be this player's
    // first sweep, so zirlaCount is 1.
    ASSERT_TRUE(runUntil([&] { return game->lastPlay && game->lastPlay->sweep; }));
    const TablePlay& play = *game->lastPlay;
    const engine::Player& sweeper = *seat(play.seat);
    EXPECT_EQ(sweeper.zirlaCount, 1) << "the first sweep of the hand";
    ASSERT_FALSE(play.taken.empty());
    EXPECT_EQ(sweeper.takenCards.back(), play.taken.back());

    const std::string told = sweeper.name + " plays " + words().card(play.card) + " and takes " +
                             words().cards(play.taken) + ". Sweep!";
    // The same sentence is announced and repeated in the table description after "Last play: ",
    // and the emptied table is told.
    EXPECT_EQ(desktop.announcements.back(), told);
    const std::string text = game->tableSpeech().description;
    EXPECT_THAT(text, HasSubstr("The table is empty."));
    EXPECT_THAT(text, HasSubstr("Last play: " + told));
    EXPECT_THAT(text, HasSubstr(seatLine(sweeper)));
}

TEST_F(MainGameSpeech, EveryPlayIsAnnouncedAndTheScoreTableIsTold) {
    std::string atQuestion;
    // Answering No to "Continue?" stops playHand after one hand; onShow saves the description at
    // the moment the question appears.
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
    // One " plays " announcement per card dealt, and "Your turn." once for each card of the user's
    // hand.
    EXPECT_EQ(plays, engine::SeatCount * engine::HandSize);
    EXPECT_EQ(turns, engine::HandSize);

    const engine::ScoreRecord& team1 = game->getEngine()->getTeam1Score();
    const engine::ScoreRecord& team2 = game->getEngine()->getTeam2Score();
    // The strings put seats 0 and 2 in the first team and seats 1 and 3 in the second.
    EXPECT_THAT(atQuestion, HasSubstr("Score of the hand.\nTeam: " + seat(0)->name + ", " +
                                      seat(2)->name + ". Cards " + std::to_string(team1.cards) +
                                      ", points " + std::to_string(team1.cardsPoint) + "."));
    EXPECT_THAT(atQuestion, HasSubstr("Sweeps " + std::to_string(team2.sweeps)));
    EXPECT_THAT(atQuestion, HasSubstr("THIS HAND'S TOTAL  " + std::to_string(team2.total)));
    EXPECT_THAT(atQuestion, HasSubstr("You have no cards.\nThe table is empty."));
    EXPECT_THAT(atQuestion, Not(HasSubstr("turn")));
    // The deck on show has Italian suits: its first suit is Coins, also in
    // the score.
    EXPECT_THAT(atQuestion, HasSubstr(". Coins " + std::to_string(team1.diamonds) + ", points "));
    EXPECT_THAT(atQuestion, HasSubstr(". Seven of Coins "));
    EXPECT_THAT(atQuestion, Not(HasSubstr("Diamonds")));

    // The score in short form last, and carried by the question.
    const auto points = [](int n) {
        return n == 1 ? std::string("1 point") : std::to_string(n) + " points";
    };
    // In the first hand the "in all" figure equals this hand's total, so the same number appears
    // twice per team.
    const std::string score = "Team " + seat(0)->name + ", " + seat(2)->name + ": " +
                              points(team1.total) + " this hand, " + std::to_string(team1.total) +
                              " in all. Team " + seat(1)->name + ", " + seat(3)->name + ": " +
                              points(team2.total) + " this hand, " + std::to_string(team2.total) +
                              " in all.";
    EXPECT_EQ(desktop.announcements.back(), score);
    EXPECT_EQ(desktop.shown.back().caption, "Continue?");
    EXPECT_EQ(desktop.shown.back().description, score);
    // The table's name is part of tableSpeech only and never announced.
    for (const std::string& said : desktop.announcements) {
        EXPECT_THAT(said, Not(HasSubstr("Card table")));
    }
}

TEST_F(MainGameSpeech, TheCardsLeftOnTheTableAreAnnouncedForTheLastTaker) {
    // Hands are played on (the question answered Yes) until one ends with
    // cards left on the table; each is looked at when the question comes.
    engine::CardVector tableBeforeLastPlay;
    bool checked = false;
    // tableBeforeLastPlay is refreshed by the runUntil predicate whenever a seat is on turn, so at
    // the question it holds the table before the final play. Cards not taken stay left over; if
    // the final play took nothing, its card joins them. E.g. a table of A and B with C taking B
    // leaves A, while C taking nothing leaves A, B and C.
    desktop.onShow = [&](const HeadlessDesktop::Shown& box) {
        if (box.caption != "Continue?" || checked) {
            return;
        }
        const std::vector<TablePlay>& plays = game->plays.all();
        ASSERT_EQ(plays.size(), static_cast<size_t>(engine::SeatCount * engine::HandSize));
        const TablePlay& last = plays.back();
        engine::CardVector left;
        for (const engine::Card& card : tableBeforeLastPlay) {
            if (std::find(last.taken.begin(), last.taken.end(), card) == last.taken.end()) {
                left.push_back(card);
            }
        }
        if (last.taken.empty()) {
            left.push_back(last.card);
        }
        const std::string told = seat(game->getEngine()->getLastTaker())->name +
                                 " takes the last cards: " + words().cards(left) + ".";
        const auto found =
            std::find(desktop.announcements.begin(), desktop.announcements.end(), told);
        // A hand with nothing left must announce no such line and is not counted, so play goes on
        // to the next hand.
        if (left.empty()) {
            EXPECT_EQ(found, desktop.announcements.end());
            return;
        }
        checked = true;
        ASSERT_NE(found, desktop.announcements.end()) << told;
        // The last-cards line must come straight after the announcement of the final play.
        EXPECT_EQ(*(found - 1), words().play(*game->getEngine(), last))
            << "right after the last play";
    };
    // The predicate runs between steps, and 200000 caps the steps before the test gives up.
    EXPECT_TRUE(runUntil(
        [&] {
            if (game->getEngine()->getCurrentSeat() != -1) {
                tableBeforeLastPlay = game->getEngine()->getTable();
            }
            return checked;
        },
        200000));
}

TEST_F(MainGameSpeech, TheReadKeysTellTheGameOnRequest) {
    // Presses the key and returns the newest announcement, or "(nothing)" when the key added none.
    const auto read = [&](TableKey::Kind kind) {
        const size_t before = desktop.announcements.size();
        EXPECT_TRUE(game->onKey(TableKey{kind, 0}));
        return desktop.announcements.size() > before ? desktop.announcements.back()
                                                     : std::string("(nothing)");
    };
    EXPECT_EQ(read(TableKey::LastPlay), "No card played yet.");
    // Six plays and the user on turn give enough history for a full round of last plays.
    ASSERT_TRUE(runUntil([&] { return game->plays.all().size() >= 6 && game->userTurn; }));

    EXPECT_EQ(read(TableKey::ReadTable), game->tableSpeech().description);
    EXPECT_EQ(read(TableKey::ReadTurn), "Your turn.");
    std::string lastFour;
    // The last SeatCount plays, each worded as the game words it, joined by single spaces.
    for (const TablePlay& play : game->plays.last(engine::SeatCount)) {
        lastFour += (lastFour.empty() ? "" : " ") + words().play(*game->getEngine(), play);
    }
    EXPECT_EQ(read(TableKey::LastPlay), "Last plays: " + lastFour);
    EXPECT_EQ(game->plays.last(engine::SeatCount).size(), static_cast<size_t>(engine::SeatCount));

    const std::string score = read(TableKey::ReadScore);
    for (int team = 0; team < 2; ++team) {
        // Team 0 sums seats 0 and 2, team 1 sums seats 1 and 3; one card reads "card taken", any
        // other count "cards taken".
        size_t cards = seat(team)->takenCards.size() + seat(team + 2)->takenCards.size();
        EXPECT_THAT(score, HasSubstr("Team " + seat(team)->name + ", " + seat(team + 2)->name +
                                     ": " + std::to_string(cards) +
                                     (cards == 1 ? " card taken, " : " cards taken, ")));
    }
    EXPECT_THAT(score, HasSubstr("Coins taken: "));
    // No hand has ended yet, so both earlier totals are 0.
    EXPECT_THAT(score, HasSubstr("Points of the earlier hands: 0 to 0."));

    // At the score table: the hand is over and the Score key reads it whole.
    desktop.answers = {Desktop::No};
    ASSERT_TRUE(playHand());
    EXPECT_EQ(read(TableKey::ReadTurn), "The hand is over.");
    EXPECT_THAT(read(TableKey::ReadScore), HasSubstr("Score of the hand.\nTeam: "));
}
