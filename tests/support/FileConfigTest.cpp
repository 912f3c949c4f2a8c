/*
 * Pins down FileConfig's text format. load scans for #-delimited tokens taken in pairs as key and
 * value, ignores the bytes between them and stops at a zero byte or an empty value. It records
 * whether it read the whole file. save writes one sorted #key# #value# line per pair and refuses a
 * table the format cannot hold. readNumber parses like atoi but clamps to the int range. Standard
 * output is captured because load and save report their problems there.
 */
#include "support/FileConfig.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

using namespace std::string_literals;
using Pairs = std::map<std::string, std::string>;

namespace {

// One load input, named for failure messages, with the table it must produce.
struct LoadCase {
    const char* what;
    std::string content;
    Pairs expected;
};

// Loads content from a file and returns the table and what was printed.
std::pair<Pairs, std::string> loadText(const TempFolder& folder, const std::string& content) {
    // The same file is rewritten for each case, so every load sees only that case's content.
    folder.write("file", content);
    FileConfig table;
    testing::internal::CaptureStdout();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed load
    // is reported, and the pairs are still returned.
    EXPECT_TRUE(table.load(folder.file("file")));
    return {table.pairs(), testing::internal::GetCapturedStdout()};
}

} // namespace

TEST(FileConfig, LoadsTokensWhateverSurroundsThem) {
    // Tokens pair up in order. In "note #a#x#1#" the text before the first # is skipped, a and 1
    // form the pair, and the x between them is ignored. A zero byte ends the token or the whole
    // read, and a later duplicate key replaces the earlier one.
    const LoadCase cases[] = {
        {"two lines", "#a# #1#\n#b# #2#\n", {{"a", "1"}, {"b", "2"}}},
        {"spaces inside a token", "#a# #one two#\n", {{"a", "one two"}}},
        {"bytes outside tokens", "note #a#x#1#", {{"a", "1"}}},
        {"CR LF outside tokens", "#a# #1#\r\n", {{"a", "1"}}},
        {"CR inside a token", "#a# #1\r#\n", {{"a", "1\r"}}},
        {"no # at all", "just a comment\n", {}},
        {"empty file", "", {}},
        {"later duplicate wins", "#a# #1#\n#a# #2#\n", {{"a", "2"}}},
        {"byte 255 kept", "#a# #x\xffy#\n", {{"a", "x\xffy"}}},
        {"zero byte ends the token",
         "#a# #1\0"
         "2#"s,
         {{"a", "1"}}},
        {"zero byte between tokens ends the file", "#a# #1# \0#b# #2#"s, {{"a", "1"}}},
        {"keys sort bytewise", "#b# #1# #B# #2# #a# #3#", {{"B", "2"}, {"a", "3"}, {"b", "1"}}},
    };
    TempFolder folder;
    for (const LoadCase& c : cases) {
        auto [pairs, printed] = loadText(folder, c.content);
        EXPECT_EQ(pairs, c.expected) << c.what;
        EXPECT_EQ(printed, "") << c.what;
    }
}

TEST(FileConfig, EmptyValueStopsReadingWithWarning) {
    TempFolder folder;
    // z is read, then the empty value of a stops the load: a is dropped, b is never reached, and
    // one warning names a. load still returns true.
    auto [pairs, printed] = loadText(folder, "#z# #0#\n#a# ##\n#b# #2#\n");
    EXPECT_EQ(pairs, (Pairs{{"z", "0"}}));
    EXPECT_EQ(printed, "WARNING:FileConfig::load::49: Error parsing " + folder.file("file") +
                           ", ignoring the name a\n");
}

