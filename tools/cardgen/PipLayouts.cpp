#include "tools/cardgen/PipLayouts.h"

namespace cardgen {

namespace {

constexpr int italianCoins = 0;

// The usual French arrangements for two to seven.
std::vector<QPointF> frenchPlaces(int count) {
    switch (count) {
    case 2:
        return {{0.5, 0}, {0.5, 1}};
    case 3:
        return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    case 4:
        return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5:
        return {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
    case 6:
        return {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    default:
        return {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    }
}

// Coins and cups spread over the card more than French pips for two to four; from five on
// they follow the French arrangements.
std::vector<QPointF> italianPlaces(int suit, int count) {
    switch (count) {
    case 2:
        return {{0.5, 0.1}, {0.5, 0.9}};
    case 3:
        if (suit == italianCoins) {
            return {{0.1, 0.05}, {0.5, 0.5}, {0.9, 0.95}};
        }
        return {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    case 4:
        return {{0, 0.05}, {1, 0.05}, {0, 0.95}, {1, 0.95}};
    default:
        return frenchPlaces(count);
    }
}

// Pairs crossed in an X, one pair per row, the odd one standing upright through the middle.
std::vector<LongPip> crossedRows(bool swords, int count) {
    std::vector<LongPip> items;
    const int rows = count / 2;
    for (int row = 0; row < rows; ++row) {
        const double top = static_cast<double>(row) / rows;
        const double bottom = static_cast<double>(row + 1) / rows;
        items.push_back(LongPip{{0.0, bottom}, {1.0, top}, swords ? 1 : 0});
        items.push_back(LongPip{{1.0, bottom}, {0.0, top}, swords ? -1 : 0});
    }
    if (count % 2 == 1) {
        items.push_back(LongPip{{0.5, 1.0}, {0.5, 0.0}, 0});
    }
    return items;
}

// Curved blades in nested pairs like brackets round the middle, hilts alternately at the foot
// and the head of the card; the odd one stands straight in the middle.
std::vector<LongPip> nestedArcs(int count) {
    std::vector<LongPip> items;
    const int pairs = count / 2;
    for (int k = 0; k < pairs; ++k) {
        // The outermost pair bows furthest, so the pairs part in the middle like nested ovals.
        const int inward = pairs - 1 - k;
        const double chord = 0.26 - 0.09 * inward;
        const double bow = 0.22 - 0.06 * inward;
        items.push_back(LongPip{{0.5 - chord, 1.0}, {0.5 - chord, 0.0}, 0, -bow});
        items.push_back(LongPip{{0.5 + chord, 0.0}, {0.5 + chord, 1.0}, 0, -bow});
    }
    if (count % 2 == 1) {
        items.push_back(LongPip{{0.5, 1.0}, {0.5, 0.0}, 0, 0});
    }
    return items;
}

} // namespace

std::vector<Pip> compactPips(SuitFamily family, int suit, int count) {
    const bool french = family == SuitFamily::French;
    std::vector<Pip> pips;
    // French pips in the lower half are printed upside down; coins and cups always stand.
    for (const QPointF& at : french ? frenchPlaces(count) : italianPlaces(suit, count)) {
        pips.push_back(Pip{at, french && at.y() > 0.5});
    }
    return pips;
}

std::vector<LongPip> longPips(LongPipLayout layout, bool swords, int count) {
    return layout == LongPipLayout::NestedArcs && swords ? nestedArcs(count)
                                                         : crossedRows(swords, count);
}

} // namespace cardgen
