/*
 * Backs the table window with Qt: each paint erases an off-screen image, lets the game draw on it
 * and copies it to the screen, and mouse and key presses go either to an open question or to the
 * game's handlers. The `asking` pointer is the state they share: while `ask` runs its nested loop,
 * presses only end the question through `endQuestion`. After a key the game acted on, and after
 * each `redraw`, QtTableAccess is synced so a screen reader sees the same hand and focus.
 * `requestFrame` folds frame requests into one pending single-shot timer.
 */
#include "platform/QtTableWidget.h"

#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"
#include "platform/Desktop.h"
#include "platform/QtTableAccess.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

QtTableWidget::QtTableWidget(QWidget* parent) : QWidget(parent), background(Grafics::windowColor) {
    // The whole picture is painted every time: nothing to erase beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameTimer.setSingleShot(true);
    connect(&frameTimer, &QTimer::timeout, this, [this] { update(); });
}

void QtTableWidget::requestFrame() {
    // A request while the timer runs joins the pending frame, so any number of requests gives one
    // update per interval.
    if (frameTimer.isActive()) {
        return;
    }
    const qreal rate = screen() != nullptr ? screen()->refreshRate() : 60.0;
    // The rate is held to 24..240 Hz: 60 Hz gives 1000/60, truncated to 16 ms, and a reported 0 Hz
    // becomes 41 ms.
    frameTimer.start(static_cast<int>(1000.0 / std::clamp(rate, 24.0, 240.0)));
}

int QtTableWidget::ask() {
    QEventLoop loop;
    // Reset so an earlier question's answer never carries over.
    answered = Desktop::No;
    asking = &loop;
    // Repaints at once so the frame drawn while asking shows the question.
    update();
    loop.exec();
    asking = nullptr;
    return answered;
}

void QtTableWidget::endQuestion(int answer) {
    // Outside a question this does nothing.
    if (asking != nullptr) {
        answered = answer;
        asking->quit();
    }
}

void QtTableWidget::setClientSize(const QSize& client) {
    QWidget* top = window();
    // Before the window is first shown its layout has not yet placed the
    // table; the size around it is known only once it has.
    if (QLayout* layout = top->layout()) {
        layout->activate();
    }
    // The frame, the menu bar and anything else around the table keep their size.
    top->resize(top->size() + client - size());
}

void QtTableWidget::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Rounded up so a fractional ratio still covers the widget: 101 px at 1.25 gives 126.25, so
    // 127.
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (image.size() != pixels) {
        image = QImage(pixels, QImage::Format_RGB32);
    }
    image.setDevicePixelRatio(ratio);
    bool painted = true;
    {
        DrawSurface surface(image);
        surface.erase(background);
        if (paintGame) {
            painted = paintGame(surface);
        }
    }
    QPainter(this).drawImage(QPoint(0, 0), image);
    // The picture is still shown before the failure is reported.
    if (!painted && failed) {
        failed();
    }
}

void QtTableWidget::mousePressEvent(QMouseEvent* event) {
    if (asking != nullptr) {
        const QPoint at = event->position().toPoint();
        const int answer =
            event->button() == Qt::LeftButton && answerAt ? answerAt(at.x(), at.y()) : 0;
        if (answer != 0) {
            endQuestion(answer);
        }
        return;
    }
    if (event->button() == Qt::LeftButton && clicked) {
        const QPoint at = event->position().toPoint();
        clicked(at.x(), at.y());
    }
}

void QtTableWidget::onKeys(Key key, Speech told) {
    keyed = std::move(key);
    QtTableAccess::attach(this, std::move(told), keyed);
}

void QtTableWidget::announce(const std::string& text) {
    QtTableAccess::announce(this, text);
    if (announced) {
        announced(text);
    }
}

void QtTableWidget::keyPressEvent(QKeyEvent* event) {
    if (asking != nullptr) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            endQuestion(Desktop::Yes);
        } else if (key == Qt::Key_Escape) {
            endQuestion(Desktop::No);
        }
        // Every other key is swallowed so it reaches neither the game nor the parent.
        event->accept();
        return;
    }
    const std::optional<TableKey> key =
        QtTableAccess::keyFor(event->key(), static_cast<int>(event->modifiers()));
    if (!key || !keyed) {
        // Unmapped keys, or no handler yet, go to QWidget's default, which lets the parent see
        // them.
        QWidget::keyPressEvent(event);
        return;
    }
    if (keyed(*key)) {
        // Synced only when the handler acted, so ignored keys send no accessibility events.
        QtTableAccess::sync(this);
    }
    event->accept();
}

void QtTableWidget::redraw() {
    repaint();
    QtTableAccess::sync(this);
}

void QtTableWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    QtTableAccess::focusReturned(this);
}
