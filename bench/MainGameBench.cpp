// The time from the command "New Game" to the dealt table painted: the old
// game released, a new engine and table drawing (card pictures loaded), the
// deal, and the synchronous repaint into the window's image.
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

// The headless desktop with a real table drawing in an off-screen window.
class PaintingDesktop : public HeadlessDesktop {
public:
    std::unique_ptr<TableView> createTable() override {
        return std::make_unique<GraficsTable>(&window);
    }
    OffscreenWindow window{QSize(744, 539)};
};

void BM_NewGameToDealtTable(benchmark::State& state) {
    OffscreenWindow::ensureApplication();
    brivola::initResources();

    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brivola-bench";
    std::filesystem::create_directories(data / "Quenzar/Brivola");
    std::ofstream(data / "Quenzar/Brivola/config.cfg")
        << "#CardsType# #4#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n#name# #user#\n";
    setenv("APPDATA", data.c_str(), 1);
    std::filesystem::current_path(BRIVOLA_SOURCE_DIR);
    {
        PaintingDesktop desktop;
        MainGame game;
        if (!game.init(&desktop)) {
            state.SkipWithError("the controller did not start");
            return;
        }
        desktop.window.onRedraw([&game](DrawSurface& surface) { return game.onPaint(surface); });
        for (auto _ : state) {
            if (!game.newGameFromMenu()) {
                state.SkipWithError("no game");
                break;
            }
            benchmark::DoNotOptimize(desktop.window.picture.constBits());
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_NewGameToDealtTable)->Unit(benchmark::kMillisecond);

} // namespace
