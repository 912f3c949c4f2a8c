#pragma once

#include "platform/QtSpeaker.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class MainGame;
class QMenu;
class QtDesktop;
class QtTableWidget;
class Update;

// The program's one window: the menu with its access keys and shortcuts and
// the two About keys, the table in the client area (painted by the
// controller, clicks handed to it), the idle step every 20 ms, and the end of
// the program when it is closed or "Exit" is chosen (after asking, during an
// offline hand). Its size and place are kept in a file of their own beside
// the settings. The idle step never runs inside itself, while a message box
// or dialog runs its own loop, or while a menu is open, as a game must not
// advance under a dialog or a menu.
class MainWindow : public QMainWindow {
public:
    // Command ids of the menu.
    enum Command {
        NewGame = 32771,
        NewGameOnline = 32772,
        Option = 32773,
        Guide = 32774,
        Hint = 32775,
        About = 104,
        Exit = 105,
    };

    // Milliseconds between idle steps, and between them while the game waits
    // for the user.
    static constexpr int idleStep = 20;
    static constexpr int waitingStep = 100;
    // The window's size and place, in the data folder.
    static constexpr const char* placeFileName = "window.cfg";

    MainWindow(MainGame& game, Update& update);
    ~MainWindow() override;

    // Starts the controller, the update check and the first hand. False when
    // the controller could not start (the user has been told).
    bool start();
    void command(int id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    QMenu* addMenu(const char* text);
    void idle();
    void wakeIdle();
    void startNewGame(int id);
    static std::string placeFile();
    void restorePlace();
    void savePlace();
    // The Hint item of the File menu and its key, H.
    void addHint(QMenu* menu);

    MainGame& game;
    Update& update;
    QtTableWidget* table;
    std::unique_ptr<QtDesktop> desktop;
    QTimer idleTimer;
    // Says the announcements aloud when the settings ask for it.
    QtSpeaker speaker;
    bool inIdle = false;
    bool released = false;
    bool started = false;
};
