/*
 * Runs painting without a display. ensureApplication creates one QGuiApplication on Qt's offscreen
 * platform if none exists, render paints into a new image of the window's size and ratio, and
 * redraw counts redraws and keeps the picture of the stored paint.
 */
#include "gfx/OffscreenWindow.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>

void OffscreenWindow::ensureApplication() {
    // Static because QGuiApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "brivola";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        // An overwrite flag of 0 keeps any QT_QPA_PLATFORM already set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
    }
}

void OffscreenWindow::redraw() {
    ++redraws;
    if (redrawPaint) {
        picture = render(redrawPaint);
    }
}

QImage OffscreenWindow::render(const Paint& paint, bool* painted) const {
    // The size is in device pixels, rounded up: 100×50 at ratio 1.5 gives 150×75.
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
