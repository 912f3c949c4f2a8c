/*
 * Checks that NameDialog::cut shortens a name to at most 299 bytes of UTF-8 without splitting a
 * multi-byte character. It also checks that NameDialog::ok stores the cut name, and that
 * OptionDialog::ok applies the same cut to both its settings and the saved file.
 */
#include "platform/NameDialog.h"
#include "platform/OptionDialog.h"

#include "support/Config.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::string repeated(const std::string& character, size_t times) {
    std::string text;
    for (size_t n = 0; n < times; ++n) {
        text += character;
    }
    return text;
}

} // namespace

// One limit, in bytes of UTF-8 as the settings file stores names, and never inside a character.
TEST(NameDialog, NamesAreCutOnlyBetweenCharacters) {
    // Worked numbers: 149 two-byte é make 298 bytes, and a 150th would reach 300. 99 three-byte €
    // make 297, and 74 four-byte cards make 296. A name of exactly 299 bytes, n plus 149 é, is
    // kept whole.
    EXPECT_EQ(NameDialog::cut(std::string(400, 'n')), std::string(299, 'n'));
    EXPECT_EQ(NameDialog::cut(repeated("é", 200)), repeated("é", 149));
    EXPECT_EQ(NameDialog::cut(repeated("€", 100)), repeated("€", 99));
    EXPECT_EQ(NameDialog::cut(repeated("🂡", 100)), repeated("🂡", 74));
    EXPECT_EQ(NameDialog::cut("n" + repeated("é", 149)), "n" + repeated("é", 149));
    EXPECT_EQ(NameDialog::cut(repeated("é", 149)), repeated("é", 149));

    std::string name = "ann";
    EXPECT_TRUE(NameDialog::ok(repeated("é", 200), name).close);
    EXPECT_EQ(name, repeated("é", 149));
}

TEST(NameDialog, TheOptionDialogStoresALongNameWholeCharactersOnly) {
    TempFolder folder;
    OptionDialog dialog(false);
    dialog.open(FileConfig(), {"English"});
    dialog.name = repeated("é", 200);
    FileConfig settings;
    EXPECT_TRUE(dialog.ok(settings, folder.file("config.cfg")).close);
    EXPECT_EQ(settings.get("name"), repeated("é", 149));
    FileConfig stored;
    ASSERT_TRUE(stored.load(folder.file("config.cfg")));
    EXPECT_EQ(stored.get("name"), repeated("é", 149));
}
