#include "support/LogFile.h"

#include <OpenThreads/Mutex>
#include <OpenThreads/ScopedLock>

#include <cstdio>

namespace {

using Lock = OpenThreads::ScopedLock<OpenThreads::Mutex>;

// Re-entrant so that creating the instance can run under the same lock.
// Never destroyed, so that objects destroyed at exit can still write.
OpenThreads::Mutex& logMutex() {
    static auto* mutex = new OpenThreads::Mutex(OpenThreads::Mutex::MUTEX_RECURSIVE);
    return *mutex;
}

LogFile* instance = nullptr;

// How each level is written: its colour in the HTML form, its name in the
// text form. An unknown level is written as information.
struct LevelStyle {
    const char* colour;
    const char* name;
};

LevelStyle levelStyle(int level) {
    static constexpr LevelStyle styles[] = {
        {"black", "LOG_INFO"}, {"green", "LOG_WARNING"}, {"red", "LOG_ERROR"}};
    return level >= 0 && level <= LogFile::LOG_ERROR ? styles[level] : styles[0];
}

// Entry texts may carry words that came from a game server: in the HTML form
// they are escaped so that they cannot add markup to a page the user opens.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void writeEntry(int level, std::string_view method, unsigned line, std::string_view message) {
    if (LogFile* log = LogFile::getInstance("log", true)) {
        log->write(LogFile::entryText(method, line, message), level);
    }
}

} // namespace

LogFile::LogFile(std::string path, bool html) : path(std::move(path)), html(html) {}

LogFile* LogFile::getInstance(const std::string& baseName, bool html) {
    Lock lock(logMutex());
    if (instance) {
        return instance;
    }
    std::string path = baseName + (html ? ".html" : ".log");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return nullptr;
    }
    std::fclose(file);
    instance = new LogFile(path, html);
    return instance;
}

void LogFile::resetInstance() {
    Lock lock(logMutex());
    delete instance;
    instance = nullptr;
}

bool LogFile::write(const std::string& text, int level) {
    Lock lock(logMutex());
    FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    if (html) {
        std::fprintf(file, "<font color=\"%s\"> %s</font><br>\n", levelStyle(level).colour,
                     escapeHtml(text).c_str());
    } else {
        std::fprintf(file, "%s: %s\n", levelStyle(level).name, text.c_str());
    }
    return std::fclose(file) == 0;
}

std::string_view LogFile::buildDate() {
    return __DATE__;
}

std::string LogFile::entryText(std::string_view method, unsigned line, std::string_view message) {
    std::string text(buildDate());
    text += "::";
    text += method;
    text += "::";
    text += std::to_string(line);
    text += ":    ";
    text += message;
    return text;
}

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Length of an operator's name ("operator()", "operator<", "operator bool")
// starting at `at`, or 0 when no operator name starts there.
std::size_t operatorNameLength(std::string_view signature, std::size_t at) {
    constexpr std::string_view keyword = "operator";
    if (!startsWith(signature, at, keyword) || (at > 0 && isNameChar(signature[at - 1]))) {
        return 0;
    }
    std::size_t end = at + keyword.size();
    if (end < signature.size() && isNameChar(signature[end])) {
        return 0;
    }
    if (startsWith(signature, end, "()")) {
        return end + 2 - at;
    }
    end = signature.find('(', end);
    return (end == std::string_view::npos ? signature.size() : end) - at;
}

// Scopes that the compilers write with brackets inside a qualified name.
constexpr std::string_view anonymousScopes[] = {"(anonymous namespace)", "(anonymous class)",
                                                "{anonymous}"};

std::size_t anonymousScopeLength(std::string_view signature, std::size_t at) {
    for (std::string_view scope : anonymousScopes) {
        if (startsWith(signature, at, scope)) {
            return scope.size();
        }
    }
    return 0;
}

} // namespace

std::string LogFile::methodName(std::string_view signature) {
    // "bool engine::BrivolaEngine::setPlayer(int, ...)": the name ends at the
    // parameter list and starts after the last blank before it that is not
    // inside template or function-type brackets. Compilers differ: clang
    // writes "const Card *engine::Types::contains(...)" and
    // "(anonymous namespace)::f()", g++ "{anonymous}::f()".
    std::size_t start = 0;
    std::size_t end = signature.size();
    int depth = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (depth == 0) {
            if (std::size_t skip = anonymousScopeLength(signature, i)) {
                i += skip - 1;
                continue;
            }
            if (std::size_t skip = operatorNameLength(signature, i)) {
                i += skip - 1;
                continue;
            }
        }
        char c = signature[i];
        if (c == '(' && depth == 0) {
            end = i;
            break;
        }
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (c == ' ' && depth == 0) {
            start = i + 1;
        }
    }
    while (start < end && (signature[start] == '*' || signature[start] == '&')) {
        ++start;
    }
    return std::string(signature.substr(start, end - start));
}

void logEntry(int level, std::string_view signature, unsigned line, std::string_view message) {
    writeEntry(level, LogFile::methodName(signature), line, message);
}

void logEntryAs(int level, std::string_view method, unsigned line, std::string_view message) {
    writeEntry(level, method, line, message);
}
