#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class Config;
class Grafics;
class LangInWindows;

// The table drawing of one game as the controller sees it: set up with a deck
// style, repainted whenever the picture changes, and asked which card of the
// user's row or which seat label lies under a click.
class TableView {
public:
    virtual ~TableView() = default;
    virtual bool init(int cardsType) = 0;
    // Redraws the whole window now, before returning.
    virtual void repaint() = 0;
    // Index 0..n-1 of the user's card under (x, y), or -1.
    virtual int cardAt(int n, int x, int y) = 0;
    // 1, 2 or 3 for the label of that seat, 0 for none.
    virtual int seatAt(int x, int y) = 0;
    // The Modern view's end-of-hand button under the point (Yes for Continue,
    // No for Stop, 0 for none), and whether the point is on its last plays.
    virtual int questionButtonAt(int x, int y) {
        static_cast<void>(x);
        static_cast<void>(y);
        return 0;
    }
    virtual bool lastPlaysAt(int x, int y) {
        static_cast<void>(x);
        static_cast<void>(y);
        return false;
    }
    // Whether the point is on the lobby's Cancel of the pending invitation.
    virtual bool lobbyCancelAt(int x, int y) {
        static_cast<void>(x);
        static_cast<void>(y);
        return false;
    }
    // Tells a screen reader at once what just happened (a play, the turn, the
    // score); nothing where no one listens.
    virtual void announce(const std::string& text) { static_cast<void>(text); }
    // The drawing that paints the table, or null where nothing is painted.
    virtual Grafics* drawing() { return nullptr; }
};

// Everything the controller asks of the desktop: message boxes, the modal
// dialogs, repainting the window, opening a document, translating the window,
// the millisecond clock and a pause. The window program implements it over Qt
// widgets; tests and the headless client answer from a script.
class Desktop {
public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Information, Question, Warning, Error };
    // The answers of message boxes and dialogs.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    // How the Select Users dialog closed.
    enum class UsersChoice { Cancelled, ComputerPlayer, User };

    virtual ~Desktop() = default;

    virtual int messageBox(const std::string& text, const std::string& caption,
                           Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
    // The next message box also carries text as its description for a
    // screen reader (what the question is about); nothing where no one
    // listens.
    virtual void describeNextBox(const std::string& text) { static_cast<void>(text); }
    // The Option dialog over the settings of config (stored and saved on
    // OK); firstRun selects its first-start mode. Ok or Cancel.
    virtual int optionDialog(Config& config, bool firstRun) = 0;
    // The Select dialog over the given lines: the chosen 0-based index.
    virtual int selectDialog(const std::vector<std::string>& lines) = 0;
    // The Name dialog: replaces name with a non-empty one and gives Ok, or
    // leaves it as it was and gives Cancel (Cancel, Escape, the close box).
    virtual int nameDialog(std::string& name) = 0;
    virtual int aboutDialog() = 0;
    // The Select Users dialog over the server's free users, saying above
    // them which seat it fills (`seat`, a sentence); a user chosen is put in
    // `chosen`. A desktop without the dialog gives up at once.
    virtual UsersChoice selectUsersDialog(const std::list<std::string>& users,
                                          const std::string& seat, std::string& chosen) {
        (void)users;
        (void)seat;
        (void)chosen;
        return UsersChoice::Cancelled;
    }

    // The question of an invitation: Yes or No, or Cancel when `withdrawn`
    // says, before or while it is asked, that the invitation has ended.
    virtual int invitationBox(const std::string& text, const std::string& caption,
                              const std::function<bool()>& withdrawn) {
        if (withdrawn()) {
            return Cancel;
        }
        return messageBox(text, caption, Buttons::YesNo, Icon::Question);
    }

    // A Yes/No question asked on the table itself (the Modern view's end of a
    // hand): its buttons answer Yes and No as a message box's would. Without
    // such a table, a message box asks it.
    virtual int tableQuestion(const std::string& text, const std::string& caption) {
        return messageBox(text, caption, Buttons::YesNo, Icon::Question);
    }

    // A table drawing in the main window, not yet set up.
    virtual std::unique_ptr<TableView> createTable() = 0;
    // Redraws the whole window (used when there is no table drawing).
    virtual void repaint() = 0;
    // Translates the main window's texts and menu; false when it cannot.
    virtual bool translateWindow(const LangInWindows& translator) = 0;
    // Opens a file with the desktop's default handler; false when it cannot.
    virtual bool openDocument(const std::string& path) = 0;
    virtual uint32_t tickCount() = 0;
    // Waits that many milliseconds (the polling of a stopping thread).
    virtual void pause(unsigned milliseconds) = 0;
    // True when the computer seats are to decide off the caller's thread,
    // so that the idle step never waits for them (a window); headless
    // drivers step simulated time and take each decision at once.
    virtual bool decidesOffThread() const { return false; }
};
