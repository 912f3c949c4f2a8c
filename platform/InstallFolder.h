#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The folder that holds the program's data (config/lang, config/Quenzar,
// help): beside the executable in a build tree, <prefix>/share/brivola beside
// an installed bin/, or the data folder the build was configured to install
// to. The program makes it its current directory, so it runs from anywhere.
std::vector<std::filesystem::path> installFolderCandidates(const std::filesystem::path& executable);
std::optional<std::filesystem::path> findInstallFolder(const std::filesystem::path& executable);
// Finds the folder and makes it the current directory; false when none holds
// the language files (the current directory then stays).
bool enterInstallFolder(const std::filesystem::path& executable);
