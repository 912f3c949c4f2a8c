// The game in its table widget on the off-screen platform, driven by key
// events only: the keys reach the controller through the widget, the focus
// is painted and exposed to screen readers, the Select dialog and the
// question at the end of a hand are answered from the keyboard, and the
// table's accessible texts tell the truth at a fresh deal, a sweep and the
// score table. The idle step is called directly with a clock the test
// moves, as the window's timer would call it.
#include "tests/app/GameFixture.h"

#include "gfx/FocusOutline.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "platform/QtTableAccess.h"
#include "platform/QtTableWidget.h"
#include "platform/SelectDialog.h"
#include "resources/Resources.h"
#include "tests/platform/QtApplication.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using testing::HasSubstr;

namespace {

void ensureApplication() {
    qttest::ensureApplication();
    ASSERT_TRUE(brivola::initResources());
}

void press(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

// The digit key that focuses the card at index (0 for the tenth).
int digitFor(int index) {
    return index == 9 ? Qt::Key_0 : Qt::Key_1 + index;
}

} // namespace

class QtKeyboardPlay : public GameFixture {
protected:
    void SetUp() override {
        ensureApplication();
        window = std::make_unique<QMainWindow>();
        table = new QtTableWidget(window.get());
        window->setCentralWidget(table);
        window->resize(762, 530);
        qtDesktop = std::make_unique<QtDesktop>(window.get(), table);
        table->onPaint([this](DrawSurface& surface) { return game->onPaint(surface); });
        table->onKeys([this](TableKey key) { return game->onKey(key); },
                      [this] { return game->tableSpeech(); });
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        table->setFocus();
        ASSERT_TRUE(table->hasFocus()) << "the off-screen window did not take the focus";

        writeUsualSettings();
        ASSERT_TRUE(game->init(qtDesktop.get()));
        ASSERT_TRUE(game->newGameFromMenu());
        // Modal dialogs run their own loop; this answers them from inside it.
        QObject::connect(&dialogs, &QTimer::timeout, [this] { answerDialog(); });
        dialogs.start(0);
    }
    void TearDown() override {
        dialogs.stop();
        game.reset();
        window.reset();
    }

    QAccessibleInterface* access() const { return QAccessible::queryAccessibleInterface(table); }
    std::string description() const {
        return access()->text(QAccessible::Description).toStdString();
    }

    void answerDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered) {
            return;
        }
        // A dialog is answered once its window has the keyboard focus, as a
        // user would see it.
        QWidget* focus = QApplication::focusWidget();
        if ((focus == nullptr || !modal->isAncestorOf(focus)) && ++waitedForFocus < 10000) {
            return;
        }
        waitedForFocus = 0;
        answered = modal;
        if (auto* select = dynamic_cast<QtSelectDialog*>(modal)) {
            auto* list = select->findChild<QListWidget*>();
            EXPECT_EQ(focus, list) << "the list takes the keys first";
            offered.push_back(list ? list->count() : 0);
            lastLine = list ? list->item(list->count() - 1)->text().toStdString() : "";
            // An arrow selects the first line, the number of the last line
            // moves there, and Enter presses the default button.
            press(focus, Qt::Key_Down);
            const int last = list ? list->count() : 1;
            press(focus, Qt::Key_0 + last, QString::number(last));
        } else if (modal->windowTitle() == "Continue?") {
            atScore = description();
        }
        if (focus == nullptr || !modal->isAncestorOf(focus)) {
            ADD_FAILURE() << "no focus in " << modal->windowTitle().toStdString();
            static_cast<QDialog*>(modal)->done(0);
            return;
        }
        press(focus, Qt::Key_Return);
    }

    // Whether the table shows the focus ring round the card at index.
    bool ringShown(int index) {
        const QImage picture = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const TableLayout at = game->getGrafics()->drawing()->layout();
        const EdgeRect card = gfx::handCardRect(at, seat(0)->cardCount, index);
        const QColor ring(picture.pixel(card.left + 10, card.top - 3));
        return ring == DrawSurface::toColor(gfx::focusColor);
    }

    // Brings the focus to the card with keys only and plays it.
    void playByKeys(int target) {
        press(table, digitFor(std::min(target, 4)));
        for (int i = std::min(target, 4); i < target; ++i) {
            press(table, Qt::Key_Right);
        }
        ASSERT_EQ(game->focusedCard(), target);
        press(table, Qt::Key_Space);
    }

    // Idle steps 20 ms apart until done, playing the user's turns by keys.
    bool runByKeys(const std::function<bool()>& done) {
        for (int i = 0; i < 20000; ++i) {
            if (done()) {
                return true;
            }
            if (game->userTurn) {
                playByKeys(mostCapturesCard());
                ++keyPlays;
            }
            desktop.now += 20;
            if (!game->ilde()) {
                return done();
            }
            waitForComputerSeat();
        }
        return done();
    }

    std::unique_ptr<QMainWindow> window;
    QtTableWidget* table = nullptr;
    std::unique_ptr<QtDesktop> qtDesktop;
    QTimer dialogs;
    // A dialog answered once (the next may be made at the same address).
    QPointer<QWidget> answered;
    int waitedForFocus = 0;
    std::vector<int> offered;
    std::string lastLine;
    std::string atScore;
    int keyPlays = 0;
};

