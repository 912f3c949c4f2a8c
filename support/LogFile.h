#pragma once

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

    // The date this library was compiled ("Dec 17 2026"), which opens every
    // entry. Taken from one translation unit, so every entry carries the same
    // date even where the objects were compiled on different days.
    static std::string_view buildDate();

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

// Entries under the method that writes them, at the line of the call:
//   LOG_ERROR("invalid id");  LOG_WARNING(text);  LOG_INFO(text);
//   LOG_ERROR_AS("getAddressFromSite", text);  // when the name must read differently
// Without a log yet they open one under the base name "log" (HTML form) in the
// current directory, as an early failure at start-up does. (Macros, because
// the qualified method name comes from __PRETTY_FUNCTION__.)
#define LOG_ERROR(message) ::logEntry(LogFile::LOG_ERROR, __PRETTY_FUNCTION__, __LINE__, (message))
#define LOG_WARNING(message)                                                                       \
    ::logEntry(LogFile::LOG_WARNING, __PRETTY_FUNCTION__, __LINE__, (message))
#define LOG_INFO(message) ::logEntry(LogFile::LOG_INFO, __PRETTY_FUNCTION__, __LINE__, (message))
#define LOG_ERROR_AS(method, message)                                                              \
    ::logEntryAs(LogFile::LOG_ERROR, (method), __LINE__, (message))

// Writes "<build date>::<method of signature>::<line>:    <message>".
void logEntry(int level, std::string_view signature, unsigned line, std::string_view message);
void logEntryAs(int level, std::string_view method, unsigned line, std::string_view message);
