/*
 * Exercises the single LogFile instance: how getInstance picks the file, how entries are written
 * in HTML or plain text, how the entry prefix names the calling method and line, and what happens
 * when the file or folder cannot be used. The fixture resets the instance before and after each
 * test and works in a fresh TempFolder, so every test starts its own run. Tests that use the LOG_
 * macros check what they produced by reading the file on disk.
 */
#include "support/LogFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh folder and a fresh log, as a new run would.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override { LogFile::resetInstance(); }
    // TearDown runs before the members are destroyed, so permissions are restored before
    // TempFolder removes the folder.
    void TearDown() override {
        LogFile::resetInstance();
        // An unwritable folder must be writable again to be removed.
        fs::permissions(folder, fs::perms::owner_all);
    }

    TempFolder temp;
    // Initialised after temp, following declaration order, so temp.path already holds the fresh
    // folder.
    fs::path folder = temp.path;
    // A base path without an extension; getInstance appends .html or .log to it.
    std::string base = temp.file("Brivola");
};

} // namespace

namespace logprobe {
// A static member returning a pointer to const, so the test sees how the building compiler spells
// such a signature in __PRETTY_FUNCTION__ and whether methodName still reduces it to the qualified
// name; the returned pointer is unused.
struct Probe {
    static const int* pointer(std::string& method) {
        method = LogFile::methodName(__PRETTY_FUNCTION__);
        return nullptr;
    }
};
} // namespace logprobe

TEST_F(LogFileTest, HtmlEntriesAreColouredByLevel) {
    LogFile* log = LogFile::getInstance(base, true);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->getPath(), base + ".html");
    EXPECT_TRUE(log->write("plain", LogFile::LOG_INFO));
    EXPECT_TRUE(log->write("careful", LogFile::LOG_WARNING));
    EXPECT_TRUE(log->write("broken", LogFile::LOG_ERROR));
    // Each entry is one line: a font tag whose colour follows the level (black for info, green for
    // warning, red for error), a blank, the text, then <br>.
    EXPECT_EQ(readFile(base + ".html"), "<font color=\"black\"> plain</font><br>\n"
                                        "<font color=\"green\"> careful</font><br>\n"
                                        "<font color=\"red\"> broken</font><br>\n");
}

TEST_F(LogFileTest, HtmlFormEscapesMarkupTextFormKeepsIt) {
    LogFile* log = LogFile::getInstance(base, true);
    ASSERT_NE(log, nullptr);
    log->write("<script>a & b</script>", LogFile::LOG_ERROR);
    EXPECT_EQ(readFile(base + ".html"),
              "<font color=\"red\"> &lt;script&gt;a &amp; b&lt;/script&gt;</font><br>\n");

    // A reset lets the same base path be opened again in text form, which writes to .log with the
    // level name in front and no escaping.
    LogFile::resetInstance();
    log = LogFile::getInstance(base, false);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->getPath(), base + ".log");
    log->write("<b> & </b>", LogFile::LOG_ERROR);
    log->write("note", LogFile::LOG_INFO);
    log->write("odd", LogFile::LOG_WARNING);
    EXPECT_EQ(readFile(base + ".log"), "LOG_ERROR: <b> & </b>\nLOG_INFO: note\nLOG_WARNING: odd\n");
}

