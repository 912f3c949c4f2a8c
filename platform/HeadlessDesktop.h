#pragma once

#include "platform/Desktop.h"
#include "platform/OptionDialog.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A desktop without a window: message boxes and dialogs are answered from a
// script and recorded, the clock is a number the owner sets, repaints are
// counted and pauses only advance the clock. Tests drive the controller with
// it, and so does the headless online client.
class HeadlessDesktop : public Desktop {
public:
    struct Shown {
        std::string text;
        std::string caption;
        Buttons buttons;
        Icon icon;
        // What the box carried for a screen reader (describeNextBox).
        std::string description;
    };

    // The headless table: the user's row is the cells (0, 0) .. (n - 1, 0)
    // and the labels of seats 1 to 3 are the cells (1, 1) .. (3, 1); it shows
    // the Modern view's buttons and last plays in any view.
    class Table : public TableView {
    public:
        explicit Table(HeadlessDesktop& desktop) : desktop(desktop) {}
        bool init(int cardsType) override;
        void repaint() override { ++desktop.repaints; }
        int cardAt(int n, int x, int y) override { return y == 0 && x >= 0 && x < n ? x : -1; }
        int seatAt(int x, int y) override { return y == 1 && x >= 1 && x <= 3 ? x : 0; }
        // The end-of-hand buttons are the cells (0, 2) Continue and (1, 2) Stop, the last
        // plays the cell (0, 3).
        int questionButtonAt(int x, int y) override {
            return y == 2 && (x == 0 || x == 1) ? (x == 0 ? Yes : No) : 0;
        }
        bool lastPlaysAt(int x, int y) override { return x == 0 && y == 3; }
        // The lobby's Cancel of the pending invitation is the cell (0, 4).
        bool lobbyCancelAt(int x, int y) override { return x == 0 && y == 4; }
        void announce(const std::string& text) override { desktop.announcements.push_back(text); }

    private:
        HeadlessDesktop& desktop;
    };

    int messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;
    void describeNextBox(const std::string& text) override { nextDescription = text; }
    int optionDialog(Config& config, bool firstRun) override;
    int selectDialog(const std::vector<std::string>& lines) override;
    int nameDialog(std::string& name) override;
    int aboutDialog() override;
    UsersChoice selectUsersDialog(const std::list<std::string>& users, const std::string& seat,
                                  std::string& chosen) override;
    std::unique_ptr<TableView> createTable() override;
    void repaint() override { ++repaints; }
    bool translateWindow(const LangInWindows& translator) override;
    bool openDocument(const std::string& path) override;
    uint32_t tickCount() override { return now; }
    void pause(unsigned milliseconds) override { now += milliseconds; }
    bool decidesOffThread() const override { return offThread; }

    // Script. Yes/No questions take the next answer (Yes when none is left).
    std::deque<int> answers;
    // Edits the opened Option dialog before OK is pressed; cancelOption
    // presses Cancel instead. A refused OK is recorded and then cancelled.
    std::function<void(OptionDialog&)> optionScript;
    bool cancelOption = false;
    // The Select dialog's choices (the first line when none is left).
    std::deque<int> selections;
    // The Select Users dialog's answers: "Player IA", a line of the sorted
    // list by index (-1 presses OK with nothing selected, which is refused
    // and then cancelled) or a typed name, or Cancel (also when none is
    // left).
    struct UsersAnswer {
        UsersAnswer(UsersChoice choice = UsersChoice::Cancelled, int line = -1,
                    std::string typed = "")
            : choice(choice), line(line), typed(std::move(typed)) {}
        UsersChoice choice;
        int line;
        std::string typed;
    };
    std::deque<UsersAnswer> usersAnswers;
    // The Name dialog's entries, tried in turn until one is accepted; then
    // "player". With cancelName the dialog is cancelled instead.
    std::deque<std::string> names;
    bool cancelName = false;
    bool tableInitSucceeds = true;
    bool translateSucceeds = true;
    bool openSucceeds = true;
    uint32_t now = 0;
    // Computer seats decide on workers, as in a window.
    bool offThread = false;

    // Called with every message box before it is answered.
    std::function<void(const Shown&)> onShow;

    // Record.
    std::vector<Shown> shown;
    std::vector<std::vector<std::string>> selectLists;
    // The lists the Select Users dialog showed, in its order.
    std::vector<std::vector<std::string>> usersLists;
    // What each Select Users dialog said of the seat it fills.
    std::vector<std::string> usersSeats;
    std::vector<std::string> documents;
    // What the tables told a screen reader, in order.
    std::vector<std::string> announcements;
    int optionDialogs = 0;
    int aboutDialogs = 0;
    int nameDialogs = 0;
    int repaints = 0;
    // The cards type the last table was set up with.
    int tableCardsType = -1;
    // The description the next message box carries.
    std::string nextDescription;
};
