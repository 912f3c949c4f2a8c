/*
 * Reads and writes a settings table of key/value pairs stored as "#key# #value#" lines and held
 * sorted in a map. load calls readToken twice per pair until a key comes back empty, and records
 * in whole whether every pair was closed and the file ended cleanly. save refuses any pair that
 * could not be read back, then writes through writeFileAtomically.
 */
#include "support/FileConfig.h"

#include "support/AtomicFile.h"

#include <cctype>
#include <climits>

namespace {

constexpr char tokenDelimiter = '#';

// The tail of a token phase: the delimiter was reached only if c is it.
bool endsPhase(int c, char delimiter) {
    // A NUL byte ends a phase just as the end of the file does, so a token can never contain one.
    return c == EOF || c == 0 || c == delimiter;
}

std::string formatPairs(const std::map<std::string, std::string>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        out += '#';
        out += key;
        out += "# #";
        out += value;
        out += "#\n";
    }
    return out;
}

} // namespace

FileConfig::TokenEnd FileConfig::readToken(std::FILE* file, std::string& token, char delimiter) {
    token.clear();
    int c = std::fgetc(file);
    while (!endsPhase(c, delimiter)) {
        c = std::fgetc(file);
    }
    // Reaching the end before any '#' means there are no more pairs, while a NUL there means the
    // file was cut.
    if (c != delimiter) {
        return c == EOF ? TokenEnd::NoMore : TokenEnd::Cut;
    }
    for (c = std::fgetc(file); !endsPhase(c, delimiter); c = std::fgetc(file)) {
        token += static_cast<char>(c);
    }
    return c == delimiter ? TokenEnd::Closed : TokenEnd::Cut;
}

bool FileConfig::load(const std::string& fileName) {
    values.clear();
    whole = false;
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        std::printf("ERROR:%s::%d: Error reading file: %s\n", "FileConfig::load", 36,
                    fileName.c_str());
        return false;
    }
    std::string key;
    std::string value;
    bool read = true;
    whole = true;
    while (true) {
        const TokenEnd keyEnd = readToken(file, key, tokenDelimiter);
        // An empty key ends the reading, whether the file ended or a pair like "## #x#" was found,
        // and the pairs after it are not loaded.
        if (key.empty()) {
            whole = whole && keyEnd == TokenEnd::NoMore;
            break;
        }
        const TokenEnd valueEnd = readToken(file, value, tokenDelimiter);
        whole = whole && keyEnd == TokenEnd::Closed && valueEnd == TokenEnd::Closed;
        // A key with an empty value is not stored, and it also stops the reading, so every later
        // pair is lost too.
        if (value.empty()) {
            whole = false;
            std::printf("WARNING:%s::%d: Error parsing %s, ignoring the name %s\n",
                        "FileConfig::load", 49, fileName.c_str(), key.c_str());
            break;
        }
        values[key] = value;
    }
    // A folder opens but cannot be read; neither can a failing disk.
    if (std::ferror(file)) {
        values.clear();
        std::printf("ERROR:%s::%d: Error reading file: %s\n", "FileConfig::load", 36,
                    fileName.c_str());
        read = false;
        whole = false;
    }
    std::fclose(file);
    return read;
}

// A '#' or a NUL would end the token early when it is read back.
bool FileConfig::canHold(const std::string& text) {
    return text.find(tokenDelimiter) == std::string::npos && text.find('\0') == std::string::npos;
}

bool FileConfig::save(const std::string& fileName) const {
    for (const auto& [key, value] : values) {
        // Written anyway, the pair would read back cut short and end the
        // reading there, losing every key after it.
        if (key.empty() || value.empty() || !canHold(key) || !canHold(value)) {
            std::printf("ERROR:%s::%d: Cannot store the key %s in file: %s\n", "FileConfig::save",
                        __LINE__, key.c_str(), fileName.c_str());
            return false;
        }
    }
    if (!writeFileAtomically(fileName, formatPairs(values))) {
        std::printf("ERROR:%s::%d: Error opening file: %s\n", "FileConfig::save", 69,
                    fileName.c_str());
        return false;
    }
    return true;
}

// A missing key gives a reference to emptyValue and does not insert the key.
const std::string& FileConfig::get(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? emptyValue : found->second;
}

void FileConfig::set(const std::string& key, const std::string& value) {
    values[key] = value;
}

int FileConfig::getInt(const std::string& key) const {
    return readNumber(get(key));
}

// Skips leading blanks, takes one sign and then digits up to the first non-digit, so " +12abc"
// gives 12 and text without digits gives 0. The magnitude is held at INT_MAX + 1, so "-2147483648"
// gives INT_MIN, "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
int readNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1) {
            number = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        return static_cast<int>(-number);
    }
    return number > INT_MAX ? INT_MAX : static_cast<int>(number);
}
