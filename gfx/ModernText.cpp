#include "gfx/ModernText.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace modern {

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QFont fontFor(const Style& style, double scale) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size * scale))));
    font.setBold(style.bold);
    return font;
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
    QPainter& painter = surface.painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DrawSurface::toColor(colour));
    const double radius = 4 * scale;
    painter.drawRoundedRect(rect.toQRect(), radius, radius);
    painter.restore();
}

void write(DrawSurface& surface, const EdgeRect& rect, double scale, const Style& style,
           int alignment, const std::string& text) {
    QPainter& painter = surface.painter();
    painter.save();
    const QFont font = fontFor(style, scale);
    painter.setFont(font);
    painter.setPen(DrawSurface::toColor(style.colour));
    QString shown = QString::fromUtf8(text.c_str());
    const QRect box = rect.toQRect();
    if (!shown.contains(QLatin1Char('\n')) && (alignment & Qt::TextWordWrap) == 0) {
        shown = QFontMetrics(font).elidedText(shown, Qt::ElideRight, box.width());
    }
    painter.drawText(box, alignment, shown);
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
