/*
 * Drives Update's periodic check for a newer version with its clock, store file, browser launcher
 * and web request replaced by fakes, so each test scripts the stored date, the server's answer and
 * the user's reply. The fixture writes a texts file, points the store at a temp file, and records
 * every request, launch, question and error. run decides from the stored date whether to ask the
 * server, from the answer whether to question the user, and from the reply whether to open the
 * download page and store today. The last tests use a loopback server, an unused port and the real
 * data folder.
 */
#include "support/Update.h"

#include "net/WebRequest.h"
#include "support/DataFolder.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace std::string_literals;

namespace {

// A fixed now; every stored date and expected record is derived from it.
const system_clock::time_point now = sys_days{2026y / December / 16} + hours(12);

// The main window's message boxes, answering from a script.
class FakeWindow : public UpdateWindow {
public:
    bool askYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return answerYes;
    }
    void showError(const std::string& text) override { errors.push_back(text); }

    bool answerYes = false;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
};

// The date file holds exactly this record's bytes, so tests compare the file's contents with it.
std::string recordOf(system_clock::time_point moment) {
    SystemTime::Record record = SystemTime::fromTimePoint(moment).toRecord();
    return std::string(record.begin(), record.end());
}

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck() {
        // Entries come in #-delimited pairs. The text after New version becomes the caption, and
        // the question is NewVersionMSG1's text, the product id and NewVersionMSG2's text, giving
        // Get brivola now?.
        folder.write("texts", "#New version# #Caption# #NewVersionMSG1# #Get # "
                              "#NewVersionMSG2# # now?# #ErrorOpenBrowser# #No browser for '#");
        update.setStorePath(folder.file("store/lastUpdate"));
        update.setClock([] { return now; });
        // The fakes read answer and launchWorks at call time, so each case sets them before
        // calling run.
        update.setLauncher([this](const std::string& program, const std::string& address) {
            launched.push_back(program + " " + address);
            return launchWorks;
        });
        update.setWebRequest([this](const std::string& host, int port, const std::string& path,
                                    std::string_view key, std::string*) {
            requests.push_back(host + ":" + std::to_string(port) + path + "|" + std::string(key));
            return answer;
        });
        EXPECT_TRUE(update.init(&window, folder.file("texts"), "example.org", "brivola", 1.2f));
    }

    void storeDaysAgo(double days) {
        // days * hours(24) is a floating duration truncated to whole seconds; 18.99 days becomes
        // 1640736 seconds before now.
        folder.write("store/lastUpdate", recordOf(now - duration_cast<seconds>(days * hours(24))));
    }
    std::string stored() const { return folder.read("store/lastUpdate"); }

    TempFolder folder;
    FakeWindow window;
    Update update;
    std::optional<std::string> answer;
    bool launchWorks = true;
    std::vector<std::string> requests;
    std::vector<std::string> launched;
};

} // namespace

TEST_F(UpdateCheck, FirstRunOrUnreadableDateOnlyRecordsToday) {
    SystemTime badMonth = SystemTime::fromTimePoint(now - hours(24 * 100));
    badMonth.month = 13;
    auto inYear = [](uint16_t year) {
        SystemTime time = SystemTime::fromTimePoint(now);
        time.year = year;
        SystemTime::Record record = time.toRecord();
        return std::string(record.begin(), record.end());
    };
    SystemTime::Record bad = badMonth.toRecord();
    // Each bad stored value, or no file at all, makes run write today's record without asking the
    // server.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"no date yet", std::nullopt},
        {"fifteen bytes", recordOf(now).substr(1)},
        {"seventeen bytes", recordOf(now) + "x"},
        {"month 13", std::string(bad.begin(), bad.end())},
        // Years the clock cannot hold, nor the calendar type (65535 wraps to -1).
        {"year 1600", inYear(1600)},
        {"year 2300", inYear(2300)},
        {"year 65535", inYear(65535)},
    };
    for (const auto& [what, content] : cases) {
        // Removing the file first makes each case start from what it writes, not from the record
        // the previous case left.
        std::filesystem::remove(folder.file("store/lastUpdate"));
        if (content) {
            folder.write("store/lastUpdate", *content);
        }
        update.run();
        EXPECT_EQ(stored(), recordOf(now)) << what;
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(window.questions.empty());
}

