/*
 * Exercises OptionDialog's logic without widgets. open reads a FileConfig into the dialog's public
 * control fields, the test sets those fields as a user would, and ok writes them back into a
 * FileConfig and to a file. ok replies with whether to close and any message. The static helpers
 * for languages, game target and speed are checked on their own. The click replies read their text
 * from a language table installed as the current config.
 */
#include "platform/OptionDialog.h"
#include "platform/NameDialog.h"

#include "support/Config.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// English at index 0 and Italiano at 1 are the selections the tests below expect.
const std::vector<std::string> shipped = {"English", "Italiano"};

FileConfig settingsOf(std::map<std::string, std::string> pairs) {
    FileConfig table;
    for (const auto& [key, value] : pairs) {
        table.set(key, value);
    }
    return table;
}

} // namespace

TEST(OptionDialog, OpensWithTheSettingsOrTheFirstStartProposal) {
    const FileConfig settings = settingsOf(
        {{"lang", "ital"}, {"CardsType", "1"}, {"OrdersCardsDecreasing", "1"}, {"name", "Ann"}});
    OptionDialog normal(false);
    normal.open(settings, shipped);
    // The stored lang ital selects Italiano at 1, so a short, lower-case stored value still finds
    // the listed entry.
    EXPECT_EQ(normal.language, 1);
    EXPECT_EQ(normal.style, 1);
    EXPECT_EQ(normal.order, 1);
    EXPECT_EQ(normal.name, "Ann");
    EXPECT_EQ(normal.level, 0) << "older settings lack the level: Normal";
    EXPECT_FALSE(normal.speakPlays) << "plays are spoken aloud only when asked for";

    // With empty settings a first start proposes language 0, increasing order and the name user.
    // Its style stays firstRunStyle whatever is stored.
    OptionDialog first(true);
    first.open(FileConfig(), shipped);
    EXPECT_EQ(first.language, 0);
    EXPECT_EQ(first.style, OptionDialog::firstRunStyle);
    EXPECT_EQ(first.order, 0);
    EXPECT_EQ(first.name, "user");
    // The first start proposes its style whatever the settings say.
    first.open(settings, shipped);
    EXPECT_EQ(first.style, OptionDialog::firstRunStyle);

    // Out-of-range stored values leave style and order at -1, with no button checked. An unknown
    // Level falls back to 0.
    OptionDialog odd(false);
    odd.open(settingsOf({{"CardsType", "9"}, {"OrdersCardsDecreasing", "2"}, {"Level", "2"}}),
             shipped);
    EXPECT_EQ(odd.style, -1);
    EXPECT_EQ(odd.order, -1);
    EXPECT_EQ(odd.level, 0);

    OptionDialog expert(false);
    expert.open(settingsOf({{"Level", "1"}, {"SpeakPlays", "1"}}), shipped);
    EXPECT_EQ(expert.level, 1);
    EXPECT_TRUE(expert.speakPlays);
}

TEST(OptionDialog, TheViewIsClassicWithoutTheKeyModernOnAFirstStartAndRoundTrips) {
    const std::pair<std::map<std::string, std::string>, int> cases[] = {
        {{}, 0}, {{{"View", "0"}}, 0}, {{{"View", "1"}}, 1}, {{{"View", "7"}}, 0}};
    for (const auto& [pairs, view] : cases) {
        OptionDialog dialog(false);
        dialog.open(settingsOf(pairs), shipped);
        EXPECT_EQ(dialog.view, view) << (pairs.empty() ? "no key" : pairs.begin()->second);
    }
    OptionDialog first(true);
    first.open(settingsOf({{"View", "0"}}), shipped);
    EXPECT_EQ(first.view, 1) << "a first start proposes Modern";

    TempFolder folder;
    // Each view goes through ok, the file and a fresh open, and must come back unchanged.
    for (int view : {1, 0}) {
        FileConfig settings;
        OptionDialog dialog(false);
        dialog.open(settings, shipped);
        dialog.view = view;
        ASSERT_TRUE(dialog.ok(settings, folder.file("config.cfg")).close);
        FileConfig read;
        ASSERT_TRUE(read.load(folder.file("config.cfg")));
        EXPECT_EQ(read.get("View"), std::to_string(view));
        OptionDialog again(false);
        again.open(read, shipped);
        EXPECT_EQ(again.view, view);
    }
}

