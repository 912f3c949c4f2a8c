/*
 * Computes every Modern table position from the client size, the Classic minimum size and the card
 * cell. The constructor fixes the scale, the raised client size, the scaled cell, the hand row's
 * top and the table rectangle. Every other method derives its rectangle from those, so labels,
 * boxes, piles and buttons move together with the scale. The hit tests walk the same rectangles
 * the painting uses.
 */
#include "gfx/ModernLayout.h"

#include "gfx/Grafics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double maxScale = 3.0;
// Half the width kept for the user's label between the score and the last plays.
constexpr int labelHalf = 90;

} // namespace

ModernLayout::ModernLayout(QSize client, QSize minimum, QSize cell) {
    // Keeps the divisions below away from a zero minimum.
    const int minW = std::max(minimum.width(), 1);
    const int minH = std::max(minimum.height(), 1);
    // Example: a 1200 x 900 client with an 800 x 600 minimum gives s = 1.5. A client below the
    // minimum in either direction gives s under 1, which the clamp raises to 1, while w and h are
    // raised to the minimum.
    s = std::min(static_cast<double>(client.width()) / minW,
                 static_cast<double>(client.height()) / minH);
    s = std::clamp(s, 1.0, maxScale);
    w = std::max(client.width(), minimum.width());
    h = std::max(client.height(), minimum.height());
    // With a 71 x 96 cell at s = 1.5, cw = 107 (106.5 rounded away from zero), ch = 144 and top =
    // 900 - 15 - 144 = 741. The table then runs from (102, 102) to (1098, 639).
    cw = px(cell.width());
    ch = px(cell.height());
    top = h - px(10) - ch;
    tableRect = {px(68), px(68), w - px(68), top - px(68)};
}

int ModernLayout::px(int classic) const {
    return static_cast<int>(std::lround(classic * s));
}

EdgeRect ModernLayout::handCard(int handSize, int index) const {
    const int gap = Grafics::spreadGap(w, handSize, cw);
    const int left = gap + index * (cw + gap);
    return {left, top, left + cw, top + ch};
}

EdgeRect ModernLayout::tableCard(int count, int index) const {
    const EdgeRect& t = tableRect;
    // Up to two cards lie in one row. More are split with count / 2 in the first row and the rest
    // in the second: 5 cards give 2 above and 3 below, with indices 2..4 at places 0..2 of the
    // second row. The +2 keeps cards off the table's edge.
    const int rows = count <= 2 ? 1 : 2;
    const int rowGap = Grafics::spreadGap(t.height(), rows, ch);
    const int firstTop = t.top + rowGap + 2;
    const int firstRow = count / rows;
    const bool second = rows == 2 && index >= count / 2;
    const int inRow = second ? count / 2 + count % 2 : firstRow;
    const int at = second ? index - count / 2 : index;
    const int gap = Grafics::spreadGap(t.width(), inRow, cw);
    const int left = t.left + gap + 2 + at * (cw + gap);
    const int y = second ? firstTop + ch + rowGap : firstTop;
    return {left, y, left + cw, y + ch};
}

EdgeRect ModernLayout::label(int seat) const {
    switch (seat) {
    case 0:
        return {px(70), top - px(60), w - px(70), top - px(4)};
    case 1:
        return {px(4), px(70), px(64), top - px(70)};
    case 2:
        return {px(70), px(4), w - px(66), px(64)};
    // Any seat number other than 0..2 gets the right seat's label.
    default:
        return {w - px(64), px(70), w - px(4), top - px(70)};
    }
}

EdgeRect ModernLayout::shownCard(int seat) const {
    // The shown card keeps the cell's proportions within a scaled 60-pixel square. With a 71 x 96
    // cell at s = 1, the top seat's card is 44 x 60 and a side seat's is 60 x 81.
    const int side = px(60);
    if (seat == 2) {
        const int cardW = side * cw / std::max(ch, 1);
        return {px(70), px(4), px(70) + cardW, px(4) + side};
    }
    const int cardH = side * ch / std::max(cw, 1);
    const int left = seat == 1 ? px(4) : w - px(64);
    return {left, px(70), left + side, px(70) + cardH};
}

EdgeRect ModernLayout::namePlate(int seat) const {
    const EdgeRect l = label(seat);
    if (seat == 1 || seat == 3) {
        // Side plates start 6 below the shown card and are 48 tall, cut off at the label's bottom.
        const int below = shownCard(seat).bottom + px(6);
        return {l.left - px(2), below, l.right + px(2), std::min(below + px(48), l.bottom)};
    }
    const int middle = (l.left + l.right) / 2;
    const int half = px(seat == 0 ? labelHalf - 6 : 150);
    const int plateH = px(seat == 0 ? 40 : 22);
    const int y = (l.top + l.bottom - plateH) / 2;
    return {middle - half, y, middle + half, y + plateH};
}

EdgeRect ModernLayout::pile(int team) const {
    const int side = px(60);
    if (team == 0) {
        return {px(4), top - px(64), px(4) + side, top - px(4)};
    }
    return {w - px(64), px(4), w - px(4), px(4) + side};
}

EdgeRect ModernLayout::scoreBox() const {
    const EdgeRect l = label(0);
    // Score and plays split the user's label, leaving 2 x labelHalf scaled pixels free in the
    // middle.
    return {l.left, l.top, w / 2 - px(labelHalf), l.bottom};
}

EdgeRect ModernLayout::playsBox() const {
    const EdgeRect l = label(0);
    return {w / 2 + px(labelHalf), l.top, l.right, l.bottom};
}

EdgeRect ModernLayout::button(Button which) const {
    const int middle = (tableRect.left + tableRect.right) / 2;
    const int bottom = tableRect.bottom - px(8);
    const int buttonTop = bottom - px(26);
    if (which == Continue) {
        return {middle - px(120), buttonTop, middle - px(10), bottom};
    }
    return {middle + px(10), buttonTop, middle + px(120), bottom};
}

int ModernLayout::cardAt(int handSize, int x, int y) const {
    for (int i = 0; i < handSize; ++i) {
        // Points on a boundary belong to no card; the first matching index wins.
        if (handCard(handSize, i).containsStrictly(x, y)) {
            return i;
        }
    }
    return -1;
}

int ModernLayout::seatAt(int x, int y) const {
    for (int seat = 1; seat <= 3; ++seat) {
        if (label(seat).containsStrictly(x, y)) {
            return seat;
        }
    }
    return 0;
}

ModernLayout::Button ModernLayout::buttonAt(int x, int y) const {
    for (Button which : {Continue, Stop}) {
        if (button(which).containsStrictly(x, y)) {
            return which;
        }
    }
    return NoButton;
}
