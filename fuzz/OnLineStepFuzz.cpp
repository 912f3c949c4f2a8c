// Plays arbitrary bytes as the game server's side of an online engine's
// connection: the engine's reader delivers whatever parses as messages, and
// its step handles them, seating players, starting the hand when a table is
// complete and relaying moves, as the controller would drive it. Nothing that
// arrives may read or write out of bounds, leak, or allocate without limit.
#include "fuzz/LoopbackServer.h"
#include "msg/Obj.h"
#include "net/OnLine.h"
#include "proto/Catalogue.h"
#include "support/TickCount.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The controller's part: a complete table starts its hand.
void answerController(msg::Obj& mainGame, engine::OnLine& online) {
    while (std::unique_ptr<msg::Message> message = mainGame.getMessage()) {
        if (message->name == msg::START_GAME_ONLINE) {
            online.startGame(-1, false);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint16_t port = [] {
        setTickCountSource([] { return 12345U; });
        return fuzzserver::listenerPort();
    }();
    msg::Obj mainGame;
    mainGame.init(msg::MAIN_GAME);
    auto online = std::make_unique<engine::OnLine>();
    // The same secret bytes every run, so that an input replays alike.
    online->secretSource = [](fair::Digest& secret) {
        secret.fill(7);
        return true;
    };
    if (!online->init("127.0.0.1", port)) {
        std::abort();
    }
    int server = fuzzserver::acceptAndFeed(data, size);
    online->setPlayer(0, false, "Ann");
    online->waitForReader();
    // Each message takes at least seven bytes, and each step handles one.
    for (size_t i = 0; i <= size / 7; ++i) {
        online->step(3000.0f);
        answerController(mainGame, *online);
    }
    online.reset();
    ::close(server);
    return 0;
}
