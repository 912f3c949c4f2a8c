// The Modern view in its table widget on the off-screen platform: the end-of-hand question is
// asked on the table, and a click on Continue or Stop, Enter or Escape answers it as Yes and
// No do; the L key recalls the last play.
#include "tests/app/GameFixture.h"

#include "gfx/ModernLayout.h"
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"
#include "platform/QtDesktop.h"
#include "platform/QtTableWidget.h"
#include "resources/Resources.h"
#include "tests/platform/QtApplication.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

void press(QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

void click(QWidget* target, QPoint at) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

QPoint middle(const EdgeRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

class QtModernTable : public GameFixture {
protected:
    void SetUp() override {
        qttest::ensureApplication();
        ASSERT_TRUE(brivola::initResources());
        window = std::make_unique<QMainWindow>();
        table = new QtTableWidget(window.get());
        window->setCentralWidget(table);
        window->resize(1200, 800);
        qtDesktop = std::make_unique<QtDesktop>(window.get(), table);
        table->onPaint([this](DrawSurface& surface) { return game->onPaint(surface); });
        table->onClick([this](int x, int y) { game->onClick(x, y); });
        table->onKeys([this](TableKey key) { return game->onKey(key); },
                      [this] { return game->tableSpeech(); });
        table->onQuestion([this](int x, int y) { return game->questionAnswerAt(x, y); });
        window->show();
        QApplication::processEvents();
        writeSettings("#CardsType# #0#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                      "#name# #ann#\n#View# #1#\n");
        ASSERT_TRUE(game->init(qtDesktop.get()));
        ASSERT_TRUE(game->newGameFromMenu());
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            // The Select dialog takes its first line; leaving a hand for a new one is confirmed.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (auto* list = dialog->findChild<QListWidget*>()) {
                    list->setCurrentRow(0);
                }
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->text() == "OK" || button->text() == "&Yes") {
                        button->click();
                    }
                }
                return;
            }
            if (table->isAsking() && answer) {
                auto now = std::move(answer);
                answer = {};
                now();
            }
        });
        answerer.start(0);
    }
    void TearDown() override {
        answerer.stop();
        game.reset();
        window.reset();
    }

    ModernLayout layout() const { return ModernTable::layoutOf(*game->getGrafics()->drawing()); }

    // Idle steps 20 ms apart until done, clicking at the user's turn the card with the most
    // captures where the Modern table shows it. A computer seat's decision is awaited, as the
    // simulated clock would otherwise run through the hand's steps faster than the workers.
    bool run(const std::function<bool()>& done) {
        for (int i = 0; i < 20000; ++i) {
            if (done()) {
                return true;
            }
            if (game->userTurn) {
                const QPoint at = middle(layout().handCard(seat(0)->cardCount, mostCapturesCard()));
                game->onClick(at.x(), at.y());
            }
            desktop.now += 20;
            if (!game->ilde()) {
                return done();
            }
            waitForComputerSeat();
        }
        return done();
    }
    // Plays to the end of the hand; the question is answered by `how` from the table.
    void playHandAnswering(std::function<void()> how) {
        answer = std::move(how);
        ASSERT_TRUE(run([&] { return !answer; }));
    }

    std::unique_ptr<QMainWindow> window;
    QtTableWidget* table = nullptr;
    std::unique_ptr<QtDesktop> qtDesktop;
    QTimer answerer;
    std::function<void()> answer;
};

TEST_F(QtModernTable, TheTablesButtonsEnterAndEscapeAnswerAsYesAndNo) {
    bool buttonsShown = false;
    // Continue by a click: the hand's points are carried and a new hand dealt.
    playHandAnswering([&] {
        const QImage picture = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const EdgeRect place = layout().button(ModernLayout::Continue);
        const QPoint yes = middle(place);
        // Above its text, the button's own colour.
        buttonsShown = QColor(picture.pixel(yes.x(), place.top + 3)) ==
                       DrawSurface::toColor(modern::buttonColor);
        // A click beside the buttons does nothing; on Continue it answers.
        click(table, {5, 5});
        EXPECT_TRUE(table->isAsking());
        click(table, yes);
    });
    EXPECT_TRUE(buttonsShown) << "Continue is drawn on the table";
    EXPECT_FALSE(game->continueAsked);
    const int afterFirst = game->team1Total + game->team2Total;
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(game->showResult, 0) << "the next hand is dealt";

    // Enter is Yes as well.
    playHandAnswering([&] { press(table, Qt::Key_Return); });
    const int afterSecond = game->team1Total + game->team2Total;
    EXPECT_GT(afterSecond, afterFirst);

    // Stop by a click, then Escape: No, nothing carried and no new hand.
    for (const auto& stop : std::vector<std::function<void()>>{
             [&] { click(table, middle(layout().button(ModernLayout::Stop))); },
             [&] { press(table, Qt::Key_Escape); }}) {
        ASSERT_TRUE(game->newGameFromMenu());
        const int before = game->team1Total + game->team2Total;
        playHandAnswering(stop);
        EXPECT_EQ(game->team1Total + game->team2Total, before);
        EXPECT_EQ(game->showResult, 1) << "the score table stays";
        EXPECT_FALSE(table->isAsking());
    }
}

TEST_F(QtModernTable, TheLKeyRecallsTheLastPlayUntilTheNextKey) {
    ASSERT_TRUE(run([&] { return game->plays.count() >= 2; }));
    press(table, Qt::Key_L);
    EXPECT_TRUE(game->recallShown);
    press(table, Qt::Key_Right);
    EXPECT_FALSE(game->recallShown);
    EXPECT_EQ(game->focusedCard(), -1) << "that key only put the recall away";
}
