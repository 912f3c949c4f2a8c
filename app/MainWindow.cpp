#include "app/MainWindow.h"

#include "app/MainGame.h"
#include "net/TCPSock.h"
#include "net/WebHost.h"
#include "net/WebRequest.h"
#include "platform/QtDesktop.h"
#include "platform/QtTableWidget.h"
#include "support/Config.h"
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
    table->onAnnounce([this](const std::string& text) {
        if (getConfig().getInt("SpeakPlays") == 1) {
            speaker.say(text);
        }
    });
    table->onPaintFailure([] { QApplication::quit(); });
    connect(&idleTimer, &QTimer::timeout, this, [this] { idle(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    const auto add = [this](QMenu* menu, const char* text, int id) {
        menu->addAction(QString::fromUtf8(text), this, [this, id] { command(id); });
    };
    add(file, "New Game", NewGame);
    add(file, "New Game Online", NewGameOnline);
    addHint(file);
    file->addSeparator();
    add(file, "Option", Option);
    file->addSeparator();
    add(file, "Exit", Exit);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    add(help, "Guide", Guide);
    help->addSeparator();
    add(help, "About", About);
    for (const char* key : {"?", "/"}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(key)), this);
        connect(shortcut, &QShortcut::activated, this, [this] { command(About); });
    }
}

void MainWindow::addHint(QMenu* menu) {
    QAction* hint = menu->addAction(QStringLiteral("Hint"), this, [this] { command(Hint); });
    hint->setShortcut(QKeySequence(QStringLiteral("H")));
}

bool MainWindow::start() {
    if (!game.init(desktop.get())) {
        desktop->messageBox(langkey::gameNotStarted, "", Desktop::Buttons::Ok, Desktop::Icon::None);
        game.deleteGame();
        return false;
    }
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
    if (update.init(desktop.get(), texts, webHost(), "brivola",
                    std::strtof(build::version, nullptr))) {
        update.start();
    }
    command(NewGame);
    idleTimer.start(idleStep);
    return true;
}

void MainWindow::idle() {
    // An open menu holds the game too, as a menu's own loop would.
    if (inIdle || desktop->isModal() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        return;
    }
    inIdle = true;
    const bool goOn = game.ilde();
    inIdle = false;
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
        desktop->optionDialog(game.getConfigTables(), false);
        break;
    case Guide:
        openHelp();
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

void MainWindow::openHelp() {
    const std::string file = MainGame::helpFile(getConfig().get("lang"), isWindowsXPOrLater());
    if (!desktop->openDocument(file)) {
        desktop->messageBox(game.translate(langkey::helpFileNotFound),
                            game.translate(langkey::fileNotFound), Desktop::Buttons::Ok,
                            Desktop::Icon::Error);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!released) {
        released = true;
        idleTimer.stop();
        game.deleteGame();
        TCPSock::Cleanup();
    }
    event->accept();
}
