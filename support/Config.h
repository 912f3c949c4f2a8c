#pragma once

#include "support/FileConfig.h"
#include "support/LangInWindows.h"

#include <string>

// The controller's configuration: the settings table, the table of the
// current language and the name of the settings file. It is also the
// translator of windows, with its own language table as the active one.
class Config : public LangInWindows {
public:
    // Language files lie in this folder under the installation folder.
    static constexpr const char* langFolder = "config/lang";

    // Stores the settings file name, loads the settings and then the language
    // file the setting "lang" names, which becomes the active language table.
    // False when either file cannot be read; nothing is logged here.
    bool init(const std::string& fileName);

    // Loads the language table from langFolder/<language> and makes it the
    // active one (also used on a first start, before any settings exist).
    bool loadLanguage(const std::string& language);

    void setFileName(const std::string& name) { fileName = name; }
    const std::string& getFileName() const { return fileName; }

    FileConfig& getConfig() { return configFile; }
    FileConfig& getLangFile() { return langFile; }

private:
    FileConfig configFile;
    FileConfig langFile;
    std::string fileName;
};

// The process-wide settings and language tables: those of the Config that the
// controller made current. Before there is one (and after it is gone) both are
// empty tables of their own, so a lookup gives the empty text.
FileConfig& getConfig();
FileConfig& getLangFile();

// The controller registers its Config for the lifetime of the process, and
// unregisters it (null) when it is destroyed.
void setCurrentConfig(Config* config);
