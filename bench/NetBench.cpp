// Messages through a loopback connection: the reader receives its text lines
// one byte per system call, so this shows what a message costs to read.
#include "msg/Block.h"
#include "msg/Obj.h"
#include "tests/msg/RemoteLink.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

// One "CARD_CHOICED" move of two cards, as the server relays it.
std::string relayedMove() {
    std::string message = "CARD_CHOICED\r\nPlayer2\r\nPlayer1\r\n";
    message += std::string("\x10\x00\x00\x00", 4);
    message += std::string(16, '\x01');
    return message;
}

void BM_ReadMessage(benchmark::State& state) {
    LoopbackListener listener;
    RemoteLink link(listener, "Player1");
    const std::string message = relayedMove();
    for (auto _ : state) {
        link.peer.send(message);
        benchmark::DoNotOptimize(link.remote.readMessage());
        link.remote.getMessage();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
}
BENCHMARK(BM_ReadMessage);

void BM_PostMessage(benchmark::State& state) {
    LoopbackListener listener;
    RemoteLink link(listener, "Player2");
    std::thread drain([&] { link.peer.discard(); });
    for (auto _ : state) {
        msg::Block move = msg::Block::allocate(16);
        benchmark::DoNotOptimize(
            link.remote.post("Player1", "CARD_CHOICED", move.release(), 16, true));
    }
    link.sock.Close();
    drain.join();
}
BENCHMARK(BM_PostMessage);

} // namespace