TEST_F(QtKeyboardPlay, AFreshDealIsDescribedAndTheFocusShowsOnlyAfterAKey) {
    QAccessibleInterface* pane = access();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(QAccessible::Name), "Card table");
    const std::string text = description();
    const TableDescription words(game->getConfigTables().getLangFile(), 2);
    EXPECT_THAT(text, HasSubstr("Your cards: " + words.cards(seat(0)->hand) + "."));
    EXPECT_THAT(text, HasSubstr("The table is empty."));
    for (int n = 0; n < engine::SeatCount; ++n) {
        EXPECT_THAT(text, HasSubstr(seat(n)->name + " has 10 cards."));
    }
    // The ten cards, then the status bar that holds the announcements.
    ASSERT_EQ(pane->childCount(), 11);
    EXPECT_EQ(pane->child(9)->text(QAccessible::Name).toStdString(), words.card(seat(0)->hand[9]));

    EXPECT_FALSE(ringShown(0));
    EXPECT_EQ(pane->focusChild(), nullptr);
    press(table, Qt::Key_End);
    press(table, Qt::Key_Left);
    EXPECT_EQ(game->focusedCard(), 8);
    EXPECT_TRUE(ringShown(8));
    EXPECT_FALSE(ringShown(9));
    ASSERT_NE(pane->focusChild(), nullptr);
    EXPECT_EQ(pane->focusChild()->text(QAccessible::Name).toStdString(),
              words.card(seat(0)->hand[8]));
    // The About keys stay the window's.
    press(table, Qt::Key_Slash);
    EXPECT_EQ(game->focusedCard(), 8);
}

TEST_F(QtKeyboardPlay, HandsArePlayedWithKeysOnlyUpToAChoiceOfCaptures) {
    // A choice of captures comes to the user's best card about once in a hundred hands (seen
    // after 6 to 250 hands: the deal is seeded from the clock, which the dialogs' timing moves),
    // so the deals run on until one has come.
    const int maxHands = 1000;
    bool sweepTold = false;
    bool choiceChecked = false;
    for (int hand = 0; hand < maxHands && offered.empty(); ++hand) {
        keyPlays = 0;
        const int continued = game->team1Total + game->team2Total;
        ASSERT_TRUE(runByKeys([&] {
            if (!sweepTold && game->lastPlay && game->lastPlay->sweep) {
                // A sweep: the description and the announcement say so.
                sweepTold = true;
                const std::string text = description();
                EXPECT_THAT(text, HasSubstr("The table is empty."));
                EXPECT_THAT(text, HasSubstr(" Sweep!"));
                EXPECT_THAT(QtTableAccess::announcements(table),
                            testing::Contains(
                                testing::StartsWith(seat(game->lastPlay->seat)->name + " plays ")));
            }
            if (!offered.empty() && !choiceChecked) {
                // The step that showed the dialog played the line chosen by keys.
                choiceChecked = true;
                EXPECT_EQ(
                    SelectDialog::combinationLine(offered.front() - 1, seat(0)->chosenCombination),
                    lastLine);
            }
            return !atScore.empty() && game->showResult == 0;
        })) << "hand "
            << hand;
        EXPECT_EQ(keyPlays, engine::HandSize);
        // The question was answered Yes by Enter: the totals moved on.
        EXPECT_GE(game->team1Total + game->team2Total, continued);
        EXPECT_THAT(atScore, HasSubstr("Score of the hand."));
        EXPECT_THAT(atScore, HasSubstr("THIS HAND'S TOTAL"));
        atScore.clear();
    }
    ASSERT_FALSE(offered.empty()) << "no choice of captures in " << maxHands << " hands";
    EXPECT_GE(offered.front(), 2);
    EXPECT_TRUE(sweepTold);
    EXPECT_TRUE(choiceChecked);
}
