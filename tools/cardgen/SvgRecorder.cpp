/*
 * Records painting as SVG text. QPainter calls pass through SvgRecordEngine, which takes the
 * current pen, brush and transform from state updates and appends one <path> element for each
 * drawn path or polygon to a byte buffer. SvgRecorder owns the engine and reports pixel metrics at
 * 72 per inch. When document() is called it wraps the collected elements in an svg root sized to
 * the device. Nothing leaves the buffer until document() is asked for, and it can be asked for at
 * any time.
 */
#include "tools/cardgen/SvgRecorder.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

namespace cardgen {

namespace {

constexpr int pointsPerInch = 72;

// Shortest form with seven significant digits: 0.5 gives "0.5" and 1/3 gives "0.3333333".
QByteArray number(double value) {
    return QByteArray::number(value, 'g', 7);
}

// Colours are written as "#rrggbb". Opacity goes in a separate attribute only when the colour is
// not fully opaque: alpha 128 adds name-opacity="0.5019608".
QByteArray colourAttributes(const char* name, const QColor& colour) {
    QByteArray text =
        QByteArray(" ") + name + "=\"" + colour.name(QColor::HexRgb).toLatin1() + "\"";
    if (colour.alpha() != 255) {
        text += QByteArray(" ") + name + "-opacity=\"" + number(colour.alphaF()) + "\"";
    }
    return text;
}

// Qt stores a cubic curve as one curve element followed by two curve-data elements. The data
// elements get only a blank, so a curve comes out as "C x1 y1 x2 y2 x y", as in "M0 0L10 0C10 5 5
// 10 0 10".
QByteArray pathData(const QPainterPath& path) {
    QByteArray data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo()) {
            data += "M";
        } else if (e.isLineTo()) {
            data += "L";
        } else if (e.isCurveTo()) {
            data += "C";
        } else {
            data += " ";
        }
        data += number(e.x) + " " + number(e.y);
    }
    return data;
}

// Anything but round or square, such as Qt's flat cap, becomes SVG's butt; likewise joins other
// than round and bevel become miter.
QByteArray capName(Qt::PenCapStyle cap) {
    return cap == Qt::RoundCap ? "round" : cap == Qt::SquareCap ? "square" : "butt";
}

QByteArray joinName(Qt::PenJoinStyle join) {
    return join == Qt::RoundJoin ? "round" : join == Qt::BevelJoin ? "bevel" : "miter";
}

} // namespace

// The engine behind SvgRecorder: with every feature claimed, QPainter hands it shapes as they
// were drawn together with the transform, so nothing is flattened to pixels.
class SvgRecordEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any of them. The only drawing calls
    // overridden are drawPath, drawPolygon and an empty drawPixmap.
    SvgRecordEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    // Only pen, brush and transform are tracked; other state changes such as clipping or opacity
    // leave no trace in the output.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) {
            pen_ = state.pen();
        }
        if (state.state() & DirtyBrush) {
            brush_ = state.brush();
        }
        if (state.state() & DirtyTransform) {
            transform_ = state.transform();
        }
    }

    void drawPath(const QPainterPath& path) override { addPath(path, brush_); }

    // A polyline stays open and gets no fill; the other modes close the outline and carry their
    // fill rule.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) {
            path.closeSubpath();
        }
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        addPath(path, mode == PolylineMode ? QBrush(Qt::NoBrush) : brush_);
    }

    const QByteArray& elements() const { return elements_; }

private:
    // Each element is written with the state current at the time, so a change of pen, brush or
    // transform affects only shapes drawn after it.
    void addPath(const QPainterPath& path, const QBrush& brush) {
        QByteArray element = "  <path d=\"" + pathData(path) + "\"";
        if (brush.style() == Qt::NoBrush) {
            element += " fill=\"none\"";
        } else {
            element += colourAttributes("fill", brush.color());
            element += path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\""
                                                          : " fill-rule=\"nonzero\"";
        }
        element += strokeAttributes();
        // SVG's matrix(a b c d e f) takes the same order as QTransform's m11 m12 m21 m22 dx dy.
        if (!transform_.isIdentity()) {
            element += " transform=\"matrix(" + number(transform_.m11()) + " " +
                       number(transform_.m12()) + " " + number(transform_.m21()) + " " +
                       number(transform_.m22()) + " " + number(transform_.dx()) + " " +
                       number(transform_.dy()) + ")\"";
        }
        elements_ += element + "/>\n";
    }

    // A width of zero is written as 1, matching the one-pixel outline that Qt draws for it.
    QByteArray strokeAttributes() const {
        if (pen_.style() == Qt::NoPen) {
            return " stroke=\"none\"";
        }
        // A cosmetic pen keeps its width on screen whatever the transform.
        QByteArray text = colourAttributes("stroke", pen_.color()) + " stroke-width=\"" +
                          number(pen_.widthF() > 0 ? pen_.widthF() : 1.0) + "\"";
        if (pen_.isCosmetic()) {
            text += " vector-effect=\"non-scaling-stroke\"";
        }
        return text + " stroke-linecap=\"" + capName(pen_.capStyle()) + "\" stroke-linejoin=\"" +
               joinName(pen_.joinStyle()) + "\"";
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QByteArray elements_;
};

SvgRecorder::SvgRecorder(QSize size) : size_(size), engine_(std::make_unique<SvgRecordEngine>()) {}

SvgRecorder::~SvgRecorder() = default;

QPaintEngine* SvgRecorder::paintEngine() const {
    return engine_.get();
}

// The view box equals the width and height, so one SVG unit is one device pixel.
QByteArray SvgRecorder::document() const {
    const QByteArray width = QByteArray::number(size_.width());
    const QByteArray height = QByteArray::number(size_.height());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n" +
           engine_->elements() + "</svg>\n";
}

// At 72 per inch the size in millimetres is pixels × 25.4 / 72 in integer arithmetic: 720 pixels
// give 254 mm.
int SvgRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return size_.width() * 254 / (10 * pointsPerInch);
    case PdmHeightMM:
        return size_.height() * 254 / (10 * pointsPerInch);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return pointsPerInch;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace cardgen
