/*
 * Finds and prepares the per-user folder for the program's files from environment variables,
 * treating a variable that is set but empty like an unset one.
 */
#include "support/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::optional<std::filesystem::path> userConfigFolder() {
    // APPDATA is checked before the XDG variable, so it wins where both are set.
    if (const char* appData = nonEmptyVariable("APPDATA")) {
        return std::filesystem::path(appData);
    }
    if (const char* xdg = nonEmptyVariable("XDG_CONFIG_HOME")) {
        return std::filesystem::path(xdg);
    }
    if (const char* home = nonEmptyVariable("HOME")) {
        return std::filesystem::path(home) / ".config";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> programDataFolder() {
    std::optional<std::filesystem::path> folder = userConfigFolder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / "Quenzar" / "Brivola";
}

std::string prepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    // Creating files inside needs both write and search permission. create_directories reports no
    // error for a folder that already exists, so this check is what catches an unwritable one.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}
