/*
 * Exercises Config. init reads a settings file, then loads the language file its lang key names
 * from config/lang under the current directory. It fails on a missing file or on a language that
 * is absent, empty, unknown or names a folder. loadLanguage works without any settings file, and
 * the process-wide getConfig and getLangFile follow whichever Config setCurrentConfig installed.
 * The fixture builds the language folder in a temporary folder and moves the current directory
 * there for each test.
 */
#include "support/Config.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Language files are found relative to the current directory, which the
// program sets to its installation folder; here it is a test folder.
class ConfigInFolder : public testing::Test {
protected:
    // previous is captured in the initializer list, before the directory change in the body, so
    // the destructor can go back to the directory the tests started in.
    ConfigInFolder() : previous(std::filesystem::current_path()) {
        folder.write("config/lang/Italiano", "#Cards# #Carte#\n");
        folder.write("config/lang/English", "#Cards# #Cards#\n");
        std::filesystem::current_path(folder.path);
    }
    // The destructor body runs before folder is destroyed, so the process leaves the temporary
    // folder before it is deleted.
    ~ConfigInFolder() override { std::filesystem::current_path(previous); }

    // Runs init on a settings file of the given content, quietly.
    bool initWith(Config& config, const std::string& settings) {
        folder.write("config.cfg", settings);
        // init prints its diagnostics to standard output. They are captured and discarded to keep
        // the run quiet, and nothing checks them here.
        testing::internal::CaptureStdout();
        bool done = config.init(folder.file("config.cfg"));
        testing::internal::GetCapturedStdout();
        return done;
    }

    TempFolder folder;
    std::filesystem::path previous;
};

} // namespace

TEST_F(ConfigInFolder, InitLoadsSettingsAndTheLanguageTheyName) {
    Config config;
    ASSERT_TRUE(initWith(config, "#CardsType# #4#\n#lang# #Italiano#\n#name# #user#\n"));
    EXPECT_EQ(config.getFileName(), folder.file("config.cfg"));
    EXPECT_EQ(config.getConfig().getInt("CardsType"), 4);
    EXPECT_EQ(config.getLangFile().get("Cards"), "Carte");
    // Config is usable as a LangInWindows, and that view points at the same language table Config
    // loaded, compared by address.
    EXPECT_EQ(static_cast<const LangInWindows&>(config).getLangFile(), &config.getLangFile());
}

TEST_F(ConfigInFolder, InitFailsWithoutSettingsOrLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"no lang key", "#name# #user#\n"},
        {"empty lang", "#lang# #  #\n"},
        {"unknown language", "#lang# #Klingon#\n"},
        {"lang naming a folder", "#lang# #..#\n"},
    };
    for (auto [what, settings] : cases) {
        Config config;
        EXPECT_FALSE(initWith(config, settings)) << what;
        // Even when init fails, the settings file name it was given is kept.
        EXPECT_EQ(config.getFileName(), folder.file("config.cfg")) << what;
    }
    Config config;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(config.init(folder.file("missing.cfg")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(config.getFileName(), folder.file("missing.cfg"));
}

// loadLanguage alone fills the language table and neither reads nor creates the settings file, so
// the configuration table stays empty.
TEST_F(ConfigInFolder, FirstStartLoadsEnglishWithoutSettings) {
    Config config;
    config.setFileName(folder.file("config.cfg"));
    ASSERT_TRUE(config.loadLanguage("English"));
    EXPECT_EQ(config.getLangFile().get("Cards"), "Cards");
    EXPECT_TRUE(config.getConfig().pairs().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("config.cfg")));
}

TEST(Config, ProcessWideTablesFollowTheCurrentConfig) {
    Config config;
    config.getConfig().set("name", "user");
    config.getLangFile().set("Cards", "Carte");
    // Before any Config is made current, the process-wide table gives empty text for an unset key.
    EXPECT_EQ(getConfig().get("name"), "");

    setCurrentConfig(&config);
    EXPECT_EQ(&getConfig(), &config.getConfig());
    EXPECT_EQ(&getLangFile(), &config.getLangFile());
    EXPECT_EQ(getLangFile().get("Cards"), "Carte");

    // Passing nullptr goes back to the empty fallback before config goes out of scope. This keeps
    // the process-wide accessors from pointing into a destroyed object.
    setCurrentConfig(nullptr);
    EXPECT_EQ(getLangFile().get("Cards"), "");
}
