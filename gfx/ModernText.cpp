#include "gfx/ModernText.h"

#include <QFont>
#include <QFontMetrics>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace modern {

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Fonts and cut texts are kept between paints: a font resolved once, and a text measured once
// for its width, make a repaint cheap. Both tables are small (the table shows a few dozen texts)
// and start afresh when they grow past that, as after a change of scale.
constexpr std::size_t keptTexts = 512;

const QFont& fontFor(const Style& style, double scale) {
    static std::map<std::pair<int, bool>, QFont> fonts;
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    const auto key = std::pair(pixels, style.bold);
    if (auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    if (fonts.size() >= keptTexts) {
        fonts.clear();
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(style.bold);
    return fonts.emplace(key, font).first->second;
}

// The smallest share of its size a line that shrinks to fit is written at.
constexpr double smallestShare = 0.75;

// One line as it fits in `width` pixels, with the font it is written in.
struct FittedLine {
    QStaticText text;
    QFont font;
    // How far below the line's top a smaller font starts, to stay centred in the line.
    int drop = 0;
};

// The line in the font, or in a smaller one that fits it whole when it may shrink, or cut with
// an ellipsis; laid out once.
const FittedLine& fitted(const QFont& font, const std::string& text, int width, bool shrink) {
    using Key = std::tuple<std::string, int, int, bool, bool>;
    static std::map<Key, FittedLine> lines;
    const Key key{text, width, font.pixelSize(), font.bold(), shrink};
    if (auto found = lines.find(key); found != lines.end()) {
        return found->second;
    }
    if (lines.size() >= keptTexts) {
        lines.clear();
    }
    const QString whole = QString::fromUtf8(text.c_str());
    QFont shown = font;
    if (shrink) {
        const int smallest =
            std::max(1, static_cast<int>(std::ceil(font.pixelSize() * smallestShare)));
        QFont smaller = font;
        while (smaller.pixelSize() > smallest &&
               QFontMetrics(smaller).horizontalAdvance(whole) > width) {
            smaller.setPixelSize(smaller.pixelSize() - 1);
        }
        if (QFontMetrics(smaller).horizontalAdvance(whole) <= width) {
            shown = smaller;
        }
    }
    QStaticText line(QFontMetrics(shown).elidedText(whole, Qt::ElideRight, width));
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), shown);
    const int drop = (QFontMetrics(font).height() - QFontMetrics(shown).height()) / 2;
    return lines.emplace(key, FittedLine{std::move(line), shown, drop}).first->second;
}

// Each line aligned in the rectangle as the flags say; the block of lines too.
void writeLines(QPainter& painter, const QFont& font, const QRect& box, int alignment,
                const std::string& text, bool shrink) {
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? end : end - from));
        if (end == std::string::npos) {
            break;
        }
        from = end + 1;
    }
    const int lineHeight = QFontMetrics(font).height();
    const int block = lineHeight * static_cast<int>(lines.size());
    int y = box.top();
    if ((alignment & Qt::AlignVCenter) != 0) {
        y += (box.height() - block) / 2;
    } else if ((alignment & Qt::AlignBottom) != 0) {
        y = box.bottom() + 1 - block;
    }
    for (const std::string& line : lines) {
        const FittedLine& shown = fitted(font, line, box.width(), shrink);
        const int width = static_cast<int>(std::ceil(shown.text.size().width()));
        int x = box.left();
        if ((alignment & Qt::AlignHCenter) != 0) {
            x += (box.width() - width) / 2;
        } else if ((alignment & Qt::AlignRight) != 0) {
            x = box.right() + 1 - width;
        }
        painter.setFont(shown.font);
        painter.drawStaticText(QPointF(x, y + shown.drop), shown.text);
        y += lineHeight;
    }
}

} // namespace

double luminance(ColorRef colour) {
    return 0.2126 * channel(redOf(colour)) + 0.7152 * channel(greenOf(colour)) +
           0.0722 * channel(blueOf(colour));
}

double contrast(ColorRef first, ColorRef second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void plate(DrawSurface& surface, const EdgeRect& rect, double scale, ColorRef colour) {
    // Two plain fills make the plate with its corners cut: as quick as a rectangle, softer to
    // the eye.
    const int corner = std::min({std::max(1, static_cast<int>(std::lround(2 * scale))),
                                 rect.width() / 2, rect.height() / 2});
    surface.fillRect({rect.left + corner, rect.top, rect.right - corner, rect.bottom}, colour);
    surface.fillRect({rect.left, rect.top + corner, rect.right, rect.bottom - corner}, colour);
}

void write(DrawSurface& surface, const EdgeRect& rect, double scale, const Style& style,
           int alignment, const std::string& text) {
    QPainter& painter = surface.painter();
    painter.save();
    const QFont& font = fontFor(style, scale);
    painter.setFont(font);
    painter.setPen(DrawSurface::toColor(style.colour));
    const QRect box = rect.toQRect();
    if ((alignment & Qt::TextWordWrap) != 0) {
        painter.drawText(box, alignment, QString::fromUtf8(text.c_str()));
    } else {
        writeLines(painter, font, box, alignment, text, style.shrinkToFit);
    }
    painter.restore();
}

void platedText(DrawSurface& surface, const EdgeRect& rect, double scale, const Style& style,
                int alignment, const std::string& text) {
    plate(surface, rect, scale);
    const int inset = std::max(1, static_cast<int>(std::lround(4 * scale)));
    write(surface, {rect.left + inset, rect.top, rect.right - inset, rect.bottom}, scale, style,
          alignment, text);
}

void ring(DrawSurface& surface, const EdgeRect& rect, int width, ColorRef colour) {
    const QColor c = DrawSurface::toColor(colour);
    QPainter& painter = surface.painter();
    painter.fillRect(QRect(rect.left - width, rect.top - width, rect.width() + 2 * width, width),
                     c);
    painter.fillRect(QRect(rect.left - width, rect.bottom, rect.width() + 2 * width, width), c);
    painter.fillRect(QRect(rect.left - width, rect.top, width, rect.height()), c);
    painter.fillRect(QRect(rect.right, rect.top, width, rect.height()), c);
}

} // namespace modern
