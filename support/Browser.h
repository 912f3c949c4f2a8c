#pragma once

#include <string>
#include <string_view>

// The program named by a browser's command line: the text between a leading
// double quote and the next one (empty without a closing quote), otherwise
// the text up to the first blank, or the whole line when it has none.
std::string browserFromCommand(std::string_view command);

// The command line of the desktop's default handler for web addresses.
std::string defaultBrowserCommand();

// Starts program with one argument, without a shell and without waiting for
// it to end; the program is looked up on PATH. True when it was started.
bool startProgram(const std::string& program, const std::string& argument);
