#include "support/FileConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const std::string& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

FileConfig oneName() {
    FileConfig table;
    table.set("name", "Marta");
    return table;
}

} // namespace

// Saving replaces the file's content, not its mode.
TEST(FileConfigMode, SavingKeepsTheFilesMode) {
    TempFolder folder;
    const std::string file = folder.file("config.cfg");
    for (mode_t mode : {0644, 0640, 0664, 0600}) {
        folder.write("config.cfg", "#name# #Giacomo#\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(oneName().save(file));
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(folder.read("config.cfg"), "#name# #Marta#\n");
    }
}

// A settings file the user made read-only cannot be written: false, and the file stays as it
// was, content and mode, with nothing left beside it.
TEST(FileConfigMode, AReadOnlyFileGivesFalseAndStaysUntouched) {
    TempFolder folder;
    const std::string file = folder.file("config.cfg");
    folder.write("config.cfg", "#name# #Giacomo#\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(oneName().save(file));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR:FileConfig::save::69: Error opening file: " + file + "\n");
    EXPECT_EQ(folder.read("config.cfg"), "#name# #Giacomo#\n");
    EXPECT_EQ(modeOf(file), 0444U);
    EXPECT_EQ(folder.entryCount(), 1U);
}
