/*
 * Runs the update check as a thread body. init keeps the window, texts, host, product and version,
 * and picks the default store path unless one was set earlier; the setters replace the clock,
 * request, launcher and browser command. run reads the stored moment, waits until daysSince
 * exceeds minimumDays, asks the server through webRequest, parses the answer with readVersion and
 * may offer the download page. The moment is rewritten only when none was readable, when the
 * server's version is not newer, or after the offer was accepted.
 */
#include "support/Update.h"

#include "support/AtomicFile.h"
#include "support/Browser.h"
#include "support/DataFolder.h"
#include "support/LangKeys.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace {

constexpr std::string_view versionKey = "VERSION=";

// Beside the settings, in the program's one data folder.
std::filesystem::path defaultStorePath() {
    std::optional<std::filesystem::path> folder = programDataFolder();
    if (!folder) {
        return {};
    }
    return *folder / "Update" / "lastUpdate";
}

// The elapsed seconds from stored to now, truncated toward zero. Whole
// seconds and the remaining fractions are subtracted apart, because the
// clock's ticks overflow over moments some three centuries apart.
long long wholeSecondsBetween(std::chrono::system_clock::time_point stored,
                              std::chrono::system_clock::time_point now) {
    using std::chrono::floor;
    using std::chrono::seconds;
    const auto nowSeconds = floor<seconds>(now);
    const auto storedSeconds = floor<seconds>(stored);
    long long whole = (nowSeconds - storedSeconds).count();
    // Lies between minus one and one second.
    const auto fraction = (now - nowSeconds) - (stored - storedSeconds);
    // Example: stored at 10.7 s and now at 12.2 s give whole 2 and fraction -0.5 s, so whole
    // becomes 1, which is 1.5 s truncated toward zero.
    if (whole > 0 && fraction.count() < 0) {
        --whole;
    } else if (whole < 0 && fraction.count() > 0) {
        ++whole;
    }
    return whole;
}

} // namespace

bool Update::init(UpdateWindow* owner, const std::string& textsFile, const std::string& webHost,
                  const std::string& product, float runningVersion) {
    window = owner;
    if (!texts.load(textsFile)) {
        return false;
    }
    productId = product;
    host = webHost;
    version = runningVersion;
    if (storePath.empty()) {
        storePath = defaultStorePath();
    }
    return true;
}

void Update::run() {
    std::optional<std::chrono::system_clock::time_point> last = readLastUpdate();
    // A missing or malformed record starts the interval from now instead of asking at once.
    // Without a data folder the store path is empty, nothing is written, and every run ends here.
    if (!last) {
        storeLastUpdate();
        return;
    }
    if (daysSince(*last, clock()) <= minimumDays) {
        return;
    }
    float current = askCurrentVersion();
    // A failed request or an unreadable answer stores nothing, so the next run asks again.
    if (current == 0) {
        return;
    }
    if (!(current > version)) {
        storeLastUpdate();
        return;
    }
    std::string question =
        text(langkey::newVersionMsg1) + productId + text(langkey::newVersionMsg2);
    // Answering No also leaves the stored moment as it was, so the question comes back on the next
    // run.
    if (!window || !window->askYesNo(text(langkey::newVersion), question)) {
        return;
    }
    openDownloadPage();
    storeLastUpdate();
}

long long Update::daysSince(std::chrono::system_clock::time_point stored,
                            std::chrono::system_clock::time_point now) {
    // Division truncates toward zero: 18 days 23 hours gives 18 + 1 = 19, which is not above
    // minimumDays, while 19 whole days gives 20. A clock set back two days gives -1, which is
    // raised to 0.
    long long days = wholeSecondsBetween(stored, now) / 86400 + 1;
    return days < 0 ? 0 : days;
}

float Update::readVersion(std::string_view line) {
    if (line.substr(0, versionKey.size()) != versionKey) {
        return 0;
    }
    std::string_view number = line.substr(versionKey.size());
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t')) {
        number.remove_prefix(1);
    }
    // from_chars accepts a leading '-' but not '+', so one '+' is dropped here. It also reads
    // "inf" and "nan", which the isfinite test turns into 0. "1.25beta" reads as 1.25.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    float value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

std::string Update::versionPath() const {
    return "/product_version/?product_id=" + productId;
}

std::string Update::downloadAddress() const {
    return "http://" + host + "/downloads/?product_id=" + productId;
}

std::optional<std::chrono::system_clock::time_point> Update::readLastUpdate() const {
    std::ifstream in(storePath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    SystemTime::Record record{};
    in.read(reinterpret_cast<char*>(record.data()), record.size());
    // Exactly sixteen bytes: a shorter or longer file is not a date.
    if (in.gcount() != static_cast<std::streamsize>(record.size()) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt;
    }
    return SystemTime::fromRecord(record).toTimePoint();
}

void Update::storeLastUpdate() const {
    if (storePath.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(storePath.parent_path(), ignored);
    SystemTime::Record record = SystemTime::fromTimePoint(clock()).toRecord();
    writeFileAtomically(
        storePath.string(),
        std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
}

float Update::askCurrentVersion() const {
    if (!webRequest) {
        return 0;
    }
    std::optional<std::string> line = webRequest(host, port, versionPath(), versionKey, nullptr);
    return line ? readVersion(*line) : 0;
}

void Update::openDownloadPage() {
    // An empty lookup result counts as no browser and leads to the error message; when a launcher
    // is set, it replaces startProgram.
    if (!browserPath) {
        browserPath =
            browserFromCommand(browserCommand.empty() ? defaultBrowserCommand() : browserCommand);
    }
    std::string address = downloadAddress();
    bool started = !browserPath->empty() && (launcher ? launcher(*browserPath, address)
                                                      : startProgram(*browserPath, address));
    if (!started && window) {
        window->showError(text(langkey::errorOpenBrowser) + address + "'");
    }
}
