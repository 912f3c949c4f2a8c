#pragma once

#include "gfx/DrawSurface.h"
#include "gfx/Geometry.h"
#include "gfx/GlyphonApi.h"

#include <QFont>

#include <cstdarg>
#include <optional>
#include <string>

// One font with its current colour: the only way anything is written on the table. draw
// formats like printf (the table uses %s and %d) into a buffer of bufferSize bytes, cutting what
// does not fit, and writes the text into a rectangle with the alignment flags below, honouring
// line breaks only where the text has them and filling each line's cells with the background
// colour. As the platform's text call without the no-prefix flag, "&&" shows as one "&" and a
// lone "&" underlines the character after it. A coloured text goes through the optional text
// library when it is loaded and took this font; black text is always written by the platform's own
// drawing. Grafics holds two.
class Text {
public:
    // Alignment flags (combinable; left and top are 0). Vertical centring and bottom
    // alignment apply to single-line text only.
    enum Flags : unsigned {
        Left = GLYPHON_DT_LEFT,
        Top = GLYPHON_DT_TOP,
        Center = GLYPHON_DT_CENTER,
        Right = GLYPHON_DT_RIGHT,
        VCenter = GLYPHON_DT_VCENTER,
        Bottom = GLYPHON_DT_BOTTOM,
        SingleLine = GLYPHON_DT_SINGLELINE,
        NoClip = GLYPHON_DT_NOCLIP,
    };
    static constexpr int bufferSize = 508;

    Text() = default;
    // Hands the library's font back to it when the library is still loaded.
    virtual ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // A positive height is the cell height (ascent plus descent), a negative one the character
    // height, 0 the usual size; a width above 0 is the average character width, 0 the face's
    // own. Weight 100..900 (0 is normal). False, with nothing else changed, when no font can be
    // made (no face, sizes beyond reason, or no graphical session to take fonts from).
    bool create(int height, int width, int weight, int italic, const char* faceName,
                ColorRef colour);
    void setColor(ColorRef colour) { color = colour; }
    ColorRef getColor() const { return color; }

    // Formats and writes; false, writing nothing, when the font was never made. The text may
    // run outside the rectangle.
    bool draw(DrawSurface& surface, ColorRef background, const EdgeRect& rect, unsigned flags,
              const char* format, ...) __attribute__((format(printf, 6, 7)));

    // printf-style formatting into at most bufferSize - 1 bytes.
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool hasFont() const { return font.has_value(); }
    const QFont& qfont() const { return *font; }
    GlyphonFont* libraryFont() const { return glyphonFont; }

private:
    void writeWithPlatform(DrawSurface& surface, ColorRef background, const EdgeRect& rect,
                           unsigned flags, const char* text) const;

    std::optional<QFont> font;
    ColorRef color = 0;
    GlyphonFont* glyphonFont = nullptr;
};
