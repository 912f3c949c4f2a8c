// Messages through a loopback connection: the reader receives its text lines
// one byte per system call, so this shows what a message costs to read.
#include "msg/Block.h"
#include "msg/Obj.h"
#include "msg/RemoteObj.h"
#include "net/TCPSock.h"
#include "tests/net/LoopbackPeer.h"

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
    TCPSock sock;
    PeerSocket server = connectAndAccept(sock, listener);
    msg::RemoteObj remote;
    remote.init("Player1", &sock);
    const std::string message = relayedMove();
    for (auto _ : state) {
        server.send(message);
        benchmark::DoNotOptimize(remote.readMessage());
        remote.getMessage();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
    sock.Close();
}
BENCHMARK(BM_ReadMessage);

void BM_PostMessage(benchmark::State& state) {
    LoopbackListener listener;
    TCPSock sock;
    PeerSocket server = connectAndAccept(sock, listener);
    msg::RemoteObj remote;
    remote.init("Player2", &sock);
    std::thread drain([&] { server.discard(); });
    for (auto _ : state) {
        msg::Block move = msg::Block::allocate(16);
        benchmark::DoNotOptimize(remote.post("Player1", "CARD_CHOICED", move.release(), 16, true));
    }
    sock.Close();
    drain.join();
}
BENCHMARK(BM_PostMessage);

} // namespace
