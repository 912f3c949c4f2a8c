/*
 * Tests of MainGame's start, new-game and help paths, mostly run against the GameFixture's fake
 * desktop, data folder and install folder. init either reads the settings or, on a first start or
 * unusable settings, asks for them through an option dialog and writes them to config.cfg; it then
 * loads the language, and on failure returns false and leaves entries in the log. newGame and
 * newGameFromMenu build the engine and graphics from those settings, and deleteGame takes them
 * down again. Tests that deal a game call start() before anything else.
 */
#include "tests/app/GameFixture.h"

#include "engine/PlayerExpert.h"
#include "engine/PlayerIA.h"
#include "support/FileConfig.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using namespace std::string_literals;

using MainGameStart = GameFixture;

// The script copies the dialog into seen so its fields can still be checked after init returns;
// opened only proves the script ran.
TEST_F(MainGameStart, FirstStartAsksForTheSettingsAndStoresExactlyFourKeys) {
    OptionDialog* opened = nullptr;
    OptionDialog seen(false);
    desktop.optionScript = [&](OptionDialog& dialog) {
        opened = &dialog;
        seen = dialog;
    };
    ASSERT_TRUE(game->init(&desktop));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(seen.firstRun);
    EXPECT_EQ(seen.style, OptionDialog::firstRunStyle);
    EXPECT_EQ(seen.order, 0);
    EXPECT_EQ(seen.name, "user");
    EXPECT_EQ(seen.view, 1) << "a new player starts in the Modern view";
    ASSERT_GE(seen.language, 0);
    EXPECT_EQ(seen.languages[seen.language], "English");

    // Only these pairs may be written: the dialog's name, view and language, plus a value for
    // every other setting.
    FileConfig stored;
    ASSERT_TRUE(stored.load(dataFile("config.cfg")));
    EXPECT_EQ(stored.pairs(), (std::map<std::string, std::string>{{"CardsType", "4"},
                                                                  {"GameTo", "0"},
                                                                  {"Level", "0"},
                                                                  {"OrdersCardsDecreasing", "0"},
                                                                  {"SpeakPlays", "0"},
                                                                  {"Speed", "0"},
                                                                  {"View", "1"},
                                                                  {"lang", "English"},
                                                                  {"name", "user"}}));
    // With English chosen, a text key translates to itself.
    EXPECT_EQ(game->translate("Cards"), "Cards");
}

// cancelOption makes the fake desktop cancel the dialog, so init fails and logs both the method
// and the config step.
TEST_F(MainGameStart, CancelledFirstStartFails) {
    desktop.cancelOption = true;
    EXPECT_FALSE(game->init(&desktop));
    EXPECT_THAT(log(), HasSubstr("MainGame::init"));
    EXPECT_THAT(log(), HasSubstr("config::init failed"));
}

// Each key and value sits between # signs, one pair per line; with lang and name both present, no
// dialog opens and "Carte" shows the Italiano file was loaded.
TEST_F(MainGameStart, SettingsInItalianTranslateTheWindowAndTexts) {
    writeSettings("#lang# #Italiano#\n#name# #ann#\n");
    ASSERT_TRUE(game->init(&desktop));
    EXPECT_EQ(desktop.optionDialogs, 0);
    EXPECT_EQ(game->translate("Cards"), "Carte");
}

