#pragma once

#include "gfx/TableWindow.h"

#include <QImage>
#include <QWidget>

#include <functional>

class DrawSurface;

// The main window's client area: the table drawing's window. Every paint
// erases an off-screen image with the background colour, lets the game paint
// it and shows it; a left button press is handed on as a click. A failed
// paint is reported once, so the window layer can end the program.
class QtTableWidget : public QWidget, public TableWindow {
public:
    using Paint = std::function<bool(DrawSurface&)>;
    using Click = std::function<void(int x, int y)>;
    using Failure = std::function<void()>;

    explicit QtTableWidget(QWidget* parent = nullptr);

    void onPaint(Paint paint) { paintGame = std::move(paint); }
    void onClick(Click click) { clicked = std::move(click); }
    void onPaintFailure(Failure failure) { failed = std::move(failure); }

    QSize clientSize() const override { return size(); }
    qreal devicePixelRatio() const override { return devicePixelRatioF(); }
    void setClientSize(const QSize& size) override;
    ColorRef backgroundColor() const override { return background; }
    void setBackgroundColor(ColorRef colour) override { background = colour; }
    void redraw() override { repaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Paint paintGame;
    Click clicked;
    Failure failed;
    ColorRef background;
    QImage image;
};