TEST(OptionDialog, LanguageSearchStartsAtTheSecondEntryAndWraps) {
    const std::vector<std::string> list = {"Eng", "English", "Italiano"};
    // The scan starts at index 1, so both eng and Eng stop at English before wrapping round to Eng
    // at 0. With two entries, english wraps round to 0. No match or an empty list gives -1.
    EXPECT_EQ(OptionDialog::findLanguage(list, "eng"), 1);
    EXPECT_EQ(OptionDialog::findLanguage(list, "Eng"), 1);
    EXPECT_EQ(OptionDialog::findLanguage({"English", "Italiano"}, "english"), 0);
    EXPECT_EQ(OptionDialog::findLanguage(list, "Deutsch"), -1);
    EXPECT_EQ(OptionDialog::findLanguage({}, "English"), -1);
}

TEST(OptionDialog, ListsOnlyPlainFilesSorted) {
    TempFolder folder;
    folder.write("lang/Italiano", "x");
    folder.write("lang/English", "x");
    // A file in a subfolder must not be listed; a missing folder gives an empty list.
    folder.write("lang/sub/Deutsch", "x");
    EXPECT_EQ(OptionDialog::listLanguages(folder.file("lang")), shipped);
    EXPECT_TRUE(OptionDialog::listLanguages(folder.file("none")).empty());
}

TEST(OptionDialog, OkStoresAndSavesTheControls) {
    TempFolder folder;
    OptionDialog dialog(false);
    dialog.open(FileConfig(), shipped);
    dialog.language = 1;
    dialog.style = 5;
    dialog.order = 1;
    dialog.level = 1;
    dialog.speakPlays = true;
    dialog.name = "  ";
    FileConfig settings;
    const DialogReply reply = dialog.ok(settings, folder.file("config.cfg"));
    EXPECT_TRUE(reply.close);
    EXPECT_EQ(reply.result, Desktop::Ok);
    EXPECT_EQ(reply.text, "");
    // One #key# #value# line per setting, sorted by key. GameTo, Speed and View stay at the 0 that
    // open gave them, and a name of spaces is stored as typed.
    EXPECT_EQ(folder.read("config.cfg"), "#CardsType# #5#\n#GameTo# #0#\n#Level# #1#\n"
                                         "#OrdersCardsDecreasing# #1#\n#SpeakPlays# #1#\n"
                                         "#Speed# #0#\n#View# #0#\n"
                                         "#lang# #Italiano#\n#name# #  #\n");

    // Nothing checked or selected: style 0, increasing, the language kept.
    dialog.language = -1;
    dialog.style = -1;
    dialog.order = -1;
    dialog.level = 0;
    dialog.speakPlays = false;
    dialog.name = std::string(400, 'n');
    EXPECT_TRUE(dialog.ok(settings, folder.file("config.cfg")).close);
    // With no language selected, ok keeps the lang the first save wrote.
    EXPECT_EQ(settings.get("lang"), "Italiano");
    EXPECT_EQ(settings.get("CardsType"), "0");
    EXPECT_EQ(settings.get("OrdersCardsDecreasing"), "0");
    EXPECT_EQ(settings.get("Level"), "0");
    EXPECT_EQ(settings.get("SpeakPlays"), "0");
    // 400 ASCII bytes are cut to maxNameLength, which the NameDialog test shows is 299.
    EXPECT_EQ(settings.get("name").size(), NameDialog::maxNameLength);
}