// Each case gives content init cannot use, plus the reason the warning must name. In every case
// the file is renamed whole to config.cfg.bad, exactly one warning is shown, the first-run dialog
// opens once, and new settings are stored so that a game can start.
TEST_F(MainGameStart, BrokenSettingsAreSetAsideTheUserToldAndAskedAgain) {
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // The s suffix makes the first content a std::string that keeps the bytes after the embedded
    // zero; a plain literal would end there and the kept copy could not be compared whole.
    const Case cases[] = {
        {"garbage",
         "\x7f"
         "ELF\x02\x01\0\0 not a settings file"s,
         "it is damaged or cut short"},
        {"truncated", "#CardsType# #2#\n#lang# #English#\n#na", "it is damaged or cut short"},
        {"empty", "", "it names no language"},
        {"unknown language", "#lang# #Klingon#\n#name# #ann#\n",
         "the language it names is not installed"},
        {"missing name", "#CardsType# #2#\n#lang# #English#\n", "it holds no player name"},
        {"empty value", "#lang# #English#\n#name# ##\n", "it is damaged or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh MainGame and cleared desktop counters keep earlier cases from adding to shown or
        // optionDialogs, and removing the old .bad file makes the kept-whole check see only this
        // case's copy.
        game.emplace();
        desktop.shown.clear();
        desktop.optionDialogs = 0;
        std::filesystem::remove(dataFile("config.cfg.bad"));
        writeSettings(c.content);
        bool firstRun = false;
        desktop.optionScript = [&](OptionDialog& dialog) { firstRun = dialog.firstRun; };

        // What init prints is captured and thrown away, keeping the test output quiet.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(game->init(&desktop));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(appData.read("Quenzar/Brivola/config.cfg.bad"), c.content) << "kept whole";
        ASSERT_EQ(desktop.shown.size(), 1u);
        EXPECT_EQ(desktop.shown[0].text, "The settings file " + dataFile("config.cfg") +
                                             " could not be used: " + c.reason +
                                             ". It has been kept as " + dataFile("config.cfg.bad") +
                                             ", and the settings are asked for again.");
        EXPECT_EQ(desktop.shown[0].icon, Desktop::Icon::Warning);
        EXPECT_EQ(desktop.optionDialogs, 1);
        EXPECT_TRUE(firstRun);

        FileConfig stored;
        ASSERT_TRUE(stored.load(dataFile("config.cfg")));
        EXPECT_EQ(stored.get("lang"), "English");
        EXPECT_EQ(stored.get("name"), "user");
        // The settings stored after the dialog must be enough to deal a game.
        EXPECT_TRUE(game->newGame());
    }
}

// Cancelling the dialog after broken settings fails like a cancelled first start: the bad copy
// stays and no new config.cfg is written.
TEST_F(MainGameStart, CancelAfterBrokenSettingsStillEndsTheStart) {
    writeSettings("#lang# #Klingon#\n#name# #ann#\n");
    desktop.cancelOption = true;
    EXPECT_FALSE(game->init(&desktop));
    EXPECT_EQ(desktop.optionDialogs, 1);
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_THAT(log(), HasSubstr("config::init failed"));
    EXPECT_FALSE(std::filesystem::exists(dataFile("config.cfg")));
    EXPECT_TRUE(std::filesystem::exists(dataFile("config.cfg.bad")));
}

// APPDATA points at a regular file, so the folders below it cannot be made and the system reason
// appears in parentheses in the message.
TEST_F(MainGameStart, AnUnwritableDataFolderIsNamedWithTheReason) {
    // A file where the configuration folder should be: not even root can
    // write below it.
    appData.write("blocked", "x");
    setenv("APPDATA", appData.file("blocked").c_str(), 1);
    desktop.cancelOption = true;
    EXPECT_FALSE(game->init(&desktop));
    ASSERT_FALSE(desktop.shown.empty());
    EXPECT_EQ(desktop.shown[0].text, "The data folder " + appData.file("blocked/Quenzar/Brivola") +
                                         " cannot be written (Not a directory). Settings and the "
                                         "log cannot be kept.");
}

// Each case prepares one failure and names the log entry it must leave under init.
TEST_F(MainGameStart, FailuresAreLoggedUnderInit) {
    struct Case {
        const char* what;
        std::function<void(GameFixture&)> prepare;
        const char* entry;
    };
    const Case cases[] = {
        {"window not translated",
         [](GameFixture& f) {
             f.writeUsualSettings();
             f.desktop.translateSucceeds = false;
         },
         "config::setLangInWindow failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.emplace();
        // The desktop flag and the log are reset so that each case's entry comes from its own
        // init.
        desktop.translateSucceeds = true;
        LogFile::resetInstance();
        c.prepare(*this);
        EXPECT_FALSE(game->init(&desktop));
        EXPECT_THAT(log(), HasSubstr(c.entry));
    }
}

// Without the English language file, a first start fails before any dialog and logs no entry
// containing "failed".
TEST_F(MainGameStart, FirstStartWithoutEnglishFailsWithoutLogEntry) {
    std::filesystem::remove(install.path / "config/lang/English");
    EXPECT_FALSE(game->init(&desktop));
    EXPECT_EQ(desktop.optionDialogs, 0);
    EXPECT_THAT(log(), testing::Not(HasSubstr("failed")));
}

// With none of APPDATA, XDG_CONFIG_HOME or HOME set, no data folder is found, so the early log is
// written to log.html in the install folder.
TEST_F(MainGameStart, WithoutAnyConfigurationFolderTheEarlyLogNamesIt) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    unsetenv("APPDATA");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_FALSE(game->init(&desktop));
    // HOME is restored for later tests; if it was unset before, it is now set to an empty value.
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_THAT(install.read("log.html"), HasSubstr("APPDATA not found in environment variables"));
}

using MainGameNewGame = GameFixture;

// With the usual settings, seat 0 deals, so the next seat, 1, leads, and the names and card style
// come from those settings.
TEST_F(MainGameNewGame, FirstGameIsDealtBySeatZeroWithTheSettings) {
    start();
    ASSERT_TRUE(game->newGameFromMenu());
    EXPECT_EQ(game->dealerSeat, 0);
    EXPECT_EQ(game->getEngine()->getCurrentSeat(), 1);
    EXPECT_EQ(desktop.tableCardsType, 2);
    EXPECT_EQ(seat(0)->name, "ann");
    EXPECT_EQ(seat(1)->name, "vs1");
    EXPECT_EQ(seat(2)->name, "friend");
    EXPECT_EQ(seat(3)->name, "vs2");
    EXPECT_EQ(game->showResult, 0);
    EXPECT_EQ(game->lastTick, desktop.now);
}

// The lead goes to the seat after the dealer: dealer 2 gives seat 3.
TEST_F(MainGameNewGame, AGivenDealerDealsAndTheNextSeatLeads) {
    start();
    game->dealerSeat = 2;
    ASSERT_TRUE(game->newGame());
    EXPECT_EQ(game->getEngine()->getCurrentSeat(), 3);
    // A new game while one runs discards its plays and keeps the totals.
    game->team1Total = 7;
    // Once a card lies on the table, a new deal must clear it and give seat 3 ten cards again,
    // while team1Total stays at 7.
    ASSERT_TRUE(runUntil([&] { return !game->getEngine()->getTable().empty(); }));
    ASSERT_TRUE(game->newGame());
    EXPECT_TRUE(game->getEngine()->getTable().empty());
    EXPECT_EQ(seat(3)->hand.size(), 10u);
    EXPECT_EQ(game->team1Total, 7);
}

// Without a Level setting, every computer seat from 1 up is a PlayerIA; with Level 1 they are all
// PlayerExpert.
TEST_F(MainGameNewGame, LevelChoosesTheComputerPlayers) {
    start();
    ASSERT_TRUE(game->newGame());
    for (int n = 1; n < engine::SeatCount; ++n) {
        EXPECT_NE(dynamic_cast<engine::PlayerIA*>(seat(n)), nullptr)
            << "no level: the exact player";
    }
    writeSettings("#CardsType# #2#\n#Level# #1#\n#OrdersCardsDecreasing# #0#\n"
                  "#lang# #English#\n#name# #ann#\n");
    game.emplace();
    ASSERT_TRUE(game->init(&desktop));
    ASSERT_TRUE(game->newGame());
    for (int n = 1; n < engine::SeatCount; ++n) {
        EXPECT_NE(dynamic_cast<engine::PlayerExpert*>(seat(n)), nullptr) << n;
    }
    // The first computer seat decides and shows its card.
    ASSERT_TRUE(runUntil([&] { return seat(1)->shownCard.has_value(); }));
}

// Without CardsType and OrdersCardsDecreasing, the table uses style 0 and the engine orders cards
// increasing.
TEST_F(MainGameNewGame, MissingStyleAndOrderMeanStyleZeroIncreasing) {
    writeSettings("#lang# #English#\n#name# #ann#\n");
    ASSERT_TRUE(game->init(&desktop));
    ASSERT_TRUE(game->newGame());
    EXPECT_EQ(desktop.tableCardsType, 0);
    EXPECT_FALSE(game->getEngine()->getOrdersDecreasing());
}

// A failed table init leaves neither engine nor graphics, and the message and log entries name the
// step.
TEST_F(MainGameNewGame, FailedStartsLeaveNoGameAndCanBeRetried) {
    start();
    desktop.tableInitSucceeds = false;
    EXPECT_FALSE(game->newGameFromMenu());
    EXPECT_EQ(game->getEngine(), nullptr);
    EXPECT_EQ(game->getGrafics(), nullptr);
    EXPECT_EQ(desktop.shown.back().text, "The game could not start.");
    EXPECT_THAT(log(), HasSubstr("MainGame::newGame"));
    EXPECT_THAT(log(), HasSubstr("grafics-&gt;init failed"));
    // With no game, a click and an idle step must do nothing harmful, and ilde still returns true.
    game->onClick(0, 0);
    EXPECT_TRUE(game->ilde());

    desktop.tableInitSucceeds = true;
    // The same menu entry succeeds once the table can start again.
    EXPECT_TRUE(game->newGameFromMenu());

    // An empty name cannot open the user's mailbox.
    getConfig().set("name", "");
    EXPECT_FALSE(game->newGameFromMenu());
    EXPECT_EQ(game->getEngine(), nullptr);
}

// deleteGame with no game, or twice in a row, only leaves both pointers null.
TEST_F(MainGameNewGame, DeleteGameTwiceOrWithoutGameDoesNothing) {
    start();
    game->deleteGame();
    ASSERT_TRUE(game->newGame());
    game->deleteGame();
    game->deleteGame();
    EXPECT_EQ(game->getEngine(), nullptr);
    EXPECT_EQ(game->getGrafics(), nullptr);
}

// The bool chooses the form of the name: true gives help/<language>.html, false gives
// <language>.hlp.
TEST(MainGameHelp, HelpFileFollowsLanguageAndSystem) {
    EXPECT_EQ(MainGame::helpFile("Italiano", true), "help/Italiano.html");
    EXPECT_EQ(MainGame::helpFile("English", false), "English.hlp");
    // Every shipped language has its page.
    for (const char* language : {"English", "Italiano"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BRIVOLA_SOURCE_DIR) /
                                                     MainGame::helpFile(language, true)));
    }
}

using MainGameGuide = GameFixture;

// First the page is missing, so a message names its full path; once it is written it is handed to
// the desktop without a message; when the desktop cannot open it, an error message names it.
TEST_F(MainGameGuide, ThePageIsOpenedOrTheMessageNamesIt) {
    start();
    const std::string page = (install.path / "help/English.html").string();

    game->openGuide(true);
    ASSERT_EQ(desktop.shown.size(), 1u) << "no page in this installation";
    EXPECT_EQ(desktop.shown[0].text, "The help file was not found\n" + page);
    EXPECT_EQ(desktop.shown[0].caption, "File not found");
    EXPECT_TRUE(desktop.documents.empty());

    install.write("help/English.html", "<html></html>");
    game->openGuide(true);
    EXPECT_EQ(desktop.documents, std::vector<std::string>{page});
    EXPECT_EQ(desktop.shown.size(), 1u);

    desktop.openSucceeds = false;
    game->openGuide(true);
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(desktop.shown[1].text, "No program could open the help page " + page + ".");
    EXPECT_EQ(desktop.shown[1].icon, Desktop::Icon::Error);
}