TEST_F(UpdateCheck, AsksOnlyAfterNineteenWholeDays) {
    const std::pair<double, bool> cases[] = {
        {18.99, false}, {19.0, true}, {400.0, true}, {-3.0, false}, {0.0, false}};
    for (auto [days, asks] : cases) {
        requests.clear();
        storeDaysAgo(days);
        std::string before = stored();
        update.run();
        // The request goes to port 80 of the host given to init, with the product id in the path
        // and VERSION= as the line to look for.
        EXPECT_EQ(requests, asks ? std::vector<std::string>{"example.org:80/product_version/"
                                                            "?product_id=brivola|VERSION="}
                                 : std::vector<std::string>{})
            << days;
        // answer stays nullopt here, so even a check that asks the server ends without storing a
        // date.
        EXPECT_EQ(stored(), before) << "no answer, so the date stays: " << days;
    }
}

TEST_F(UpdateCheck, AnswerDecidesWhetherToAskAndStore) {
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        bool yes;
        bool launchWorks;
        bool asked;
        bool storesToday;
        std::vector<std::string> launched;
        std::vector<std::string> errors;
    };
    const std::string browser = "xdg-open http://example.org/downloads/?product_id=brivola";
    // An unusable answer keeps the date so the next run checks again; a same or older version
    // stores today without asking; a newer one asks, and only a No keeps the old date. A failed
    // launch still stores today and puts the address in the error text.
    const Case cases[] = {
        {"no version line", std::nullopt, true, true, false, false, {}, {}},
        {"no number", "VERSION=abc", true, true, false, false, {}, {}},
        {"same version", "VERSION=1.2", true, true, false, true, {}, {}},
        {"older version", "VERSION=1.1", true, true, false, true, {}, {}},
        {"newer, No", "VERSION=1.3", false, true, true, false, {}, {}},
        {"newer, Yes", "VERSION=1.3", true, true, true, true, {browser}, {}},
        {"newer, Yes, no browser",
         "VERSION=1.3",
         true,
         false,
         true,
         true,
         {browser},
         {"No browser for 'http://example.org/downloads/?product_id=brivola'"}},
    };
    for (const Case& c : cases) {
        // Thirty days back always asks the server, so every case reaches the answer.
        storeDaysAgo(30);
        const std::string before = stored();
        answer = c.answer;
        window.answerYes = c.yes;
        launchWorks = c.launchWorks;
        window.questions.clear();
        window.errors.clear();
        launched.clear();

        update.run();

        EXPECT_EQ(window.questions.size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_EQ(stored(), c.storesToday ? recordOf(now) : before) << c.what;
        EXPECT_EQ(launched, c.launched) << c.what;
        EXPECT_EQ(window.errors, c.errors) << c.what;
    }
    EXPECT_EQ(window.questions.at(0), "Caption|Get brivola now?");
}

TEST_F(UpdateCheck, BrowserCommandIsParsedOnce) {
    storeDaysAgo(30);
    answer = "VERSION=2";
    window.answerYes = true;
    // The quoted program path keeps its space; the fake launcher records only the program and the
    // address, so the rest of the command is not checked here.
    update.setBrowserCommand("\"/opt/My Browser/browser\" --new-window \"%1\"");
    update.run();
    EXPECT_EQ(launched,
              (std::vector<std::string>{
                  "/opt/My Browser/browser http://example.org/downloads/?product_id=brivola"}));
}

TEST(Update, MissingTextsFileMeansNoCheck) {
    TempFolder folder;
    Update update;
    // Output from the failed init is captured and dropped.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(update.init(nullptr, folder.file("none"), "example.org", "brivola", 1.2f));
    testing::internal::GetCapturedStdout();
}

