#pragma once

#include "support/FileConfig.h"
#include "support/SystemTime.h"

#include <OpenThreads/Thread>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The main window's side of the update check's message boxes. They are called
// on the check's own thread; the window layer shows them modal to the main
// window and returns the answer.
class UpdateWindow {
public:
    virtual ~UpdateWindow() = default;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
    // An error message with the error icon and the default caption.
    virtual void showError(const std::string& text) = 0;
};

// Sends "GET <pathAndQuery>" to host:port and gives the first answer line
// that starts with key, or none (error, if given, then says why).
using WebLineRequest = std::function<std::optional<std::string>(
    const std::string& host, int port, const std::string& pathAndQuery, std::string_view key,
    std::string* error)>;

// Every few weeks, on a thread of its own, asks the maker's web server for the
// product's current version and, when it is newer than the running one,
// offers to open the download page in the user's web browser. The moment of
// the last completed check is kept in a small per-user file.
class Update : public OpenThreads::Thread {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Launcher = std::function<bool(const std::string& program, const std::string& argument)>;

    // The check asks at the earliest when this many whole days have passed.
    static constexpr int minimumDays = 19;

    // Loads the check's texts (false when the file cannot be read: then there
    // is no check in this run) and keeps the rest for run.
    bool init(UpdateWindow* window, const std::string& textsFile, const std::string& host,
              const std::string& productId, float version);

    void setWebRequest(WebLineRequest request) { webRequest = std::move(request); }
    void setPort(int webPort) { port = webPort; }
    void setClock(Clock source) { clock = std::move(source); }
    // The file holding the 16-byte moment of the last check; by default
    // <program data folder>/Update/lastUpdate, beside the settings.
    void setStorePath(std::filesystem::path path) { storePath = std::move(path); }
    void setBrowserCommand(std::string command) { browserCommand = std::move(command); }
    void setLauncher(Launcher start) { launcher = std::move(start); }
    const std::filesystem::path& getStorePath() const { return storePath; }

    // The whole check: at most one question per run.
    void run() override;

    // Whole days from stored to now, plus one; never negative.
    static long long daysSince(std::chrono::system_clock::time_point stored,
                               std::chrono::system_clock::time_point now);
    // The number after "VERSION=" in an answer line: the longest decimal
    // prefix, 0 when there is none or it is not finite.
    static float readVersion(std::string_view line);

    std::string versionPath() const;
    std::string downloadAddress() const;

private:
    std::optional<std::chrono::system_clock::time_point> readLastUpdate() const;
    void storeLastUpdate() const;
    float askCurrentVersion() const;
    void openDownloadPage();
    std::string text(const char* key) const { return texts.get(key); }

    UpdateWindow* window = nullptr;
    FileConfig texts;
    std::string host;
    std::string productId;
    float version = 0;

    int port = 80;
    WebLineRequest webRequest;
    Clock clock = [] { return std::chrono::system_clock::now(); };
    std::filesystem::path storePath;
    std::string browserCommand;
    Launcher launcher;
    // Looked up once per run.
    std::optional<std::string> browserPath;
};
