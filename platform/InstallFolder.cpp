/*
 * Finds the data folder by trying three candidates in order: the executable's folder,
 * share/brivola beside its parent, then the configured data folder. The first candidate containing
 * config/lang is taken and can be made the current directory.
 */
#include "platform/InstallFolder.h"

#include "BuildConfig.h"

std::vector<std::filesystem::path>
installFolderCandidates(const std::filesystem::path& executable) {
    const std::filesystem::path bin = executable.parent_path();
    return {bin, bin.parent_path() / "share" / "brivola", std::filesystem::path(build::dataFolder)};
}

std::optional<std::filesystem::path> findInstallFolder(const std::filesystem::path& executable) {
    for (const std::filesystem::path& folder : installFolderCandidates(executable)) {
        std::error_code error;
        // An empty candidate is skipped. An error from is_directory counts as "not a folder", so
        // an unreadable candidate is passed over instead of throwing.
        if (!folder.empty() && std::filesystem::is_directory(folder / "config" / "lang", error)) {
            return folder;
        }
    }
    return std::nullopt;
}

bool enterInstallFolder(const std::filesystem::path& executable) {
    std::optional<std::filesystem::path> folder = findInstallFolder(executable);
    if (!folder) {
        return false;
    }
    std::error_code error;
    std::filesystem::current_path(*folder, error);
    return !error;
}
