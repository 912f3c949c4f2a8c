#include "support/Config.h"

#include <atomic>

namespace {

// Read from the online engine's thread as well as the main one.
std::atomic<Config*> currentConfig{nullptr};

} // namespace

bool Config::init(const std::string& name) {
    fileName = name;
    if (!configFile.load(fileName)) {
        return false;
    }
    return loadLanguage(configFile.get("lang"));
}

bool Config::loadLanguage(const std::string& language) {
    // An empty name would name the folder itself.
    if (language.empty() || !langFile.load(std::string(langFolder) + "/" + language)) {
        return false;
    }
    setLangFile(langFile);
    return true;
}

void setCurrentConfig(Config* config) {
    currentConfig.store(config);
}

FileConfig& getConfig() {
    static FileConfig noSettings;
    Config* config = currentConfig.load();
    return config ? config->getConfig() : noSettings;
}

FileConfig& getLangFile() {
    static FileConfig noLanguage;
    Config* config = currentConfig.load();
    return config ? config->getLangFile() : noLanguage;
}
