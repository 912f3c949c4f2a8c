/*
 * Caches card pictures scaled to the device-pixel size they are drawn at. use ties the cache to
 * one Cards set and style and empties it when either changes. picture looks up a key made of suit,
 * value, grey and pixel size. On a miss it takes the sharpest source, scales it smoothly and
 * stores the result.
 */
#include "gfx/ModernPictures.h"

#include <cmath>

namespace {

// Enough sizes for every place a card is shown at one scale; more means the scale changed.
constexpr std::size_t maxKept = 400;

} // namespace

void ModernPictures::use(const Cards* cards, int deckStyle) {
    if (cards != plain || deckStyle != style) {
        plain = cards;
        style = deckStyle;
        // The sharp set belongs to the old style, so it is dropped and may be loaded once more.
        sharp.reset();
        sharpTried = false;
        scaled.clear();
    }
}

const ImageCard* ModernPictures::source(const engine::Card& card, QSize devicePixels) {
    const ImageCard& own = plain->image(card.suit, card.value);
    const bool larger =
        devicePixels.width() > own.bitmap.width() || devicePixels.height() > own.bitmap.height();
    if (!larger) {
        return &own;
    }
    // The sharp set is tried only once; a failed load is not retried until use changes the style.
    if (!sharpTried) {
        sharpTried = true;
        sharp = std::make_unique<Cards>();
        if (!sharp->load(style, 2.0)) {
            sharp.reset();
        }
    }
    if (!sharp) {
        return &own;
    }
    const ImageCard& twice = sharp->image(card.suit, card.value);
    return twice.isLoaded() ? &twice : &own;
}

const QImage& ModernPictures::picture(const engine::Card& card, bool grey, QSize size,
                                      qreal ratio) {
    if (plain == nullptr || !card.isValid() || size.isEmpty()) {
        return none;
    }
    // Example: 71 x 96 logical pixels at ratio 2 become a 142 x 192 picture, keyed by those device
    // pixels.
    const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    const Key key{card.suit, card.value, grey, pixels.width(), pixels.height()};
    if (auto found = scaled.find(key); found != scaled.end()) {
        return found->second;
    }
    const ImageCard* from = source(card, pixels);
    if (!from->isLoaded()) {
        return none;
    }
    // A grey request falls back to the colour picture when the source has no grey copy.
    const QImage& original = grey && from->hasGrey() ? from->greyBitmap : from->bitmap;
    // The returned reference lives in the map, so it stays valid only until the next clear here,
    // in use or in clear().
    if (scaled.size() >= maxKept) {
        scaled.clear();
    }
    QImage made = original.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    made.setDevicePixelRatio(ratio);
    return scaled.emplace(key, std::move(made)).first->second;
}
