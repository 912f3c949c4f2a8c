#pragma once

#include <filesystem>
#include <optional>

// The user's configuration folder: $APPDATA when set, else $XDG_CONFIG_HOME,
// else $HOME/.config; none when none of them is set (an empty variable counts
// as unset). Settings, the log and the update check's date live below it.
std::optional<std::filesystem::path> userConfigFolder();
