/*
 * Checks the language files shipped under the source tree's config folder against the key lists
 * from langkey. Each test lists a folder's files and loads each one with FileConfig while
 * capturing standard output, so any message printed during loading fails the test. It then
 * compares the keys and texts with the English file or with the keys themselves. The checks cover
 * four things: every language has exactly the listed keys with non-empty texts; English texts
 * equal their keys except for the symbolic and reworded ones; placeholders and outer blanks
 * survive translation; and menu access letters stay unique within each menu.
 */
#include "support/LangKeys.h"

#include "support/FileConfig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests read the files in the source tree named by BRIVOLA_SOURCE_DIR, a macro this file
// expects the build to define.
const std::filesystem::path shipped = std::filesystem::path(BRIVOLA_SOURCE_DIR) / "config";

// Returns the file names of the folder, one per language, as a set so that two listings compare
// equal whatever order the directory yields them in.
std::set<std::string> languagesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shipped / folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

bool startsWithBlank(const std::string& text) {
    return !text.empty() && text.front() == ' ';
}
bool endsWithBlank(const std::string& text) {
    return !text.empty() && text.back() == ' ';
}

// A file that fails to load, or prints anything while loading, is reported with its folder and
// language, but the table is still returned so the caller's checks go on.
FileConfig loadShipped(const std::string& folder, const std::string& language) {
    FileConfig table;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(table.load((shipped / folder / language).string()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << folder << "/" << language;
    return table;
}

// Each shipped file of folder holds exactly keys, each with a text. With
// sameBlanks, the outer blanks of every text are those of the English text
// (such texts are glued to names and numbers).
void expectComplete(const std::string& folder, std::span<const char* const> keys, bool sameBlanks) {
    std::set<std::string> expected(keys.begin(), keys.end());
    FileConfig english = loadShipped(folder, "English");
    // English itself is among the languages listed, so its own keys and texts are checked too.
    for (const std::string& language : languagesIn(folder)) {
        FileConfig table = loadShipped(folder, language);
        std::set<std::string> found;
        for (const auto& [key, value] : table.pairs()) {
            found.insert(key);
            if (sameBlanks) {
                const std::string& model = english.get(key);
                EXPECT_EQ(startsWithBlank(value), startsWithBlank(model))
                    << language << ": " << key;
                EXPECT_EQ(endsWithBlank(value), endsWithBlank(model)) << language << ": " << key;
            }
        }
        // Comparing whole sets fails on a missing key and on an extra key alike.
        EXPECT_EQ(found, expected) << folder << "/" << language;
        for (const std::string& key : expected) {
            EXPECT_NE(table.get(key), "") << folder << "/" << language << ": " << key;
        }
    }
}

} // namespace

TEST(LangKeys, EveryShippedLanguageHasEveryKey) {
    EXPECT_TRUE(languagesIn("lang").count("English"));
    EXPECT_TRUE(languagesIn("lang").count("Italiano"));
    expectComplete("lang", langkey::languageKeys(), true);
}

TEST(LangKeys, EveryLanguageHasUpdateTexts) {
    // Every language of the game needs an update texts file of the same name in Quenzar.
    EXPECT_EQ(languagesIn("Quenzar"), languagesIn("lang"));
    expectComplete("Quenzar", langkey::updateKeys(), false);
}

TEST(LangKeys, EnglishKeepsItsTextsAndWordsTheSymbolicKeys) {
    FileConfig english = loadShipped("lang", "English");
    std::set<std::string> symbolic(langkey::symbolicKeys().begin(), langkey::symbolicKeys().end());
    std::set<std::string> reworded(langkey::rewordedKeys().begin(), langkey::rewordedKeys().end());
    // Keys are themselves the English wording, so an English text may differ from its key only for
    // symbolic and reworded keys, and for those it must differ.
    for (const char* key : langkey::languageKeys()) {
        if (symbolic.count(key) || reworded.count(key)) {
            EXPECT_NE(english.get(key), key);
        } else {
            EXPECT_EQ(english.get(key), key);
        }
    }
}

// The broken English the first files carried: no text may read like this again.
TEST(LangKeys, EnglishCarriesNoneOfTheOldBrokenPhrases) {
    FileConfig english = loadShipped("lang", "English");
    const char* broken[] = {"to choice", "an other", "you accepts", "is gone out",
                            "conn?",     "ERR:",     "Insert Name", "select name",
                            "Player IA", "OnLine",   "Waits",       "Frenches"};
    for (const auto& [key, value] : english.pairs()) {
        for (const char* phrase : broken) {
            EXPECT_EQ(value.find(phrase), std::string::npos) << key << " reads \"" << value << "\"";
        }
    }
}

// A text with %1, %2 ... keeps every placeholder in every language: a lost one drops a name
// or a number from the message.
TEST(LangKeys, EveryLanguageKeepsThePlaceholders) {
    for (const std::string& language : languagesIn("lang")) {
        FileConfig table = loadShipped("lang", language);
        for (const char* key : langkey::languageKeys()) {
            const std::string k = key;
            for (const char* mark : {"%1", "%2", "%3"}) {
                // The check runs both ways: a translation may neither drop a placeholder its key
                // has nor add one the key lacks, and only %1 to %3 are looked at.
                EXPECT_EQ(k.find(mark) != std::string::npos,
                          table.get(key).find(mark) != std::string::npos)
                    << language << ": " << key << " and " << mark;
            }
        }
    }
}

TEST(LangKeys, MenuAccessKeysAreMarkedAndDistinctInEachMenu) {
    // Each inner list is one menu, and letters need only be distinct within a menu, so the same
    // letter may serve in two different menus.
    const std::vector<std::vector<const char*>> menus = {
        {langkey::menuFile, langkey::menuHelp},
        {langkey::menuNewGame, langkey::menuNewGameOnline, langkey::menuHint, langkey::menuOption,
         langkey::menuExit},
        {langkey::menuGuide, langkey::menuAbout}};
    for (const std::string& language : languagesIn("lang")) {
        FileConfig table = loadShipped("lang", language);
        for (const auto& menu : menus) {
            std::set<char> letters;
            for (const char* key : menu) {
                const std::string& text = table.get(key);
                // Only the first & counts, and the letter after it is lowered before comparing, so
                // &File and &file clash.
                const size_t mark = text.find('&');
                ASSERT_NE(mark, std::string::npos) << language << ": " << key;
                // An & at the very end has no letter after it, and these ASSERTs end the whole
                // test at the first such text.
                ASSERT_LT(mark + 1, text.size()) << language << ": " << key;
                const char letter =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(text[mark + 1])));
                EXPECT_TRUE(letters.insert(letter).second)
                    << language << ": the access key of " << text << " is taken";
            }
        }
    }
}
