/*
 * Checks two static helpers of SelectDialog: the text line shown for one capture combination, and
 * the reply its OK button gives for a selected row.
 */
#include "platform/SelectDialog.h"

#include "support/Config.h"

#include <gtest/gtest.h>

using engine::Card;

// The index is shown one-based; the first card of each combination is left out and every other
// card is shown as its second field plus one, in the given order. For example Card(1,6),
// Card(0,1), Card(2,4) at index 0 gives "1)   2 + 5;".
TEST(SelectDialog, LinesNameTheFaceValuesOfTheTableCards) {
    struct Case {
        int index;
        engine::CardVector combination;
        const char* line;
    };
    const Case cases[] = {
        {0, {Card(1, 6), Card(0, 1), Card(2, 4)}, "1)   2 + 5;"},
        {1, {Card(1, 6), Card(3, 2), Card(0, 3)}, "2)   3 + 4;"},
        {0, {Card(2, 6), Card(0, 0), Card(1, 1), Card(3, 3)}, "1)   1 + 2 + 4;"},
        {9, {Card(0, 9), Card(3, 9)}, "10)   10;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectDialog::combinationLine(c.index, c.combination), c.line);
    }
}

// Row -1 keeps the dialog open and shows the text looked up in the current config; the config is
// reset at the end because the local one goes out of scope.
TEST(SelectDialog, OkNeedsASelectedLine) {
    Config config;
    config.getLangFile().set("Select an item first", "Scegli prima una riga");
    setCurrentConfig(&config);
    const DialogReply none = SelectDialog::ok(-1);
    EXPECT_FALSE(none.close);
    EXPECT_EQ(none.text, "Scegli prima una riga");
    EXPECT_EQ(none.caption, "");
    const DialogReply first = SelectDialog::ok(0);
    EXPECT_TRUE(first.close);
    EXPECT_EQ(first.result, 0);
    setCurrentConfig(nullptr);
}
