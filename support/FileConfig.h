#pragma once

#include <cstdio>
#include <map>
#include <string>

// A table of text keys to text values, loaded from and saved to files in which
// every key and every value stands between two '#' bytes, one pair per line as
// "#key# #value#\n". Settings, language files and the update check's texts all
// use it. Bytes are kept as they are: no line-end or character-set conversion.
class FileConfig {
public:
    virtual ~FileConfig() = default;

    // Replaces the whole table by the file's pairs. A missing or unreadable
    // file leaves the table empty and gives false; a key without a value ends
    // the reading (with a warning on standard output) but still gives true.
    bool load(const std::string& fileName);
    // True when the last load read its file to the end as whole pairs: every
    // token closed, every key with a value, no zero byte. A settings file
    // that is not whole was cut short or is not a settings file at all.
    bool readWhole() const { return whole; }

    // Writes the whole table in ascending key order, replacing the file only
    // once every byte is on disk. False, with the file untouched, when a key
    // or a value is empty (an empty value would end the reading there) or is
    // one the file cannot hold.
    bool save(const std::string& fileName) const;
    // False for a text holding the delimiter '#' or a zero byte, which would
    // read back cut short.
    static bool canHold(const std::string& text);

    // The value of key, or an empty text; never adds the key.
    const std::string& get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    // The value read as a decimal number the way atoi reads it (leading white
    // space, optional sign, digits; anything else gives 0), clamped to int.
    int getInt(const std::string& key) const;

    const std::map<std::string, std::string>& pairs() const { return values; }

    // How a token ended: at its closing delimiter, at the end of the file
    // before any delimiter (nothing more to read), or cut short by the end of
    // the file or a zero byte.
    enum class TokenEnd { Closed, NoMore, Cut };
    // Reads one token: skips up to and including a delimiter, then collects up
    // to the next delimiter, which it consumes. The end of the file and a zero
    // byte end both phases early; what was collected so far is the token.
    static TokenEnd readToken(std::FILE* file, std::string& token, char delimiter);

private:
    std::map<std::string, std::string> values;
    std::string emptyValue;
    bool whole = false;
};

// atoi's reading of a decimal number, without its undefined overflow.
int readNumber(const std::string& text);
