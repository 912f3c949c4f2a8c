#include "support/LogFile.h"

#include <OpenThreads/Mutex>
#include <OpenThreads/ScopedLock>

#include <cstdio>

namespace {

using Lock = OpenThreads::ScopedLock<OpenThreads::Mutex>;

// Re-entrant so that creating the instance can run under the same lock.
OpenThreads::Mutex& logMutex() {
    static OpenThreads::Mutex mutex(OpenThreads::Mutex::MUTEX_RECURSIVE);
    return mutex;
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

std::string LogFile::entryText(std::string_view method, unsigned line, std::string_view message) {
    std::string text = __DATE__;
    text += "::";
    text += method;
    text += "::";
    text += std::to_string(line);
    text += ":    ";
    text += message;
    return text;
}

std::string LogFile::methodName(std::string_view signature) {
    // "bool engine::BrivolaEngine::setPlayer(int, ...)": the name ends at the
    // parameter list and starts after the return type's last blank outside
    // template brackets.
    std::size_t end = signature.find('(');
    if (end == std::string_view::npos) {
        end = signature.size();
    }
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < end; ++i) {
        char c = signature[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            start = i + 1;
        }
    }
    return std::string(signature.substr(start, end - start));
}

void logEntry(int level, std::string_view signature, unsigned line, std::string_view message) {
    writeEntry(level, LogFile::methodName(signature), line, message);
}

void logEntryAs(int level, std::string_view method, unsigned line, std::string_view message) {
    writeEntry(level, method, line, message);
}
