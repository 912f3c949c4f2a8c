// The game `brivola`: the main window over the controller, the update check
// and the message loop. The process ends with exit code 0 without destroying
// its static objects, as the controller and the update check's thread may
// still be in use when the loop ends.
#include "app/MainGame.h"
#include "app/MainWindow.h"
#include "gfx/CMyGDIPlus.h"
#include "platform/InstallFolder.h"
#include "resources/Resources.h"
#include "support/TickCount.h"
#include "support/Update.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

MainGame game;
Update update;

// BRIVOLA_TIME_SCALE=n runs the game clock n times faster (tests and
// demonstrations only; never set by the program itself).
void applyTimeScale() {
    const char* text = std::getenv("BRIVOLA_TIME_SCALE");
    const int scale = text ? std::atoi(text) : 0;
    if (scale <= 1) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const uint32_t base = getTickCount();
    setTickCountSource([start, base, scale] {
        const auto real = std::chrono::steady_clock::now() - start;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(real).count();
        return base + static_cast<uint32_t>(ms * scale);
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivola"));
    QApplication::setDesktopFileName(QStringLiteral("com.quenzar.brivola"));
    if (!enterInstallFolder(QApplication::applicationFilePath().toStdString())) {
        std::fprintf(stderr, "brivola: the language files (config/lang) cannot be found\n");
    }
    brivola::initResources();
    applyTimeScale();

    // The process-wide instance Text asks for; a library that is not usable is released at once.
    CMyGDIPlus::createInstance();
    auto* window = new MainWindow(game, update);
    const bool started = window->start();
    window->show();
    if (started) {
        QApplication::exec();
    } else {
        // The user has been told; the window has been shown once.
        QApplication::processEvents();
    }
    CMyGDIPlus::destroyInstance();
    std::fflush(nullptr);
    std::_Exit(0);
}
