// The game server's message parser on a read buffer full of relayed moves,
// read in place (as the server does) or gathered into the parser's own
// storage (as every message was before, and as a message cut across two
// reads still is).
#include "proto/Frame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 64 KiB of "CARD_CHOICED" moves of one card, back to back.
std::string movesBuffer() {
    const std::string move = msg::encodeFrame("CARD_CHOICED", "L00001", "L00001", "\x01\0\0\0", 4);
    std::string buffer;
    while (buffer.size() + move.size() <= 64 * 1024) {
        buffer += move;
    }
    return buffer;
}

void BM_ParseMoves(benchmark::State& state) {
    const std::string buffer = movesBuffer();
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    const bool inPlace = state.range(0) != 0;
    msg::FrameParser parser(64 * 1024);
    int64_t moves = 0;
    for (auto _ : state) {
        std::size_t pos = 0;
        while (pos < buffer.size()) {
            std::size_t used = 0;
            auto result = inPlace ? parser.feedInPlace(bytes + pos, buffer.size() - pos, used)
                                  : parser.feed(bytes + pos, buffer.size() - pos, used);
            if (result == msg::ParseResult::Complete) {
                benchmark::DoNotOptimize(parser.view().data.data());
                ++moves;
            }
            pos += used;
        }
    }
    state.SetItemsProcessed(moves);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}
// 1: in place; 0: gathered.
BENCHMARK(BM_ParseMoves)->Arg(1)->Arg(0);

} // namespace