TEST(Update, DaysCountWholeDaysPlusOne) {
    // Whole days of the elapsed time plus one: 19 days less a second gives 18 + 1 = 19, and a
    // negative elapsed time gives 1 for less than a day back and 0 from a day back on, never less.
    const std::pair<seconds, long long> cases[] = {
        {seconds(0), 1},          {hours(24 * 19) - seconds(1), 19},
        {hours(24 * 19), 20},     {seconds(-1), 1},
        {hours(-48), 0},          {hours(-24), 0},
        {hours(24 * 3650), 3651},
    };
    for (auto [elapsed, days] : cases) {
        EXPECT_EQ(Update::daysSince(now - elapsed, now), days) << elapsed.count();
    }
    // Fractions of a second count only as part of the whole elapsed time.
    const system_clock::time_point midnight = sys_days{2026y / January / 1};
    // Here the elapsed time is 19 days less 100 ms, so 18 whole days plus one gives 19.
    EXPECT_EQ(Update::daysSince(midnight - milliseconds(300),
                                midnight + hours(24 * 19) - milliseconds(400)),
              19);
    // Moments further apart than a nanosecond count can span.
    const system_clock::time_point early =
        time_point_cast<system_clock::duration>(sys_days{1700y / January / 1});
    const system_clock::time_point late =
        time_point_cast<system_clock::duration>(sys_days{2200y / January / 1});
    const long long apart = (sys_days{2200y / January / 1} - sys_days{1700y / January / 1}).count();
    // Reversed, the same span counts 0, as does any moment after now.
    EXPECT_EQ(Update::daysSince(early, late), apart + 1);
    EXPECT_EQ(Update::daysSince(late, early), 0);
}

TEST(Update, VersionIsTheLongestDecimalPrefix) {
    const std::pair<const char*, float> cases[] = {
        {"VERSION=1.3", 1.3f}, {"VERSION=1.25 beta", 1.25f},
        {"VERSION=", 0},       {"VERSION=x1", 0},
        {"VERSION= 2", 2},     {"VERSION=+2", 2},
        {"VERSION=.5", 0.5f},  {"VERSION=1e1", 10},
        {"VERSION=inf", 0},    {"VERSION=nan", 0},
        {"version=1.3", 0},    {"VERSION=-1", -1},
    };
    for (auto [line, version] : cases) {
        // The text after VERSION= is read as a number as far as it goes: a blank, a sign, a
        // leading point and an exponent are taken, while inf, nan and a lowercase key give 0.
        EXPECT_EQ(Update::readVersion(line), version) << line;
    }
}

TEST_F(UpdateCheck, AsksARealWebServerOnItsOwnThread) {
    // The server sends another line before VERSION=, so the version line need not come first.
    WebPeer peer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nNAME=x\r\nVERSION=1.3\r\n");
    // A second init switches the host to the loopback address the peer listens on.
    ASSERT_TRUE(update.init(&window, folder.file("texts"), "127.0.0.1", "brivola", 1.2f));
    update.setPort(peer.port());
    update.setWebRequest(requestWebLine);
    storeDaysAgo(20);
    // start runs the check on another thread, and join waits for it before the results are read;
    // the question still goes through the fake window.
    ASSERT_EQ(update.start(), 0);
    update.join();
    const std::string request =
        "GET /product_version/?product_id=brivola HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // The request must carry Host as its only header; anything after the blank line is not
    // compared.
    EXPECT_EQ(peer.request().substr(0, request.size()), request);
    EXPECT_EQ(window.questions, (std::vector<std::string>{"Caption|Get brivola now?"}));
}

TEST_F(UpdateCheck, UnreachableServerKeepsTheDate) {
    // A port nothing listens on, so the real request fails to connect.
    UnusedLoopbackPort unused;
    ASSERT_TRUE(update.init(&window, folder.file("texts"), "127.0.0.1", "brivola", 1.2f));
    update.setPort(unused.port());
    update.setWebRequest(requestWebLine);
    storeDaysAgo(20);
    const std::string before = stored();
    update.run();
    // A failed connection is treated like no answer: the date stays and the user is not asked.
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(window.questions.empty());
}

TEST(Update, DateIsKeptInTheProgramsDataFolderBesideTheSettings) {
    TempFolder folder;
    folder.write("texts", "#New version# #x#");
    // APPDATA is saved and put back afterwards because setenv changes it for the whole test
    // process.
    const char* saved = std::getenv("APPDATA");
    const std::string previous = saved ? saved : "";
    setenv("APPDATA", folder.path.c_str(), 1);
    Update update;
    ASSERT_TRUE(update.init(nullptr, folder.file("texts"), "example.org", "brivola", 1.2f));
    // Without setStorePath, init places the date file under APPDATA, two levels below the folder
    // programDataFolder gives.
    EXPECT_EQ(update.getStorePath(), folder.path / "Quenzar/Brivola/Update/lastUpdate");
    EXPECT_EQ(update.getStorePath().parent_path().parent_path(), *programDataFolder());
    if (saved) {
        setenv("APPDATA", previous.c_str(), 1);
    } else {
        unsetenv("APPDATA");
    }
}
