#pragma once

#include "platform/Desktop.h"
#include "support/Update.h"

#include <QPointer>
#include <QWidget>

class QtTableWidget;

// The desktop over Qt widgets: message boxes and dialogs modal to the main
// window, the table drawn in the window's table widget, documents opened with
// the desktop's default handler, the process's millisecond clock. It also
// shows the update check's question and error: they are asked from the
// check's own thread, shown by the GUI thread, and the check waits.
class QtDesktop : public Desktop, public UpdateWindow {
public:
    QtDesktop(QWidget* mainWindow, QtTableWidget* table);

    int messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;
    void describeNextBox(const std::string& text) override { nextDescription = text; }
    // Closes by itself once the invitation is withdrawn.
    int invitationBox(const std::string& text, const std::string& caption,
                      const std::function<bool()>& withdrawn) override;
    int optionDialog(Config& config, bool firstRun) override;
    int selectDialog(const std::vector<std::string>& lines) override;
    int nameDialog(std::string& name) override;
    int aboutDialog() override;
    UsersChoice selectUsersDialog(const std::list<std::string>& users, const std::string& seat,
                                  std::string& chosen) override;
    // On the table widget, with the menu bar off while it is open.
    int tableQuestion(const std::string& text, const std::string& caption) override;
    std::unique_ptr<TableView> createTable() override;
    void repaint() override;
    bool translateWindow(const LangInWindows& translator) override;
    bool openDocument(const std::string& path) override;
    uint32_t tickCount() override;
    void pause(unsigned milliseconds) override;
    bool decidesOffThread() const override { return true; }

    bool askYesNo(const std::string& caption, const std::string& text) override;
    void showError(const std::string& text) override;

    // True while a message box or dialog of this desktop runs its own loop:
    // the idle step must not run then.
    bool isModal() const { return modalDepth > 0; }

private:
    // A message box; while it is open, `closes` (when given) is asked every
    // tenth of a second whether it is to close unanswered (then Cancel).
    int runBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
               const std::function<bool()>* closes);
    // Moves a dialog beside the main window, where it covers none of the table.
    void placeBeside(QWidget& dialog) const;
    // Runs work on the GUI thread and waits for it.
    void onGuiThread(const std::function<void()>& work);
    QPointer<QWidget> window;
    QtTableWidget* table;
    int modalDepth = 0;
    std::string nextDescription;
};
