/*
 * Loads one card picture, flattens it onto an opaque white RGB32 image and derives a grey copy
 * pixel by pixel. load picks the file and its pixel ratio, passes the picture through onWhite,
 * records the logical size and then calls makeGrey. makeGrey reads bitmap through greyOf, so
 * bitmap must be set before it runs. Each successful load replaces both images.
 */
#include "gfx/ImageCard.h"

#include <QFile>
#include <QPainter>

namespace {

constexpr int brightestGrey = 240;
constexpr int greyOfWhite = 170;

// Pixel for pixel: a picture read from an "@2x" file comes with a ratio of 2 of its own, which
// would otherwise draw it at half size.
QImage onWhite(const QImage& picture) {
    QImage composed(picture.size(), QImage::Format_RGB32);
    if (composed.isNull()) {
        return composed;
    }
    composed.fill(Qt::white);
    QPainter painter(&composed);
    painter.drawImage(QRectF(composed.rect()), picture, QRectF(picture.rect()));
    return composed;
}

} // namespace

int ImageCard::greyOf(int red, int green, int blue) {
    // Example: (200, 100, 50) gives 59.8 + 58.7 + 5.7 = 124.2, truncated to 124. Near-white faces
    // fall above 240 and become 170.
    const int grey = static_cast<int>(red * 0.299 + green * 0.587 + blue * 0.114);
    return grey > brightestGrey ? greyOfWhite : grey;
}

bool ImageCard::load(const QString& folder, int id, qreal devicePixelRatio) {
    const QString single = QString("%1/%2.png").arg(folder).arg(id);
    const QString twice = QString("%1/%2@2x.png").arg(folder).arg(id);
    qreal ratio = 1.0;
    QImage picture;
    if (devicePixelRatio > 1.0 && QFile::exists(twice)) {
        picture.load(twice);
        ratio = 2.0;
    }
    // Also reached when the "@2x" file exists but fails to load: the single picture is tried
    // instead and the ratio goes back to 1.
    if (picture.isNull()) {
        picture.load(single);
        ratio = 1.0;
    }
    if (picture.isNull()) {
        return false;
    }
    bitmap = onWhite(picture);
    if (bitmap.isNull()) {
        return false;
    }
    bitmap.setDevicePixelRatio(ratio);
    // Logical size: a 142 x 190 "@2x" picture gives 71 x 95.
    width = static_cast<int>(bitmap.width() / ratio);
    height = static_cast<int>(bitmap.height() / ratio);
    greyBitmap = QImage();
    makeGrey();
    return true;
}

bool ImageCard::makeGrey() {
    QImage grey(bitmap.size(), QImage::Format_RGB32);
    if (grey.isNull()) {
        greyBitmap = QImage();
        return false;
    }
    // Both images are RGB32, so each scan line can be read directly as QRgb values.
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const int g = greyOf(qRed(from[x]), qGreen(from[x]), qBlue(from[x]));
            to[x] = qRgb(g, g, g);
        }
    }
    grey.setDevicePixelRatio(bitmap.devicePixelRatio());
    greyBitmap = grey;
    return true;
}
