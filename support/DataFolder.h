#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The user's configuration folder: $APPDATA when set, else $XDG_CONFIG_HOME,
// else $HOME/.config; none when none of them is set (an empty variable counts
// as unset).
std::optional<std::filesystem::path> userConfigFolder();

// The program's own folder below it, "Quenzar/Brivola": the settings, the
// window's place, the log and the update check's date all live there.
std::optional<std::filesystem::path> programDataFolder();

// Creates folder with its parents when missing. Empty when the program can
// write there, else why it cannot (the system's words).
std::string prepareFolder(const std::filesystem::path& folder);
