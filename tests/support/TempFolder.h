/*
 * Gives a test its own folder under the system temp directory, made by mkdtemp and removed with
 * all its contents when the object is destroyed, with helpers to build paths, write and read files
 * in it, and count its entries.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivola-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place; if it fails, path is left empty.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Not copyable, so no two objects remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    void write(const std::string& name, std::string_view bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        // Missing parent folders are made first, and the temporary stream closes at the end of the
        // statement, so the bytes are on disk when write returns.
        std::ofstream(path / name, std::ios::binary).write(bytes.data(), bytes.size());
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    size_t entryCount() const {
        size_t count = 0;
        // Counts only direct entries, not those inside subfolders.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) {
            ++count;
        }
        return count;
    }

    std::filesystem::path path;
};
