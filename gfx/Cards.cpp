#include "gfx/Cards.h"

#include "engine/Card.h"
#include "resources/Resources.h"

long long Cards::resourceId(int style, int suit, int value) {
    return 55LL * style + 1 + 10LL * suit + value;
}

bool Cards::load(int style, qreal devicePixelRatio, const QString& folder) {
    if (folder == resourceFolder) {
        brivola::initResources();
    }
    for (int suit = 0; suit < engine::SuitCount; ++suit) {
        for (int value = 0; value < engine::ValueCount; ++value) {
            // Ids beyond an int name no picture: such a style fails on its first card.
            const long long id = resourceId(style, suit, value);
            if (id < 1 || id > 0x7fffffff ||
                !images[suit][value].load(folder, static_cast<int>(id), devicePixelRatio)) {
                return false;
            }
        }
    }
    cellWidth = images[0][0].width;
    cellHeight = images[0][0].height;
    return true;
}
