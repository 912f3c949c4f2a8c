#pragma once

#include <QRect>

#include <cstdint>

// A colour as the table drawing names it: red in the low byte, then green, then blue; black is 0.
using ColorRef = uint32_t;

constexpr ColorRef rgb(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xff) | (green & 0xff) << 8 | (blue & 0xff) << 16);
}
constexpr int redOf(ColorRef colour) {
    return static_cast<int>(colour & 0xff);
}
constexpr int greenOf(ColorRef colour) {
    return static_cast<int>(colour >> 8 & 0xff);
}
constexpr int blueOf(ColorRef colour) {
    return static_cast<int>(colour >> 16 & 0xff);
}

// A rectangle by its edges, as the layout gives them: the left and top edges are inside, the
// right and bottom edges are the first pixels outside.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    // Strictly inside: a point on an edge is outside.
    constexpr bool containsStrictly(int x, int y) const {
        return left < x && x < right && top < y && y < bottom;
    }
    constexpr EdgeRect shrunk(int by) const {
        return {left + by, top + by, right - by, bottom - by};
    }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    constexpr bool operator==(const EdgeRect&) const = default;
};
