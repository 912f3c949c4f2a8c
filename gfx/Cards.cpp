#include "gfx/Cards.h"

#include "engine/Card.h"
#include "resources/Resources.h"

#include <array>
#include <system_error>
#include <thread>

long long Cards::resourceId(int style, int suit, int value) {
    return 55LL * style + 1 + 10LL * suit + value;
}

bool Cards::loadSuit(int style, int suit, qreal devicePixelRatio, const QString& folder) {
    for (int value = 0; value < engine::ValueCount; ++value) {
        // Ids beyond an int name no picture: such a style fails on its first card.
        const long long id = resourceId(style, suit, value);
        if (id < 1 || id > 0x7fffffff ||
            !images[suit][value].load(folder, static_cast<int>(id), devicePixelRatio)) {
            return false;
        }
    }
    return true;
}

bool Cards::load(int style, qreal devicePixelRatio, const QString& folder) {
    if (folder == resourceFolder) {
        brivola::initResources();
    }
    // Decoding the pictures is most of the work: each suit is decoded on a thread of its own.
    // Where a thread cannot be had, the suit is loaded here instead.
    std::array<std::thread, engine::SuitCount> workers;
    for (int suit = 0; suit < engine::SuitCount; ++suit) {
        const auto work = [=, this] { loadSuit(style, suit, devicePixelRatio, folder); };
        try {
            workers[suit] = std::thread(work);
        } catch (const std::system_error&) {
            work();
        }
    }
    for (std::thread& worker : workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    return keepUpToFirstMissing();
}

bool Cards::keepUpToFirstMissing() {
    bool missing = false;
    for (int suit = 0; suit < engine::SuitCount; ++suit) {
        for (int value = 0; value < engine::ValueCount; ++value) {
            missing = missing || !images[suit][value].isLoaded();
            if (missing) {
                images[suit][value] = ImageCard();
            }
        }
    }
    if (missing) {
        return false;
    }
    cellWidth = images[0][0].width;
    cellHeight = images[0][0].height;
    return true;
}
