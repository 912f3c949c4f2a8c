#pragma once

#include "platform/QtSpeaker.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class MainGame;
class QMenu;
class QtDesktop;
class QtTableWidget;
class Update;

// The program's one window: the menu and its two About keys, the table in the
// client area (painted by the controller, clicks handed to it), the idle step
// every 20 ms, and the end of the program when it is closed or "Exit" is
// chosen. The idle step never runs inside itself, while a message box or
// dialog runs its own loop, or while a menu is open, as a game must not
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
    void idle();
    void wakeIdle();
    void openHelp();
    void startNewGame(int id);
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
};