TEST_F(LogFileTest, OneInstanceForTheRunAndANewRunStartsEmpty) {
    LogFile* log = LogFile::getInstance(base, true);
    ASSERT_NE(log, nullptr);
    // While an instance exists, a request with another path returns that same instance and creates
    // no file for the other path.
    EXPECT_EQ(LogFile::getInstance((folder / "log").string(), true), log);
    LOG_ERROR("first run");
    EXPECT_FALSE(fs::exists(folder / "log.html"));
    EXPECT_NE(readFile(base + ".html").find("first run"), std::string::npos);

    // After a reset the same file is started anew, so the first run's entry is gone.
    LogFile::resetInstance();
    ASSERT_NE(LogFile::getInstance(base, true), nullptr);
    LOG_WARNING("second run");
    std::string text = readFile(base + ".html");
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(LogFileTest, EntryTextNamesMethodAndLine) {
    ASSERT_NE(LogFile::getInstance(base, true), nullptr);
    // The macro sits on the next line, and the entry must carry the line it is written on.
    unsigned line = __LINE__ + 1;
    LOG_ERROR("grafics->init failed");
    const std::string date(LogFile::buildDate());
    // The method part is the gtest-generated test class followed by TestBody, and the arrow in the
    // message appears escaped in the HTML file.
    std::string expected =
        date + "::LogFileTest_EntryTextNamesMethodAndLine_Test::TestBody::" + std::to_string(line) +
        ":    grafics-&gt;init failed";
    EXPECT_EQ(readFile(base + ".html"), "<font color=\"red\"> " + expected + "</font><br>\n");

    // entryText builds the same prefix directly: build date, method and line, the first two each
    // followed by ::, and the line by a colon and four blanks before the message.
    EXPECT_EQ(LogFile::entryText("MainGame::init", 12, "x"), date + "::MainGame::init::12:    x");
}

TEST(LogFile, BuildDateIsTheCompilersDate) {
    // "Mmm dd yyyy", the day space-padded, as the compiler writes it.
    static const std::regex form("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                 "[ 1-3][0-9] [0-9]{4}");
    // regex_match needs the whole string to fit the form, so any extra text also fails.
    EXPECT_TRUE(std::regex_match(std::string(LogFile::buildDate()), form)) << LogFile::buildDate();
}

TEST(LogFile, MethodNameFromEitherCompilersSignature) {
    // Signatures as g++ and clang write them.
    const std::pair<const char*, const char*> cases[] = {
        {"bool engine::BrivolaEngine::setPlayer(int, const std::string&)",
         "engine::BrivolaEngine::setPlayer"},
        {"std::vector<int, std::allocator<int> > a::b(int)", "a::b"},
        {"MainGame::MainGame()", "MainGame::MainGame"},
        {"const engine::Card* engine::Types::contains(const CardVector&, const Card&)",
         "engine::Types::contains"},
        {"const engine::Card *engine::Types::contains(const CardVector &, const Card &)",
         "engine::Types::contains"},
        {"std::string &Config::value(const std::string &)", "Config::value"},
        {"static std::function<void (int)> a::b()", "a::b"},
        {"static std::function<void(int)> a::b()", "a::b"},
        {"void (anonymous namespace)::writeAll(int)", "(anonymous namespace)::writeAll"},
        {"void {anonymous}::writeAll(int)", "{anonymous}::writeAll"},
        {"bool a::Key::operator<(const a::Key &) const", "a::Key::operator<"},
        {"void a::Key::operator()(int)", "a::Key::operator()"},
        {"a::Key::operator bool() const", "a::Key::operator bool"},
        {"a::B::run()::<lambda(int)>", "a::B::run"},
        {"auto a::B::run()::(anonymous class)::operator()(int) const", "a::B::run"},
        {"T a::parse(T) [with T = int]", "a::parse"},
    };
    // The cases cover return types with spaces, templates and parentheses, both placements of *
    // and &, both spellings of the anonymous namespace (kept as given), operators including () and
    // conversions, lambdas (reduced to their enclosing method) and template suffixes.
    for (const auto& [signature, method] : cases) {
        EXPECT_EQ(LogFile::methodName(signature), method) << signature;
    }
    // And the signature of the compiler that built this test.
    std::string probed;
    logprobe::Probe::pointer(probed);
    EXPECT_EQ(probed, "logprobe::Probe::pointer");
}

TEST_F(LogFileTest, DeletedFileIsNotRecreated) {
    ASSERT_NE(LogFile::getInstance(base, true), nullptr);
    fs::remove(base + ".html");
    // Once the file has been deleted, write reports failure instead of creating the file again.
    EXPECT_FALSE(LogFile::getInstance(base, true)->write("lost", LogFile::LOG_ERROR));
    EXPECT_FALSE(fs::exists(base + ".html"));
}

TEST_F(LogFileTest, UnwritableFolderGivesNoInstance) {
    // root ignores permission bits, so a read-only folder cannot be set up there; a path inside a
    // folder that does not exist must fail just the same.
    if (::geteuid() == 0) {
        // root writes anywhere: a folder that does not exist stands in.
        base = (folder / "missing" / "Brivola").string();
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(LogFile::getInstance(base, true), nullptr);
    fs::permissions(folder, fs::perms::owner_all);
    base = (folder / "Brivola").string();
    // With the folder writable again and the instance reset, a fresh request succeeds, so a failed
    // request leaves nothing behind.
    LogFile::resetInstance();
    EXPECT_NE(LogFile::getInstance(base, true), nullptr) << "a later request tries again";
}
