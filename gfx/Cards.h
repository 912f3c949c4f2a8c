#pragma once

#include "gfx/ImageCard.h"

#include <QString>

// The 40 pictures of one deck style, in a grid of 5 rows (suit) by 13 columns (value) of which
// rows 0..3 and columns 0..9 are used, and the style's cell size: the size of its first
// picture, in which every card of the style is laid out. Grafics loads one per game.
class Cards {
public:
    static constexpr int Rows = 5;
    static constexpr int Columns = 13;
    static constexpr int StyleCount = 6;
    // Where the program's own card pictures are, by id.
    static constexpr const char* resourceFolder = ":/cards";

    virtual ~Cards() = default;

    // The picture id of a card in a style: each style takes 40 ids from 55 * style + 1, suit
    // by suit and within a suit by value.
    static long long resourceId(int style, int suit, int value);

    // Loads all 40 pictures of the style. When one is missing the result is false, and only
    // the pictures before it in deck order (suit by suit, value by value) stay loaded, with the
    // cell size still 0. A style outside 0..5 has no pictures.
    bool load(int style, qreal devicePixelRatio = 1.0, const QString& folder = resourceFolder);

    // Plain grid lookup: callers pass only cards of the deck.
    ImageCard& image(int suit, int value) { return images[suit][value]; }
    const ImageCard& image(int suit, int value) const { return images[suit][value]; }

    int cardWidth() const { return cellWidth; }
    int cardHeight() const { return cellHeight; }

private:
    bool loadSuit(int style, int suit, qreal devicePixelRatio, const QString& folder);
    // Empties every picture from the first missing one on; true, with the cell size set, when
    // none is missing.
    bool keepUpToFirstMissing();

    ImageCard images[Rows][Columns];
    int cellWidth = 0;
    int cellHeight = 0;
};
