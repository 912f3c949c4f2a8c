/*
 * Turns a face, a size and a weight into a QFont, also made into a font of the optional Glyphon
 * text library when that library is loaded, and writes formatted text with it. create checks its
 * arguments and sets the pixel size and stretch from the requested cell height and average width.
 * It then replaces any earlier library font. draw formats into a fixed buffer and hands the text
 * to the library when the library is loaded, holds a font and the colour is not 0. Otherwise it
 * uses writeWithPlatform, which places each line by the alignment flags using the helpers here.
 */
#include "gfx/Text.h"

#include "gfx/CMyGDIPlus.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int largestSize = 4096;
constexpr int defaultPixelSize = 16;
constexpr int normalWeight = 400;

// The pixel size (character height) whose ascent plus descent is `cellHeight`.
int pixelSizeForCell(QFont font, int cellHeight) {
    // Measures the face at 100 pixels and scales from that: if a 100-pixel font is 120 high, a
    // 24-pixel cell gives 24 / 1.2 = 20, never less than 1.
    constexpr int reference = 100;
    font.setPixelSize(reference);
    const qreal cellPerPixel = QFontMetricsF(font).height() / reference;
    return std::max(1, qRound(cellHeight / cellPerPixel));
}

// Horizontal stretch (percent) that gives the font an average character width of `width`.
int stretchForWidth(const QFont& font, int width) {
    const qreal natural = QFontMetricsF(font).averageCharWidth();
    // A face that reports no average width keeps its natural stretch instead of dividing by zero.
    if (natural <= 0) {
        return QFont::Unstretched;
    }
    // Stretch is a percentage of the natural width: a natural width of 8 and a requested width of
    // 10 give 125, clamped to 1..4000.
    return std::clamp(qRound(width * 100 / natural), 1, 4000);
}

QStringList linesOf(const QString& text, unsigned flags) {
    QString normalised = text;
    // Single-line text drops every CR and LF and joins the pieces, so "a\nb" becomes "ab".
    if (flags & Text::SingleLine) {
        normalised.remove(QLatin1Char('\r'));
        normalised.remove(QLatin1Char('\n'));
        return {normalised};
    }
    // CR LF is folded first so that it makes one break, not two; a trailing break leaves an empty
    // last line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

// The line as shown: "&&" is one "&", a lone "&" is left out (it marks the next character).
QString withoutPrefixes(const QString& line) {
    QString shown;
    for (qsizetype at = 0; at < line.size(); ++at) {
        // The '&' is skipped and the character after it is kept, so "&&" gives "&" and "a&b" gives
        // "ab"; a lone '&' at the very end is dropped.
        if (line[at] == QLatin1Char('&') && ++at == line.size()) {
            break;
        }
        shown += line[at];
    }
    return shown;
}

int firstLineTop(const EdgeRect& rect, unsigned flags, int lineHeight) {
    if (!(flags & Text::SingleLine)) {
        return rect.top;
    }
    // Placement applies to single-line text only: a rect with top 10 and height 40 and a line
    // height of 16 centre the line at 10 + 12 = 22.
    if (flags & Text::VCenter) {
        return rect.top + (rect.height() - lineHeight) / 2;
    }
    if (flags & Text::Bottom) {
        return rect.bottom - lineHeight;
    }
    return rect.top;
}

int lineLeft(const EdgeRect& rect, unsigned flags, int lineWidth) {
    if (flags & Text::Center) {
        // A line wider than the rectangle gets a negative offset and runs past both sides.
        return rect.left + (rect.width() - lineWidth) / 2;
    }
    if (flags & Text::Right) {
        return rect.right - lineWidth;
    }
    return rect.left;
}

} // namespace

Text::~Text() {
    CMyGDIPlus* library = CMyGDIPlus::instance();
    if (library != nullptr && glyphonFont != nullptr) {
        library->deleteFont(glyphonFont);
    }
}

