/*
 * Checks how SelectUsersDialog orders the listed names and what its OK button returns, using a
 * Config installed for the test so the refusal text can be compared. ok reports the choice through
 * the reply's result, taken from Desktop::UsersChoice, and writes the chosen name into an out
 * parameter.
 */
#include "platform/SelectUsersDialog.h"

#include "support/Config.h"

#include <gtest/gtest.h>

// Names are ordered ignoring case, so "Al" and "amy" come before "Bob"; an empty list gives an
// empty list.
TEST(SelectUsersDialog, ListsTheUsersAlphabeticallyWithoutRegardToCase) {
    EXPECT_EQ(SelectUsersDialog::sortedNames({"zed", "Bob", "amy", "bob", "Al"}),
              (std::vector<std::string>{"Al", "amy", "Bob", "bob", "zed"}));
    EXPECT_TRUE(SelectUsersDialog::sortedNames({}).empty());
}

TEST(SelectUsersDialog, OkClosesWithTheChoiceOrAsksForAName) {
    Config config;
    config.getLangFile().set("Select an item first", "Scegli prima un nome");
    setCurrentConfig(&config);
    const std::vector<std::string> names{"amy", "Bob"};
    struct Case {
        bool computer;
        int selected;
        std::string typed;
        bool closes;
        Desktop::UsersChoice choice;
        std::string chosen;
    };
    // The computer flag wins over any name; a row must lie within `names`, so 2 is refused for two
    // names; a typed name is trimmed, need not be listed and beats the selection; a name of spaces
    // counts as none. Refused cases report Cancelled and leave `chosen` empty.
    const Case cases[] = {
        {true, 1, "zoe", true, Desktop::UsersChoice::ComputerPlayer, ""}, // even with a name
        {false, 1, "", true, Desktop::UsersChoice::User, "Bob"},
        {false, -1, "", false, Desktop::UsersChoice::Cancelled, ""},
        {false, 2, "", false, Desktop::UsersChoice::Cancelled, ""},
        // A typed name need not be listed, and goes before a selection.
        {false, -1, "  Zoe Rossi ", true, Desktop::UsersChoice::User, "Zoe Rossi"},
        {false, 1, "zoe", true, Desktop::UsersChoice::User, "zoe"},
        {false, -1, "   ", false, Desktop::UsersChoice::Cancelled, ""},
    };
    for (const Case& c : cases) {
        std::string chosen;
        const DialogReply reply =
            SelectUsersDialog::ok(c.computer, c.selected, names, c.typed, chosen);
        EXPECT_EQ(reply.close, c.closes) << c.selected;
        if (c.closes) {
            EXPECT_EQ(reply.result, static_cast<int>(c.choice));
        } else {
            EXPECT_EQ(reply.text, "Scegli prima un nome");
        }
        EXPECT_EQ(chosen, c.chosen);
    }
    setCurrentConfig(nullptr);
}
