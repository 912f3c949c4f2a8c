/*
 * Implements the Desktop over Qt widgets. Every dialog and box runs inside a ModalScope, so
 * modalDepth counts nested modal loops and isModal holds off the idle step. Message boxes go
 * through runBox: it maps Qt's buttons to Desktop answers, uses up the description set by
 * describeNextBox, and can close itself when a withdrawal check turns true. Calls from the update
 * check's thread are passed to the GUI thread by a blocking queued call. The table is a
 * GraficsTable whose announcements go to the table widget.
 */
#include "platform/QtDesktop.h"

#include "platform/GraficsTable.h"
#include "platform/QtDialogs.h"
#include "platform/QtLangWindow.h"
#include "platform/QtTableWidget.h"
#include "platform/QtText.h"
#include "support/Browser.h"
#include "support/TickCount.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <thread>

using qttext::boxIcon;
using qttext::fromText;

namespace {

// Counts a modal loop for as long as it runs.
class ModalScope {
public:
    // Scoped counter: the depth drops however the loop is left, keeping isModal accurate.
    explicit ModalScope(int& depth) : depth(depth) { ++depth; }
    ~ModalScope() { --depth; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int& depth;
};

// A message box that only its buttons answer when it asks Yes or No: Escape and the close box
// do nothing there (Qt would take either for No, ending a game or refusing an invitation).
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Only boxes without an Ok button, that is Yes/No boxes, swallow Escape; Ok boxes keep
        // Qt's default dismissal.
        if (unanswerable() && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // clickedButton is null for a close from the title bar; a close that follows a button
        // click passes through so the box can finish.
        if (unanswerable() && clickedButton() == nullptr) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool unanswerable() const { return button(QMessageBox::Ok) == nullptr; }
};

} // namespace

QtDesktop::QtDesktop(QWidget* mainWindow, QtTableWidget* table)
    : window(mainWindow), table(table) {}

int QtDesktop::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                          Icon icon) {
    return runBox(text, caption, buttons, icon, nullptr);
}

int QtDesktop::invitationBox(const std::string& text, const std::string& caption,
                             const std::function<bool()>& withdrawn) {
    // Checked before opening, so a box is never shown for an invitation that is already withdrawn.
    if (withdrawn()) {
        return Cancel;
    }
    return runBox(text, caption, Buttons::YesNo, Icon::Question, &withdrawn);
}

int QtDesktop::runBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon, const std::function<bool()>* closes) {
    ModalScope modal(modalDepth);
    AnswerBox box(boxIcon(icon), fromText(caption), fromText(text),
                  buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  window);
    // Texts carry names other users chose: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // Clearing here means a later box without its own describeNextBox carries no description.
    box.setAccessibleDescription(fromText(nextDescription));
    nextDescription.clear();
    bool closed = false;
    QTimer watch;
    if (closes != nullptr) {
        // The lambda captures box and closed by reference; watch is declared after box, so it is
        // destroyed first and cannot fire into a dead box.
        QObject::connect(&watch, &QTimer::timeout, &box, [&] {
            if ((*closes)()) {
                closed = true;
                box.done(QMessageBox::Cancel);
            }
        });
        // Polled every 100 ms from inside exec's event loop.
        watch.start(100);
    }
    const int clicked = box.exec();
    // A withdrawn box answers Cancel, whatever code done produced.
    if (closed) {
        return Cancel;
    }
    switch (clicked) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        // Any other result counts as No for a Yes/No box and as Ok otherwise.
        return buttons == Buttons::YesNo ? No : Ok;
    }
}

void QtDesktop::placeBeside(QWidget& dialog) const {
    if (!window || window->screen() == nullptr) {
        return;
    }
    dialog.adjustSize();
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    const int gap = 8;
    // Centred on the main window vertically and clamped to the available screen. The max keeps the
    // upper bound at least the lower one for a dialog taller than the screen, as std::clamp
    // requires. Example: screen top 0, bottom 1079, frame centre 540, dialog 300 high gives y =
    // 390.
    const int y = std::clamp(frame.center().y() - size.height() / 2, screen.top(),
                             std::max(screen.top(), screen.bottom() - size.height()));
    // The right side is tried first, then the left.
    if (frame.right() + gap + size.width() <= screen.right()) {
        dialog.move(frame.right() + gap, y);
    } else if (frame.left() - gap - size.width() >= screen.left()) {
        dialog.move(frame.left() - gap - size.width(), y);
    } else {
        // No room at either side: at the bottom of the screen, over the user's row rather
        // than the table.
        dialog.move(frame.center().x() - size.width() / 2,
                    std::max(screen.top(), screen.bottom() - size.height()));
    }
}

