#include "tools/cardgen/PipLayouts.h"

namespace cardgen {

namespace {

constexpr int italianCoins = 0;

std::vector<Pip> frenchPips(int count) {
    std::vector<QPointF> at;
    switch (count) {
    case 2:
        at = {{0.5, 0}, {0.5, 1}};
        break;
    case 3:
        at = {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
        break;
    case 4:
        at = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        break;
    case 5:
        at = {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
        break;
    case 6:
        at = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        break;
    default:
        at = {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        break;
    }
    std::vector<Pip> pips;
    for (const QPointF& p : at) {
        pips.push_back(Pip{p, p.y() > 0.5});
    }
    return pips;
}

std::vector<Pip> italianPips(int suit, int count) {
    const bool coins = suit == italianCoins;
    std::vector<QPointF> at;
    switch (count) {
    case 2:
        at = {{0.5, 0.1}, {0.5, 0.9}};
        break;
    case 3:
        at = coins ? std::vector<QPointF>{{0.1, 0.05}, {0.5, 0.5}, {0.9, 0.95}}
                   : std::vector<QPointF>{{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
        break;
    case 4:
        at = {{0, 0.05}, {1, 0.05}, {0, 0.95}, {1, 0.95}};
        break;
    case 5:
        at = {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
        break;
    case 6:
        at = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        break;
    default:
        at = {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
        break;
    }
    std::vector<Pip> pips;
    for (const QPointF& p : at) {
        pips.push_back(Pip{p, false});
    }
    return pips;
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

// Bowed blades in pairs that cross in the middle, each pair wider than the one inside it,
// the odd one standing upright.
std::vector<LongPip> sheaf(int count) {
    std::vector<LongPip> items;
    const int pairs = count / 2;
    for (int k = 0; k < pairs; ++k) {
        const double spread = pairs == 1 ? 0.5 : 0.2 + 0.3 * k / (pairs - 1);
        items.push_back(LongPip{{0.5 - spread, 1.0}, {0.5 + spread, 0.0}, -1});
        items.push_back(LongPip{{0.5 + spread, 1.0}, {0.5 - spread, 0.0}, 1});
    }
    if (count % 2 == 1) {
        items.push_back(LongPip{{0.5, 1.0}, {0.5, 0.0}, 0});
    }
    return items;
}

} // namespace

std::vector<Pip> compactPips(SuitFamily family, int suit, int count) {
    return family == SuitFamily::French ? frenchPips(count) : italianPips(suit, count);
}

std::vector<LongPip> longPips(LongPipLayout layout, bool swords, int count) {
    return layout == LongPipLayout::Sheaf && swords ? sheaf(count) : crossedRows(swords, count);
}

} // namespace cardgen
