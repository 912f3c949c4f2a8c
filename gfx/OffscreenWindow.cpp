#include "gfx/OffscreenWindow.h"

#include <cmath>

void OffscreenWindow::redraw() {
    ++redraws;
    if (redrawPaint) {
        picture = render(redrawPaint);
    }
}

QImage OffscreenWindow::render(const Paint& paint, bool* painted) const {
    QImage image(static_cast<int>(std::ceil(size.width() * ratio)),
                 static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    {
        DrawSurface surface(image);
        surface.erase(background);
        const bool ok = paint(surface);
        if (painted != nullptr) {
            *painted = ok;
        }
    }
    return image;
}
