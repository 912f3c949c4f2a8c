#pragma once

#include "gfx/DrawSurface.h"
#include "gfx/Geometry.h"

#include <QString>

#include <string>

// Writing on the Modern table: every text lies on a plate of its own dark colour, so its
// contrast does not depend on the cloth or the cards beneath, and its size follows the scale.
// The colours are chosen for a contrast of at least 4.5:1 against their plate.
namespace modern {

inline constexpr ColorRef plateColor = rgb(12, 30, 18);
inline constexpr ColorRef textColor = rgb(255, 255, 255);
inline constexpr ColorRef accentColor = rgb(255, 220, 0);
inline constexpr ColorRef ringColor = rgb(255, 220, 0);
inline constexpr ColorRef buttonColor = rgb(255, 220, 0);
inline constexpr ColorRef secondButtonColor = rgb(225, 228, 225);
inline constexpr ColorRef buttonTextColor = rgb(0, 0, 0);
inline constexpr ColorRef sweepTextColor = rgb(120, 200, 255);
inline constexpr ColorRef headingColor = rgb(255, 130, 120);

// The relative luminance of a colour and the contrast of two colours, 1 to 21.
double luminance(ColorRef colour);
double contrast(ColorRef first, ColorRef second);

// A text in pixels of `size` at scale 1, bold or not.
struct Style {
    int size = 12;
    bool bold = true;
    ColorRef colour = textColor;
    // A line too long for the rectangle is written smaller, down to three quarters of its size,
    // when that makes it fit whole: for a name, which reads badly cut.
    bool shrinkToFit = false;
};

// Fills the plate and writes the text in it with the Qt alignment flags, line by line at the
// line breaks, each line cut with an ellipsis where it is too long (word wrapping, when asked
// for, breaks lines instead; a style that shrinks to fit writes it smaller first).
void plate(DrawSurface& surface, const EdgeRect& rect, double scale, ColorRef colour = plateColor);
void write(DrawSurface& surface, const EdgeRect& rect, double scale, const Style& style,
           int alignment, const std::string& text);
void platedText(DrawSurface& surface, const EdgeRect& rect, double scale, const Style& style,
                int alignment, const std::string& text);
// A ring of `width` pixels round the outside of the rectangle.
void ring(DrawSurface& surface, const EdgeRect& rect, int width, ColorRef colour);

} // namespace modern
