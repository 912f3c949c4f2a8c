#pragma once

#include <source_location>
#include <string>
#include <string_view>

// The program's one log file, emptied when it is created so it holds only the
// current run. Entries are single lines, coloured by level in the HTML form.
// The file is opened and closed for every entry so nothing written is lost
// when the program dies; a deleted file is not recreated.
class LogFile {
public:
    enum Level { LOG_INFO = 0, LOG_WARNING = 1, LOG_ERROR = 2 };

    // The one instance, created by the first call with that call's base name
    // and form (".html" or ".log" is appended); null if the file cannot be
    // created, in which case a later call tries again.
    static LogFile* getInstance(const std::string& baseName, bool html);

    // Appends one entry; false if the file cannot be reopened.
    bool write(const std::string& text, int level);

    const std::string& getPath() const { return path; }

    // Drops the instance so that the next getInstance starts a new log, as a
    // new run would. For tests and tools.
    static void resetInstance();

    // "<build date>::<method>::<line>:    <message>"
    static std::string entryText(std::string_view method, unsigned line, std::string_view message);

    // The qualified method name ("engine::BrivolaEngine::setPlayer") out of
    // a compiler's function signature.
    static std::string methodName(std::string_view signature);

    virtual ~LogFile() = default;

private:
    LogFile(std::string path, bool html);

    std::string path;
    bool html;
};

// Write an entry under the method that calls them, at the line of the call.
// Without a log yet they open one under the base name "log" (HTML form) in the
// current directory, as an early failure at start-up does.
void logError(std::string_view message,
              std::source_location where = std::source_location::current());
void logWarning(std::string_view message,
                std::source_location where = std::source_location::current());
void logInfo(std::string_view message,
             std::source_location where = std::source_location::current());
// For an entry whose method name must read differently from the C++ one.
void logErrorAs(std::string_view method, std::string_view message,
                std::source_location where = std::source_location::current());
