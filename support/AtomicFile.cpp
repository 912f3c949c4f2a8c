/*
 * Replaces a file by writing a temporary sibling and renaming it over the target, with writeAll
 * taking care of short and interrupted writes.
 */
#include "support/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A write may take only part of the bytes, or be interrupted by a signal before writing any; both
// cases are retried until everything is written or another error occurs.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& fileName, std::string_view bytes) {
    // A file that is there keeps its mode; one that cannot be written (read-only, even to the
    // superuser) is left as it is.
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    if (exists && ((existing.st_mode & 0222) == 0 || ::access(fileName.c_str(), W_OK) != 0)) {
        return false;
    }
    // mkstemp replaces the six X's and creates the file with owner-only access, so an existing
    // file's mode has to be copied onto it with fchmod before the rename.
    std::string pattern = fileName + ".XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return false;
    }
    bool written = (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
                   writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The descriptor is closed even after a failed write so it does not leak, and a failed close
    // also counts as a failed write.
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(tempName.data(), fileName.c_str()) != 0) {
        ::unlink(tempName.data());
        return false;
    }
    return true;
}
