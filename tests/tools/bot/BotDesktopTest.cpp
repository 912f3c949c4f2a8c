#include "tools/bot/BotDesktop.h"

#include <gtest/gtest.h>

using namespace bot;

// The bot's pick in the Select Users dialog: a computer player, a listed
// user, or nothing when the user it wants is not (or no longer) listed.
TEST(BotDesktop, SelectUsersDialogTakesOnlyListedUsers) {
    struct Case {
        std::string pick;
        Desktop::UsersChoice choice;
        std::string chosen;
    };
    const std::list<std::string> users = {"bea", "carl"};
    for (const Case& c : {Case{"PlayerIA", Desktop::UsersChoice::ComputerPlayer, ""},
                          Case{"carl", Desktop::UsersChoice::User, "carl"},
                          Case{"dora", Desktop::UsersChoice::Cancelled, ""},
                          Case{"", Desktop::UsersChoice::Cancelled, ""}}) {
        BotDesktop desktop(1.0);
        desktop.chooseUser = [&](const std::list<std::string>& listed) {
            EXPECT_EQ(listed, users);
            return c.pick;
        };
        std::string chosen;
        EXPECT_EQ(desktop.selectUsersDialog(users, "", chosen), c.choice) << c.pick;
        EXPECT_EQ(chosen, c.chosen) << c.pick;
    }
}

// A message box with only OK is answered OK whatever the bot says; a Yes/No
// question takes the bot's answer.
TEST(BotDesktop, QuestionsTakeTheBotsAnswer) {
    BotDesktop desktop(1.0);
    std::vector<std::string> captions;
    desktop.answerBox = [&](const std::string&, const std::string& caption) {
        captions.push_back(caption);
        return Desktop::No;
    };
    EXPECT_EQ(desktop.messageBox("gone", "WARNING", Desktop::Buttons::Ok, Desktop::Icon::None),
              Desktop::Ok);
    EXPECT_EQ(
        desktop.messageBox("go on?", "Continue?", Desktop::Buttons::YesNo, Desktop::Icon::Question),
        Desktop::No);
    EXPECT_EQ(captions, (std::vector<std::string>{"WARNING", "Continue?"}));
}
