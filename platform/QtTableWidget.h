#pragma once

#include "gfx/TableWindow.h"
#include "platform/TableKey.h"
#include "platform/TableSpeech.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

class DrawSurface;
class QEventLoop;

// The main window's client area: the table drawing's window. Every paint
// erases an off-screen image with the background colour, lets the game paint
// it and shows it; a left button press is handed on as a click. A failed
// paint is reported once, so the window layer can end the program. The keys
// of the table (arrows, Home, End, digits, Enter, Space) are handed on as
// well, and the widget tells screen readers what the game says of itself.
// While something on the table moves it paints again at the display's rate,
// and it can ask a question whose buttons the game draws on the table.
class QtTableWidget : public QWidget, public TableWindow {
public:
    using Paint = std::function<bool(DrawSurface&)>;
    using Click = std::function<void(int x, int y)>;
    using Failure = std::function<void()>;
    using Key = std::function<bool(TableKey)>;
    using Speech = std::function<TableSpeech()>;
    using Answer = std::function<int(int x, int y)>;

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
    // The answer (Yes, No or 0) of the question's button under a click.
    void onQuestion(Answer answer) { answerAt = std::move(answer); }
    // The game outlines on the table the capture of a line of the Select
    // dialog (-1 for none); true when it does, and the dialog then opens
    // beside the table rather than over it.
    using Selection = std::function<bool(int line)>;
    void onSelection(Selection selection) { selected = std::move(selection); }
    bool selectionMoved(int line) { return selected && selected(line); }
    // Waits in a loop of its own until the question is answered: a click on
    // a button, Enter (Yes) or Escape (No). Nothing else on the table acts.
    int ask();
    // Ends the question at once with this answer (the window is closing).
    void endQuestion(int answer);
    bool isAsking() const { return asking != nullptr; }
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
    void requestFrame() override;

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
    Answer answerAt;
    Selection selected;
    std::function<void(const std::string&)> announced;
    ColorRef background;
    QImage image;
    QTimer frameTimer;
    QEventLoop* asking = nullptr;
    int answered = 0;
};
