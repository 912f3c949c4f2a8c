#pragma once

#include "gfx/TableWindow.h"
#include "platform/TableKey.h"
#include "platform/TableSpeech.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

class DrawSurface;

// The main window's client area: the table drawing's window. Every paint
// erases an off-screen image with the background colour, lets the game paint
// it and shows it; a left button press is handed on as a click. A failed
// paint is reported once, so the window layer can end the program. The keys
// of the table (arrows, Home, End, digits, Enter, Space) are handed on as
// well, and the widget tells screen readers what the game says of itself.
class QtTableWidget : public QWidget, public TableWindow {
public:
    using Paint = std::function<bool(DrawSurface&)>;
    using Click = std::function<void(int x, int y)>;
    using Failure = std::function<void()>;
    using Key = std::function<bool(TableKey)>;
    using Speech = std::function<TableSpeech()>;

    explicit QtTableWidget(QWidget* parent = nullptr);

    void onPaint(Paint paint) { paintGame = std::move(paint); }
    void onClick(Click click) { clicked = std::move(click); }
    void onPaintFailure(Failure failure) { failed = std::move(failure); }
    // Keys on the table go to key (true when it acted); speech is what a
    // screen reader is told of the table whenever it asks.
    void onKeys(Key key, Speech speech);
    // Tells a screen reader at once, and hands the text to the listener of
    // announcements (which may say it aloud).
    void announce(const std::string& text);
    void onAnnounce(std::function<void(const std::string&)> listener) {
        announced = std::move(listener);
    }

    QSize clientSize() const override { return size(); }
    qreal devicePixelRatio() const override { return devicePixelRatioF(); }
    void setClientSize(const QSize& size) override;
    ColorRef backgroundColor() const override { return background; }
    void setBackgroundColor(ColorRef colour) override { background = colour; }
    // Repaints now, and brings what a screen reader sees in line.
    void redraw() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    Paint paintGame;
    Click clicked;
    Failure failed;
    Key keyed;
    std::function<void(const std::string&)> announced;
    ColorRef background;
    QImage image;
};
