#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace cardgen {

class SvgRecordEngine;

// A paint device that keeps what is painted on it as an SVG document: every path, polygon and
// ellipse becomes one <path> element with its fill, its outline and the painter's transform.
// It records what the artwork draws (shapes in solid colours); pictures and gradients are not
// kept. The icon is drawn on it once to give the scalable desktop icon the same shapes as the
// pixel icons.
class SvgRecorder : public QPaintDevice {
public:
    explicit SvgRecorder(QSize size);
    ~SvgRecorder() override;

    QPaintEngine* paintEngine() const override;

    // The whole document: the view box is the device's size in pixels.
    QByteArray document() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<SvgRecordEngine> engine_;
};

} // namespace cardgen
