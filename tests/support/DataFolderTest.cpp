/*
 * Checks where per-user settings live. userConfigFolder takes APPDATA, then XDG_CONFIG_HOME, then
 * HOME with .config appended, treats an empty value like an unset one, and gives nullopt when none
 * is usable. programDataFolder places the program's folder two levels below that one.
 * prepareFolder creates a folder path and reports failure as text, which is empty on success. An
 * Environment guard saves the three variables and puts them back when each test ends.
 */
#include "support/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets the three variables for one case and puts the old values back.
class Environment {
public:
    // Records each variable's value, or nullopt when it is unset, in the same order as names, so
    // the destructor can pair them by index.
    Environment() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // A variable that was absent before is unset again rather than set to empty: the environment
    // tells the two apart even though userConfigFolder does not.
    ~Environment() {
        for (size_t i = 0; i < std::size(names); ++i) {
            set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
        }
    }
    // A null value unsets the variable. The last setenv argument, 1, overwrites any existing
    // value.
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    static constexpr const char* names[] = {"APPDATA", "XDG_CONFIG_HOME", "HOME"};

private:
    std::vector<std::optional<std::string>> saved;
};

} // namespace

TEST(DataFolder, AppDataThenXdgThenHome) {
    struct Case {
        const char* appData;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    // For example, an empty APPDATA with XDG_CONFIG_HOME set to /x gives /x, because empty counts
    // as unset. With all three empty there is no folder.
    const Case cases[] = {
        {"/a", "/x", "/h", "/a"},
        {nullptr, "/x", "/h", "/x"},
        {"", "/x", "/h", "/x"},
        {nullptr, nullptr, "/h", "/h/.config"},
        {nullptr, "", "/h", "/h/.config"},
        {nullptr, nullptr, nullptr, std::nullopt},
        {"", "", "", std::nullopt},
    };
    Environment environment;
    for (const Case& c : cases) {
        Environment::set("APPDATA", c.appData);
        Environment::set("XDG_CONFIG_HOME", c.xdg);
        Environment::set("HOME", c.home);
        EXPECT_EQ(userConfigFolder(), c.folder) << (c.appData ? c.appData : "(unset)");
    }
}

TEST(DataFolder, ProgramFolderLiesBelowTheConfigurationFolder) {
    Environment environment;
    Environment::set("APPDATA", "/a");
    EXPECT_EQ(programDataFolder(), std::filesystem::path("/a/Quenzar/Brivola"));
    Environment::set("APPDATA", nullptr);
    Environment::set("XDG_CONFIG_HOME", nullptr);
    Environment::set("HOME", nullptr);
    EXPECT_EQ(programDataFolder(), std::nullopt);
}

TEST(DataFolder, PreparedFolderIsCreatedOrTheReasonGiven) {
    TempFolder folder;
    EXPECT_EQ(prepareFolder(folder.path / "Quenzar/Brivola"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path / "Quenzar/Brivola"));
    EXPECT_EQ(prepareFolder(folder.path / "Quenzar/Brivola"), "") << "an existing folder is fine";

    // A file where a folder should be: no user, not even root, can write there.
    folder.write("taken", "x");
    // A regular file inside the path makes creation fail, and the reason comes back as the
    // system's error text instead of an empty string.
    EXPECT_EQ(prepareFolder(folder.path / "taken/Brivola"), "Not a directory");
}
