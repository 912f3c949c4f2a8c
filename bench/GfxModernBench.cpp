// The Modern table: a whole frame of a hand under way at the smallest window and at 1920 x 1080,
// and one frame of a capture in motion (the frames repainted at the display's rate).
#include "app/MainGame.h"
#include "gfx/OffscreenWindow.h"
#include "platform/GraficsTable.h"
#include "platform/HeadlessDesktop.h"
#include "resources/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class PaintingDesktop : public HeadlessDesktop {
public:
    explicit PaintingDesktop(QSize size) : window(size) {}
    std::unique_ptr<TableView> createTable() override {
        return std::make_unique<GraficsTable>(&window);
    }
    OffscreenWindow window;
};

// A controller in the Modern view with a hand played until a capture has just been made, the
// user playing the first card of the hand by keys.
class ModernGame {
public:
    explicit ModernGame(QSize size) : desktop(size) {
        OffscreenWindow::ensureApplication();
        brivola::initResources();
        std::filesystem::create_directories(data / "Quenzar/Brivola");
        std::ofstream(data / "Quenzar/Brivola/config.cfg")
            << "#CardsType# #0#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
               "#name# #user#\n#View# #1#\n";
        setenv("APPDATA", data.c_str(), 1);
        std::filesystem::current_path(BRIVOLA_SOURCE_DIR);
        ready = game.init(&desktop) && game.newGameFromMenu();
        desktop.window.onRedraw([this](DrawSurface& surface) { return game.onPaint(surface); });
        for (int i = 0; ready && i < 20000 && !captureMade(); ++i) {
            if (game.userTurn) {
                game.onKey({TableKey::Card, 0});
                game.onKey({TableKey::Play, 0});
            }
            desktop.now += 20;
            ready = game.ilde();
        }
        ready = ready && captureMade();
        captured = desktop.now;
    }
    ~ModernGame() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(data);
    }
    bool captureMade() const {
        const engine::TablePlay* play = game.plays.newest();
        return game.plays.count() >= 8 && play != nullptr && !play->taken.empty();
    }

    void run(benchmark::State& state) {
        if (!ready) {
            state.SkipWithError("no capture was made");
            return;
        }
        const QSize size = desktop.window.clientSize();
        QImage image(size, QImage::Format_RGB32);
        for (auto _ : state) {
            DrawSurface surface(image);
            surface.erase(desktop.window.backgroundColor());
            game.onPaint(surface);
            benchmark::DoNotOptimize(image.constBits());
        }
    }

    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "brivola-bench-modern";
    PaintingDesktop desktop;
    MainGame game;
    bool ready = false;
    uint32_t captured = 0;
};

void BM_ModernFrame(benchmark::State& state) {
    ModernGame modern(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    // Long after the capture: nothing moves.
    modern.desktop.now = modern.captured + 5000;
    modern.run(state);
}
BENCHMARK(BM_ModernFrame)->Args({762, 530})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_ModernMotionFrame(benchmark::State& state) {
    ModernGame modern(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    // Halfway through the capture's motion, where the taken cards are outlined.
    modern.desktop.now = modern.captured + 300;
    modern.run(state);
}
BENCHMARK(BM_ModernMotionFrame)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
