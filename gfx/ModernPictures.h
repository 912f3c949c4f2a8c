#pragma once

#include "engine/Types.h"
#include "gfx/Cards.h"

#include <QImage>

#include <map>
#include <memory>
#include <tuple>

// The card pictures of the Modern table at the sizes it shows them. Each picture is scaled
// once, smoothly, from the sharpest source there is (the "@2x" pictures whenever the shown size
// times the device pixel ratio is above the style's own size) and kept; painting then copies
// pixel for pixel. A change of the window's ratio or of the table's scale starts afresh.
class ModernPictures {
public:
    // The style's pictures as loaded for the window; the sharp ones are loaded on first need.
    void use(const Cards* plain, int style);
    // The card (colour, or its grey copy) at `size` logical pixels for a surface of that device
    // pixel ratio; a null image for a card outside the deck.
    const QImage& picture(const engine::Card& card, bool grey, QSize size, qreal ratio);
    // Forgets every scaled picture, e.g. when the scale changes.
    void clear() { scaled.clear(); }

private:
    const ImageCard* source(const engine::Card& card, QSize devicePixels);

    const Cards* plain = nullptr;
    int style = -1;
    std::unique_ptr<Cards> sharp;
    bool sharpTried = false;
    using Key = std::tuple<int, int, bool, int, int>;
    std::map<Key, QImage> scaled;
    QImage none;
};
