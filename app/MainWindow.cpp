/*
 * A Qt main window that holds the table widget, passes its paints, clicks, keys, questions and
 * announcements to MainGame, and drives the game with a timer that calls MainGame::ilde. start
 * must be called after construction: it initialises the game and the updater, deals the first
 * game, restores the window's place and only then starts the timer. The timer runs at idleStep,
 * slows to waitingStep while only the user can move the game, and wakeIdle brings it back after
 * input. closeEvent asks before leaving a hand, then saves the window's place and releases the
 * game and sockets once.
 */
#include "app/MainWindow.h"

#include "app/MainGame.h"
#include "net/TCPSock.h"
#include "net/WebHost.h"
#include "net/WebRequest.h"
#include "platform/QtDesktop.h"
#include "platform/QtTableWidget.h"
#include "support/Config.h"
#include "support/FileConfig.h"
#include "support/LangKeys.h"
#include "support/SystemInfo.h"
#include "support/Update.h"

#include "BuildConfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QShortcut>

#include <cstdlib>
#include <filesystem>

MainWindow::MainWindow(MainGame& game, Update& update)
    : game(game), update(update), table(new QtTableWidget(this)) {
    setWindowTitle(QStringLiteral("Brivola"));
    QIcon icon(QStringLiteral(":/icons/107.png"));
    icon.addFile(QStringLiteral(":/icons/108.png"));
    setWindowIcon(icon);
    setCentralWidget(table);
    buildMenu();
    resize(762, 530);
    desktop = std::make_unique<QtDesktop>(this, table);
    table->onPaint([this](DrawSurface& surface) { return this->game.onPaint(surface); });
    // Clicks and keys call wakeIdle, so the timer is back at its fast step right after input.
    table->onClick([this](int x, int y) {
        this->game.onClick(x, y);
        wakeIdle();
    });
    table->onKeys(
        [this](TableKey key) {
            const bool acted = this->game.onKey(key);
            wakeIdle();
            return acted;
        },
        [this] { return this->game.tableSpeech(); });
    table->onQuestion([this](int x, int y) { return this->game.questionAnswerAt(x, y); });
    table->onSelection([this](int line) { return this->game.outlineCombination(line); });
    table->onAnnounce([this](const std::string& text) {
        // Announcements are spoken only when the SpeakPlays setting is 1.
        if (getConfig().getInt("SpeakPlays") == 1) {
            speaker.say(text);
        }
    });
    // A failed paint ends the whole application.
    table->onPaintFailure([] { QApplication::quit(); });
    connect(&idleTimer, &QTimer::timeout, this, [this] { idle(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu() {
    // Every menu action goes through command(id), so menus and shortcuts share one path.
    const auto add = [this](QMenu* menu, const char* text, int id, QKeySequence keys) {
        QAction* action =
            menu->addAction(QString::fromUtf8(text), this, [this, id] { command(id); });
        action->setShortcut(keys);
    };
    QMenu* file = addMenu(langkey::menuFile);
    add(file, langkey::menuNewGame, NewGame, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(file, langkey::menuNewGameOnline, NewGameOnline, {});
    addHint(file);
    file->addSeparator();
    add(file, langkey::menuOption, Option, {});
    file->addSeparator();
    add(file, langkey::menuExit, Exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* help = addMenu(langkey::menuHelp);
    add(help, langkey::menuGuide, Guide, QKeySequence(Qt::Key_F1));
    help->addSeparator();
    add(help, langkey::menuAbout, About, {});
    // "?" and "/" also open the About dialog, besides its menu entry.
    for (const char* key : {"?", "/"}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(key)), this);
        connect(shortcut, &QShortcut::activated, this, [this] { command(About); });
    }
}

// Closed by Escape, a menu opened from the keyboard would leave the keys with
// the menu bar: they go back to the table instead.
QMenu* MainWindow::addMenu(const char* text) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(text));
    connect(menu, &QMenu::aboutToHide, this, [this] {
        // singleShot(0) puts off the focus change until the menu has finished hiding.
        QTimer::singleShot(0, table, [this] { table->setFocus(Qt::OtherFocusReason); });
    });
    return menu;
}

void MainWindow::addHint(QMenu* menu) {
    QAction* hint =
        menu->addAction(QString::fromUtf8(langkey::menuHint), this, [this] { command(Hint); });
    hint->setShortcut(QKeySequence(QStringLiteral("H")));
}

bool MainWindow::start() {
    // When init fails, the game is deleted and false tells the caller the window cannot go on.
    if (!game.init(desktop.get())) {
        desktop->messageBox(langkey::gameNotStarted, "", Desktop::Buttons::Ok, Desktop::Icon::None);
        game.deleteGame();
        return false;
    }
    started = true;
    // The updater's texts come from the folder of the chosen language.
    const std::string texts = "config/Quenzar/" + getConfig().get("lang");
    update.setWebRequest([](const std::string& host, int port, const std::string& path,
                            std::string_view key, std::string* error) {
        WebAnswer answer = askWebServer(host, port, path, key);
        if (error) {
            *error = answer.error;
        }
        return answer.line;
    });
    update.setPort(webPort());
    // The build version is read as a float; the update check starts only when init succeeds.
    if (update.init(desktop.get(), texts, webHost(), "brivola",
                    std::strtof(build::version, nullptr))) {
        update.start();
    }
    command(NewGame);
    // After the first deal, which fits the window to the table's least size
    // before the window is laid out.
    restorePlace();
    idleTimer.start(idleStep);
    return true;
}

void MainWindow::idle() {
    // An open menu holds the game too, as a menu's own loop would.
    if (inIdle || desktop->isModal() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        return;
    }
    // inIdle skips a timer tick that comes from a nested event loop while ilde is still running.
    inIdle = true;
    const bool goOn = game.ilde();
    inIdle = false;
    // A false result from ilde stops the timer and ends the program.
    if (!goOn) {
        idleTimer.stop();
        QApplication::quit();
        return;
    }
    // While only the user can move the game, idle steps come less often;
    // any input of the user brings them back to every 20 ms.
    const int interval = game.waitsForUser() ? waitingStep : idleStep;
    if (idleTimer.interval() != interval) {
        idleTimer.setInterval(interval);
    }
}

void MainWindow::wakeIdle() {
    // Only a running timer is restarted, so one stopped at closing stays stopped.
    if (idleTimer.isActive()) {
        idleTimer.start(idleStep);
    }
}

void MainWindow::startNewGame(int id) {
    if (id == NewGame) {
        game.newGameFromMenu();
    } else {
        game.newGameOnLineFromMenu();
    }
}

void MainWindow::command(int id) {
    wakeIdle();
    switch (id) {
    case NewGame:
    case NewGameOnline:
        startNewGame(id);
        break;
    case Option:
        // false here, unlike the first-start call in loadSettings.
        desktop->optionDialog(game.getConfigTables(), false);
        // A change of view shows at once.
        desktop->repaint();
        break;
    case Guide:
        game.openGuide(isWindowsXPOrLater());
        break;
    case About:
        desktop->aboutDialog();
        break;
    case Exit:
        close();
        break;
    case Hint:
        game.hint();
        break;
    default:
        break;
    }
}

std::string MainWindow::placeFile() {
    std::optional<std::string> folder = MainGame::dataFolder();
    // With no data folder the name is empty, and both restoring and saving the place are skipped.
    return folder ? *folder + "/" + placeFileName : std::string();
}

void MainWindow::restorePlace() {
    FileConfig place;
    const std::string file = placeFile();
    // A missing file is the usual first start: nothing to say about it.
    if (file.empty() || !std::filesystem::exists(file)) {
        return;
    }
    if (place.load(file)) {
        // The geometry is kept as base64 under the key "Geometry".
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(place.get("Geometry"))));
    }
}

void MainWindow::savePlace() {
    FileConfig place;
    place.set("Geometry", saveGeometry().toBase64().toStdString());
    const std::string file = placeFile();
    if (!file.empty()) {
        place.save(file);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The question on the table is answered No first; the window closes after it.
    if (table->isAsking()) {
        table->endQuestion(Desktop::No);
        // The queued close runs closeEvent again after the question's answer has been handled.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        event->ignore();
        return;
    }
    // released makes teardown run once; a later close skips the question and is accepted at once.
    if (!released && !game.leaveHand()) {
        event->ignore();
        return;
    }
    if (!released) {
        released = true;
        idleTimer.stop();
        // The place is saved only after a successful start, so a failed start leaves the saved
        // geometry as it was.
        if (started) {
            savePlace();
        }
        game.deleteGame();
        // Socket cleanup comes after deleteGame, which removes the game and its engine first.
        TCPSock::Cleanup();
    }
    event->accept();
}
