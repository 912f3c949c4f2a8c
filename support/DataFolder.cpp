#include "support/DataFolder.h"

#include <cstdlib>

namespace {

const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::optional<std::filesystem::path> userConfigFolder() {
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
