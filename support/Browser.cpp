#include "support/Browser.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the forked child: only async-signal-safe calls from here on.
[[noreturn]] void execOrReport(const std::string& program, const std::string& argument,
                               int reportFd) {
    char* const args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                          nullptr};
    // The browser must not keep the game's connections and files open.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execvp(program.c_str(), args);
    int error = errno;
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

// The intermediate child exits at once, so the program is adopted by init and
// never stays behind as a zombie of ours.
[[noreturn]] void startDetached(const std::string& program, const std::string& argument,
                                int reportFd) {
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
        execOrReport(program, argument, reportFd);
    }
    if (grandchild < 0) {
        int error = errno;
        ssize_t ignored = ::write(reportFd, &error, sizeof error);
        (void)ignored;
    }
    ::_exit(0);
}

} // namespace

std::string browserFromCommand(std::string_view command) {
    if (!command.empty() && command.front() == '"') {
        size_t close = command.find('"', 1);
        return close == std::string_view::npos ? std::string()
                                               : std::string(command.substr(1, close - 1));
    }
    return std::string(command.substr(0, command.find(' ')));
}

std::string defaultBrowserCommand() {
    return "xdg-open";
}

bool startProgram(const std::string& program, const std::string& argument) {
    if (program.empty()) {
        return false;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        startDetached(program, argument, report[1]);
    }
    ::close(report[1]);
    bool started = false;
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t got;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        // The pipe closes without a word when the exec succeeded.
        started = got == 0;
    }
    ::close(report[0]);
    return started;
}
