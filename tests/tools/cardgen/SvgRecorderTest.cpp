/*
 * Checks SvgRecorder, a paint device that QPainter draws on and whose document() gives SVG text.
 * pathsOf reads that text back and returns the attributes of each <path> in drawing order, so the
 * tests can compare path data, fill and stroke attributes, fill rules and transforms shape by
 * shape.
 */
#include "tools/cardgen/SvgRecorder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <vector>

using cardgen::SvgRecorder;

namespace {

// The attributes of every <path> element of the document, in order; fails on XML that does not
// parse or a root that is not <svg>.
std::vector<QXmlStreamAttributes> pathsOf(const QByteArray& document) {
    QXmlStreamReader reader(document);
    std::vector<QXmlStreamAttributes> paths;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // The first start tag is the root and must be <svg>; it is never counted as a path.
        if (!sawRoot) {
            EXPECT_EQ(reader.name(), u"svg");
            sawRoot = true;
        } else if (reader.name() == u"path") {
            paths.push_back(reader.attributes());
        }
    }
    // A parse error ends the reading loop early, so it must fail the test rather than leave a
    // short list unnoticed.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return paths;
}

TEST(SvgRecorder, KeepsShapesWithTheirColoursOutlinesAndTransform) {
    SvgRecorder recorder(QSize(40, 20));
    QPainter painter(&recorder);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 102, 36));
    QPainterPath square;
    square.addRect(QRectF(1, 2, 3, 4));
    painter.drawPath(square);
    // Translating by (10, 5) and then scaling by 2 maps (x, y) to (2x + 10, 2y + 5); hence
    // matrix(2 0 0 2 10 5) on the second path only.
    painter.translate(10, 5);
    painter.scale(2, 2);
    QPen pen(QColor(255, 0, 0, 128), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 3, 3);
    painter.end();

    const QByteArray document = recorder.document();
    EXPECT_TRUE(document.contains("viewBox=\"0 0 40 20\"")) << document.toStdString();
    const auto paths = pathsOf(document);
    ASSERT_EQ(paths.size(), 2u) << document.toStdString();

    // The rectangle at (1, 2) of width 3 and height 4 spans x from 1 to 4 and y from 2 to 6, drawn
    // as four lines that close at the start; its fill is QColor(0, 102, 36) written in hex.
    EXPECT_EQ(paths[0].value("d"), u"M1 2L4 2L4 6L1 6L1 2");
    EXPECT_EQ(paths[0].value("fill"), u"#006624");
    EXPECT_EQ(paths[0].value("stroke"), u"none");
    EXPECT_FALSE(paths[0].hasAttribute("transform"));

    EXPECT_TRUE(paths[1].value("d").startsWith(u"M"))
        << paths[1].value("d").toString().toStdString();
    EXPECT_TRUE(paths[1].value("d").contains(u"C")) << "an ellipse is kept as curves";
    EXPECT_EQ(paths[1].value("fill"), u"none");
    EXPECT_EQ(paths[1].value("stroke"), u"#ff0000");
    // The pen's alpha of 128 goes to stroke-opacity, about 0.502, while stroke keeps the opaque
    // colour.
    EXPECT_NEAR(paths[1].value("stroke-opacity").toDouble(), 128.0 / 255, 1e-3);
    EXPECT_EQ(paths[1].value("stroke-width"), u"1.5");
    EXPECT_EQ(paths[1].value("stroke-linecap"), u"round");
    EXPECT_EQ(paths[1].value("stroke-linejoin"), u"bevel");
    EXPECT_EQ(paths[1].value("transform"), u"matrix(2 0 0 2 10 5)");
}

TEST(SvgRecorder, PolygonsFollowTheirFillRuleAndPolylinesAreNotFilled) {
    SvgRecorder recorder(QSize(10, 10));
    QPainter painter(&recorder);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QPointF points[] = {{0, 0}, {4, 0}, {4, 4}};
    painter.drawPolygon(points, 3, Qt::OddEvenFill);
    painter.drawPolygon(points, 3, Qt::WindingFill);
    painter.drawPolyline(points, 3);
    painter.end();

    const auto paths = pathsOf(recorder.document());
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].value("fill-rule"), u"evenodd");
    EXPECT_EQ(paths[1].value("fill-rule"), u"nonzero");
    EXPECT_EQ(paths[2].value("fill"), u"none");
    // The polyline is not closed: it ends at 4 4 without returning to 0 0.
    EXPECT_EQ(paths[2].value("d"), u"M0 0L4 0L4 4");
}

} // namespace