int QtDesktop::tableQuestion(const std::string& text, const std::string& caption) {
    (void)caption;
    ModalScope modal(modalDepth);
    // The table speaks the question, and its buttons answer it; what a box
    // would have carried for a screen reader was announced already.
    nextDescription.clear();
    table->announce(text);
    // The menu bar is disabled so that no menu command starts while the table waits for its
    // answer; it is enabled again once ask returns.
    QMenuBar* menu = window ? window->findChild<QMenuBar*>() : nullptr;
    if (menu != nullptr) {
        menu->setEnabled(false);
    }
    const int answer = table->ask();
    if (menu != nullptr) {
        menu->setEnabled(true);
    }
    return answer;
}

int QtDesktop::optionDialog(Config& config, bool firstRun) {
    ModalScope modal(modalDepth);
    QtOptionDialog dialog(window, config, firstRun);
    return dialog.exec() == Ok ? Ok : Cancel;
}

int QtDesktop::selectDialog(const std::vector<std::string>& lines) {
    ModalScope modal(modalDepth);
    QtSelectDialog dialog(window, lines);
    // What selectionMoved(-1) returns decides whether line changes are forwarded to the table and
    // the dialog is placed beside the window; -1 is sent again after exec.
    if (table->selectionMoved(-1)) {
        dialog.onLineChanged([this](int line) { table->selectionMoved(line); });
        placeBeside(dialog);
    }
    dialog.exec();
    table->selectionMoved(-1);
    return dialog.choice();
}

int QtDesktop::nameDialog(std::string& name) {
    ModalScope modal(modalDepth);
    QtNameDialog dialog(window, name);
    return dialog.exec() == Ok ? Ok : Cancel;
}

Desktop::UsersChoice QtDesktop::selectUsersDialog(const std::list<std::string>& users,
                                                  const std::string& seat, std::string& chosen) {
    ModalScope modal(modalDepth);
    QtSelectUsersDialog dialog(window, users, seat);
    dialog.exec();
    // chosen is written only when a user is picked; Cancel and the computer player leave it
    // unchanged.
    if (dialog.choice() == UsersChoice::User) {
        chosen = dialog.chosenName();
    }
    return dialog.choice();
}

int QtDesktop::aboutDialog() {
    ModalScope modal(modalDepth);
    QtAboutDialog dialog(window);
    return dialog.exec() == Ok ? Ok : Cancel;
}

std::unique_ptr<TableView> QtDesktop::createTable() {
    // The lambda holds its own copy of the widget pointer, so announcing does not go through this
    // desktop.
    return std::make_unique<GraficsTable>(
        table, [widget = table](const std::string& text) { widget->announce(text); });
}

void QtDesktop::repaint() {
    table->repaint();
}

bool QtDesktop::translateWindow(const LangInWindows& translator) {
    QtLangWindow main(window);
    return translator.setLangInWindow(main);
}

// The desktop's services first; where the platform has none (or they fail),
// xdg-open, started by hand.
bool QtDesktop::openDocument(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Paths that cannot be made absolute, or that are not regular files, are refused before any
    // handler is tried.
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        return false;
    }
    // xdg-open is started only when QDesktopServices::openUrl fails.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fromText(absolute.string()))) ||
           startProgram("xdg-open", absolute.string());
}

uint32_t QtDesktop::tickCount() {
    return getTickCount();
}

void QtDesktop::pause(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void QtDesktop::onGuiThread(const std::function<void()>& work) {
    // Runs inline on the GUI thread, or when the window is gone. Otherwise the call blocks until
    // the GUI thread has run work, which is why callers may capture locals by reference.
    if (!window || QThread::currentThread() == window->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(window, work, Qt::BlockingQueuedConnection);
}

bool QtDesktop::askYesNo(const std::string& caption, const std::string& text) {
    bool yes = false;
    // yes is captured by reference; the blocking call has finished before it is read.
    onGuiThread([&] { yes = messageBox(text, caption, Buttons::YesNo, Icon::Question) == Yes; });
    return yes;
}

void QtDesktop::showError(const std::string& text) {
    onGuiThread([&] { messageBox(text, "Error", Buttons::Ok, Icon::Error); });
}