TEST(OptionDialog, AlwaysKeepsALanguageThatExists) {
    struct Case {
        const char* what;
        const char* stored;
        std::vector<std::string> list;
        int selected;
        const char* saved;
    };
    // For an uninstalled stored language, English is chosen if listed, else the first entry. With
    // nothing listed the selection is -1, and the stored language, or English when none is stored,
    // is saved.
    const Case cases[] = {
        {"stored and listed", "Italiano", shipped, 1, "Italiano"},
        {"stored but not installed", "Klingon", shipped, 0, "English"},
        {"not installed, no English either", "Klingon", {"Deutsch", "Italiano"}, 0, "Deutsch"},
        {"nothing to list keeps the stored one", "Italiano", {}, -1, "Italiano"},
        {"nothing stored, nothing listed", "", {}, -1, "English"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileConfig settings = settingsOf({{"name", "Ann"}});
        // An empty stored text leaves the lang key out entirely.
        if (*c.stored) {
            settings.set("lang", c.stored);
        }
        OptionDialog dialog(false);
        dialog.open(settings, c.list);
        EXPECT_EQ(dialog.language, c.selected);
        ASSERT_TRUE(dialog.ok(settings, folder.file("config.cfg")).text.empty());
        FileConfig saved;
        ASSERT_TRUE(saved.load(folder.file("config.cfg")));
        EXPECT_EQ(saved.get("lang"), c.saved);
    }
}

TEST(OptionDialog, GameToAndSpeedRoundTrip) {
    TempFolder folder;
    // Each target and speed survives a save and reopen, and the static readers agree with the
    // dialog.
    for (const auto& [gameTo, speed] : {std::pair{0, 0}, {11, 1}, {16, 0}, {21, 1}}) {
        OptionDialog dialog(false);
        dialog.open(settingsOf({{"lang", "English"}, {"name", "Ann"}}), shipped);
        EXPECT_EQ(dialog.gameTo, 0) << "older settings: no end";
        EXPECT_EQ(dialog.speed, 0) << "older settings: normal";
        dialog.gameTo = gameTo;
        dialog.speed = speed;
        FileConfig settings;
        ASSERT_TRUE(dialog.ok(settings, folder.file("config.cfg")).text.empty());
        FileConfig saved;
        ASSERT_TRUE(saved.load(folder.file("config.cfg")));
        OptionDialog reopened(false);
        reopened.open(saved, shipped);
        EXPECT_EQ(reopened.gameTo, gameTo);
        EXPECT_EQ(reopened.speed, speed);
        EXPECT_EQ(OptionDialog::gameTarget(saved), gameTo);
        EXPECT_EQ(OptionDialog::fastSpeed(saved), speed == 1);
    }
    // Any other GameTo text, such as 12, a negative, a word or nothing, reads as 0.
    for (const char* odd : {"12", "-11", "x", ""}) {
        EXPECT_EQ(OptionDialog::gameTarget(settingsOf({{"GameTo", odd}})), 0) << odd;
    }
}

TEST(OptionDialog, RefusesNamesTheFileCannotHoldAndReportsAFailedSave) {
    TempFolder folder;
    OptionDialog dialog(false);
    dialog.open(FileConfig(), shipped);
    FileConfig settings;
    // An empty name or one with #, the file's delimiter, is refused. The dialog stays open with a
    // message, and nothing reaches settings.
    for (const char* name : {"", "Bob#1"}) {
        SCOPED_TRACE(name);
        dialog.name = name;
        const DialogReply reply = dialog.ok(settings, folder.file("config.cfg"));
        EXPECT_FALSE(reply.close);
        EXPECT_FALSE(reply.text.empty());
        EXPECT_TRUE(settings.pairs().empty());
    }
    // The name is still Bob#1 from the loop, so this checks the exact hash message.
    EXPECT_EQ(dialog.ok(settings, folder.file("config.cfg")).text,
              "A name cannot contain the hash character");
    dialog.name = "";
    EXPECT_EQ(dialog.ok(settings, folder.file("config.cfg")).text, "Insert Name");

    dialog.name = "Ann";
    // A missing folder makes the write fail. The dialog still closes with the error, and settings
    // already hold the name.
    const DialogReply failed = dialog.ok(settings, folder.file("missing/config.cfg"));
    EXPECT_TRUE(failed.close);
    EXPECT_EQ(failed.text, "Error writing file");
    EXPECT_EQ(settings.get("name"), "Ann");
}

TEST(OptionDialog, ClicksTellWhenChangesTakeEffectExceptOnAFirstStart) {
    // The click replies take their text from the current config's language table, which is
    // installed here and removed at the end.
    Config config;
    config.getLangFile().set("InfoChangeNewGame", "next hand");
    config.getLangFile().set("InfoChangeRestart", "next start");
    setCurrentConfig(&config);
    const OptionDialog normal(false);
    const DialogReply style = normal.styleOrOrderClicked();
    EXPECT_FALSE(style.close);
    EXPECT_EQ(style.text, "next hand");
    EXPECT_EQ(style.caption, "Info");
    EXPECT_EQ(style.icon, Desktop::Icon::Information);
    EXPECT_EQ(normal.languageChanged().text, "next start");
    const OptionDialog first(true);
    EXPECT_EQ(first.styleOrOrderClicked().text, "");
    EXPECT_EQ(first.languageChanged().text, "");
    setCurrentConfig(nullptr);
}

// A refused name leaves the caller's string untouched; an accepted one replaces it and replies 0.
TEST(NameDialog, ReplacesTheNameOnlyWithOneTheFileCanHold) {
    std::string name = "taken";
    EXPECT_FALSE(NameDialog::ok("", name).close);
    EXPECT_FALSE(NameDialog::ok("a#b", name).close);
    EXPECT_EQ(name, "taken");
    const DialogReply reply = NameDialog::ok("other", name);
    EXPECT_TRUE(reply.close);
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(name, "other");
}
