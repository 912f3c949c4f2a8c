// The table drawing: a whole repaint and the loading of a deck style.
#include "gfx/Cards.h"
#include "gfx/Grafics.h"
#include "gfx/OffscreenWindow.h"

#include <benchmark/benchmark.h>

using engine::Card;
using engine::CardVector;

namespace {

CardVector cardsFrom(int first, int count) {
    CardVector cards;
    for (int i = first; i < first + count; ++i) {
        cards.push_back(Card(i % 4, i / 4));
    }
    return cards;
}

// A busy moment of a hand at 762 x 530: the user's ten cards in grey, every other seat
// showing its chosen card, ten cards on the table and a sweep announced.
void BM_FullRepaint(benchmark::State& state) {
    OffscreenWindow::ensureApplication();
    OffscreenWindow window(QSize(762, 530));
    Grafics grafics;
    if (!grafics.init(&window, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the deck style could not be loaded");
        return;
    }
    const CardVector hand = cardsFrom(0, 10);
    const CardVector table = cardsFrom(10, 10);
    const char* const names[4] = {"Marta", "PlayerIA_1", "Giacomo", "PlayerIA_3"};
    QImage image(762, 530, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawSurface surface(image);
        surface.erase(window.backgroundColor());
        grafics.paintArea(surface, 0, 10, hand, names[0], false);
        for (int seat = 1; seat < 4; ++seat) {
            grafics.paintArea(surface, seat, 9, cardsFrom(20 + seat, 1), names[seat], seat == 2);
        }
        grafics.paintArea(surface, Grafics::Table, 10, table, names[2], true);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// A deck style with its grey copies, as every new game loads it (argument: style, then
// device pixel ratio).
void BM_LoadDeckStyle(benchmark::State& state) {
    OffscreenWindow::ensureApplication();
    for (auto _ : state) {
        Cards cards;
        if (!cards.load(static_cast<int>(state.range(0)), static_cast<qreal>(state.range(1)))) {
            state.SkipWithError("the deck style could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(cards.cardWidth());
    }
}
BENCHMARK(BM_LoadDeckStyle)
    ->Args({0, 1})
    ->Args({5, 1})
    ->Args({5, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