TEST(FileConfig, UnreadableFileFailsAndEmptiesTable) {
    TempFolder folder;
    // Both a missing file and a folder fail to read, and the table also loses the pair set before
    // load, so no stale entry survives the failure.
    for (const std::string& name : {folder.file("missing"), folder.path.string()}) {
        FileConfig table;
        table.set("kept", "no");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(table.load(name)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ERROR:FileConfig::load::36: Error reading file: " + name + "\n");
        EXPECT_TRUE(table.pairs().empty()) << name;
    }
}

TEST(FileConfig, SaveWritesSortedLinesThatLoadBack) {
    TempFolder folder;
    const std::string content = "#a# #1#\n#b# #2#\n";
    // Junk between tokens and a repeated pair collapse to two pairs, which are written back
    // sorted, one line each.
    folder.write("in", "#b# #2# junk #a# #1# #a# #1#");
    FileConfig table;
    ASSERT_TRUE(table.load(folder.file("in")));
    ASSERT_TRUE(table.save(folder.file("out")));
    EXPECT_EQ(folder.read("out"), content);

    FileConfig empty;
    // An empty table overwrites the old file with an empty one. The two entries counted are in and
    // out, so save left no temporary file beside its target.
    ASSERT_TRUE(empty.save(folder.file("out")));
    EXPECT_EQ(folder.read("out"), "");
    EXPECT_EQ(folder.entryCount(), 2u) << "no temporary file may stay behind";
}

TEST(FileConfig, FailedSaveLeavesNothingBehind) {
    TempFolder folder;
    FileConfig table;
    table.set("a", "1");
    const std::string name = folder.file("no-such-folder/config.cfg");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(table.save(name));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR:FileConfig::save::69: Error opening file: " + name + "\n");
    // Opening fails because the folder does not exist. The error names the target path, and
    // nothing is created in the temporary folder.
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST(FileConfig, SaveRefusesATableTheFileCannotHold) {
    TempFolder folder;
    folder.write("config.cfg", "#name# #Ann#\n");
    // Each case makes save fail with a message: a # in a key or value, an empty key, a zero byte,
    // or an empty value. The first case shows that one bad pair rejects the whole table even
    // beside a valid one. The file on disk keeps its old content.
    const Pairs unstorable[] = {{{"name", "Bob#1"}, {"zone", "z"}},
                                {{"na#me", "Bob"}},
                                {{"", "Bob"}},
                                {{"name", "Bo\0b"s}},
                                {{"lang", ""}, {"name", "Bob"}}};
    for (const Pairs& pairs : unstorable) {
        FileConfig table;
        for (const auto& [key, value] : pairs) {
            table.set(key, value);
        }
        testing::internal::CaptureStdout();
        EXPECT_FALSE(table.save(folder.file("config.cfg"))) << pairs.begin()->second;
        EXPECT_NE(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(folder.read("config.cfg"), "#name# #Ann#\n") << "the old file stays";
    }
    // canHold accepts blanks, punctuation and newlines but rejects the # delimiter.
    EXPECT_TRUE(FileConfig::canHold("Bob 1 ,;:\n"));
    EXPECT_FALSE(FileConfig::canHold("#"));
}

TEST(FileConfig, ReadWholeOnlyWhenEveryPairIsClosed) {
    // readWhole is true when load reached the end with every token closed. An open token, a lone
    // #, an empty key or value, or a zero byte makes it false, while trailing words after the last
    // pair do not.
    const std::pair<std::string, bool> cases[] = {
        {"#a# #1#\n#b# #2#\n", true}, {"", true},
        {"a comment only\n", true},   {"#a# #1#\r\n trailing words\n", true},
        {"#a# #1#\n#b# #2", false},   {"#a# #1#\n#b# #", false},
        {"#a# #1#\n#b", false},       {"#a# #1#\n#", false},
        {"#a# ##\n#b# #2#\n", false}, {"## #1#\n", false},
        {"#a# #1\0#"s, false},        {"#a# #1# \0 #b# #2#"s, false},
    };
    TempFolder folder;
    for (const auto& [content, whole] : cases) {
        folder.write("file", content);
        FileConfig table;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(table.load(folder.file("file")));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(table.readWhole(), whole) << content;
    }
    FileConfig missing;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.load(folder.file("missing")));
    testing::internal::GetCapturedStdout();
    // A failed load also leaves readWhole false.
    EXPECT_FALSE(missing.readWhole());
}

TEST(FileConfig, EverySavedTableReadsBackTheSame) {
    // Blanks at the ends of a value, CR LF, tab and byte 255 all survive a save and load
    // unchanged, and the saved file reads whole.
    const Pairs tables[] = {
        {},
        {{"a", "1"}},
        {{"name", " spaced "}, {"lang", "Italiano"}, {"x", "\r\n\t\xff"}},
        {{"Z", "upper"}, {"a", "lower"}, {"key with blanks", "value with blanks"}},
    };
    TempFolder folder;
    for (const Pairs& pairs : tables) {
        FileConfig table;
        for (const auto& [key, value] : pairs) {
            table.set(key, value);
        }
        ASSERT_TRUE(table.save(folder.file("config.cfg")));
        FileConfig back;
        ASSERT_TRUE(back.load(folder.file("config.cfg")));
        EXPECT_EQ(back.pairs(), pairs);
        EXPECT_TRUE(back.readWhole());
    }
}

TEST(FileConfig, GetOfAbsentKeyIsEmptyAndAddsNothing) {
    FileConfig table;
    table.set("a", "1");
    table.set("a", "2");
    // get on an absent key returns empty text without inserting it. set on an existing key
    // replaces its value, so one pair remains.
    EXPECT_EQ(table.get("b"), "");
    EXPECT_EQ(table.get("a"), "2");
    EXPECT_EQ(table.pairs().size(), 1u);
}

TEST(FileConfig, NumbersReadLikeAtoi) {
    // Leading blanks and a sign are accepted, parsing stops at the first non-digit, and no digits
    // gives 0. Values beyond int clamp to INT_MAX or INT_MIN, while "-2147483648" is exactly
    // INT_MIN and not an overflow.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"5", 5},
        {"  -7x", -7},
        {"+3", 3},
        {"abc", 0},
        {"1 2", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (auto [text, number] : cases) {
        EXPECT_EQ(readNumber(text), number) << text;
    }
}