bool Text::create(int height, int width, int weight, int italic, const char* faceName,
                  ColorRef colour) {
    // Every argument is checked before anything is changed, so a false return leaves the old font,
    // library font and colour in place.
    if (faceName == nullptr || *faceName == '\0' || QGuiApplication::instance() == nullptr ||
        std::abs(height) > largestSize || width < 0 || width > largestSize || weight < 0 ||
        weight > 1000) {
        return false;
    }
    const QString face = QString::fromLocal8Bit(faceName);
    QFont made(face);
    // Weight 0 becomes 400; any other value from 1 to 1000 is passed on unchanged.
    made.setWeight(static_cast<QFont::Weight>(weight == 0 ? normalWeight : std::max(weight, 1)));
    made.setItalic(italic != 0);
    made.setStyleStrategy(QFont::PreferAntialias);
    made.setKerning(false);
    if (height < 0) {
        made.setPixelSize(-height);
    } else if (height > 0) {
        made.setPixelSize(pixelSizeForCell(made, height));
    } else {
        made.setPixelSize(defaultPixelSize);
    }
    if (width > 0) {
        made.setStretch(stretchForWidth(made, width));
    }
    // The library font was made from the QFont held in `font`, so it is handed back before that
    // QFont is replaced.
    if (glyphonFont != nullptr && CMyGDIPlus::instance() != nullptr) {
        CMyGDIPlus::instance()->deleteFont(glyphonFont);
    }
    glyphonFont = nullptr;
    font = made;
    if (CMyGDIPlus* library = CMyGDIPlus::instance()) {
        // The library receives the address of the stored QFont, so the library font is made only
        // after `font` holds the new one.
        glyphonFont = library->createFont(reinterpret_cast<GlyphonHostFont*>(&*font),
                                          reinterpret_cast<const GlyphonChar*>(face.utf16()));
    }
    color = colour;
    return true;
}

std::string Text::format(const char* format, ...) {
    char buffer[bufferSize];
    va_list values;
    va_start(values, format);
    // vsnprintf cuts the text to bufferSize - 1 bytes plus the terminator; only a formatting error
    // gives an empty string.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, values);
    va_end(values);
    return written < 0 ? std::string() : std::string(buffer);
}

bool Text::draw(DrawSurface& surface, ColorRef background, const EdgeRect& rect, unsigned flags,
                const char* format, ...) {
    char buffer[bufferSize];
    va_list values;
    va_start(values, format);
    // Formatting runs before the font check, so va_end always follows va_start.
    if (std::vsnprintf(buffer, sizeof buffer, format, values) < 0) {
        buffer[0] = '\0';
    }
    va_end(values);
    if (!font) {
        return false;
    }
    CMyGDIPlus* library = CMyGDIPlus::instance();
    // A colour of 0 always takes the platform path, even when the library is loaded.
    if (library != nullptr && glyphonFont != nullptr && color != 0) {
        const QString text = QString::fromLocal8Bit(buffer);
        const GlyphonRect area{rect.left, rect.top, rect.right, rect.bottom};
        library->drawFont(glyphonFont, reinterpret_cast<GlyphonSurface*>(&surface), &area, flags,
                          color, reinterpret_cast<const GlyphonChar*>(text.utf16()));
        return true;
    }
    writeWithPlatform(surface, background, rect, flags | NoClip, buffer);
    return true;
}

void Text::writeWithPlatform(DrawSurface& surface, ColorRef background, const EdgeRect& rect,
                             unsigned flags, const char* text) const {
    QPainter& painter = surface.painter();
    // The painter's font and pen are saved here and restored at the end, so the caller's painter
    // is left as it was.
    const QFont previousFont = painter.font();
    const QPen previousPen = painter.pen();
    painter.setFont(*font);
    painter.setPen(DrawSurface::toColor(color));
    const QFontMetrics metrics(*font);
    const int lineHeight = metrics.height();
    int top = firstLineTop(rect, flags, lineHeight);
    // As the platform's text call without its no-prefix flag: "&&" shows one "&", a lone "&"
    // underlines the character after it and is not shown itself.
    constexpr int prefixed = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip;
    for (const QString& line : linesOf(QString::fromLocal8Bit(text), flags)) {
        const int lineWidth = metrics.horizontalAdvance(withoutPrefixes(line));
        const int left = lineLeft(rect, flags, lineWidth);
        // Only the width of each non-empty line is filled with the background; empty lines still
        // move top down by one line height.
        if (lineWidth > 0) {
            surface.fillRect({left, top, left + lineWidth, top + lineHeight}, background);
            painter.drawText(QRect(left, top, lineWidth, lineHeight),
                             prefixed | Qt::AlignLeft | Qt::AlignTop, line);
        }
        top += lineHeight;
    }
    painter.setPen(previousPen);
    painter.setFont(previousFont);
}
