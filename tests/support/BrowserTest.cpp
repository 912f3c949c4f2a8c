/*
 * Checks how a browser command line is cut down to the program it names, whether quoted or bare.
 * Also checks that startProgram runs a program directly, so shell syntax in the program name or
 * the argument is not interpreted.
 */
#include "support/Browser.h"

#include <gtest/gtest.h>

TEST(Browser, ProgramFromCommandLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"/opt/My Browser/browser\" -osint -url \"%1\"", "/opt/My Browser/browser"},
        {"\"/opt/browser\"", "/opt/browser"},
        {"\"unclosed quote", ""},
        {"\"\" x", ""},
        {"browser %1", "browser"},
        {"browser", "browser"},
        {"", ""},
        {" leading", ""},
    };
    // A leading quote takes the text up to its closing quote, and an unclosed or empty quote gives
    // nothing. Otherwise the first blank ends the program, so a leading blank gives empty.
    for (auto [command, program] : cases) {
        EXPECT_EQ(browserFromCommand(command), program) << command;
    }
    EXPECT_EQ(browserFromCommand(defaultBrowserCommand()), "xdg-open");
}

TEST(Browser, StartsProgramsWithoutAShell) {
    EXPECT_TRUE(startProgram("true", "http://example.org/a b;c"));
    EXPECT_FALSE(startProgram("/no/such/program", "x"));
    EXPECT_FALSE(startProgram("", "x"));
    // A shell would run this; exec looks for a program of that whole name.
    EXPECT_FALSE(startProgram("true; true", "x"));
}
