#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "tests/platform/QtApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// Message boxes of the desktop over Qt on the off-screen platform: `meanwhile` runs on the
// box once it is open (it must answer it) and the box's answer is returned.
class QtMessageBoxTest : public testing::Test {
protected:
    void SetUp() override { qttest::ensureApplication(); }

    int show(const std::string& text, Desktop::Buttons buttons,
             const std::function<void(QMessageBox&)>& meanwhile) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no message box open";
                return;
            }
            ran = true;
            meanwhile(*box);
        });
        const int answer = desktop.messageBox(text, "ASK_USER", buttons, Desktop::Icon::Question);
        EXPECT_TRUE(ran);
        return answer;
    }
    static void press(QMessageBox& box, Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &down);
    }
    static void click(QMessageBox& box, QMessageBox::StandardButton which) {
        ASSERT_NE(box.button(which), nullptr);
        box.button(which)->click();
    }

    QtDesktop desktop{nullptr, nullptr};
};

} // namespace

// Escape and the close box leave a Yes/No question open: only its buttons answer it.
TEST_F(QtMessageBoxTest, AYesNoQuestionIsAnsweredOnlyByItsButtons) {
    for (QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No}) {
        const int answer = show("Continue?", Desktop::Buttons::YesNo, [&](QMessageBox& box) {
            press(box, Qt::Key_Escape);
            EXPECT_TRUE(box.isVisible());
            EXPECT_FALSE(box.close());
            EXPECT_TRUE(box.isVisible());
            click(box, which);
        });
        EXPECT_EQ(answer, which == QMessageBox::Yes ? Desktop::Yes : Desktop::No);
    }
}

TEST_F(QtMessageBoxTest, AnOkBoxStillClosesByEscapeAndTheCloseBox) {
    EXPECT_EQ(
        show("INFO", Desktop::Buttons::Ok, [](QMessageBox& box) { press(box, Qt::Key_Escape); }),
        Desktop::Ok);
    EXPECT_EQ(show("INFO", Desktop::Buttons::Ok, [](QMessageBox& box) { box.close(); }),
              Desktop::Ok);
}

// A name another user chose is shown as written, never as markup.
TEST_F(QtMessageBoxTest, TheTextIsPlainEvenWhenItLooksLikeMarkup) {
    const std::string text = "The user <s><!-- has refused the invitation";
    show(text, Desktop::Buttons::Ok, [&](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text().toStdString(), text);
        click(box, QMessageBox::Ok);
    });
}

// The Name dialog's field takes no more than the bytes of UTF-8 a name may have.
TEST_F(QtMessageBoxTest, TheNameFieldCountsBytesOfUtf8) {
    std::string name = "ann";
    QtNameDialog dialog(nullptr, name);
    auto* field = dialog.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->clear();
    for (int n = 0; n < 200; ++n) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(field, &typed);
    }
    EXPECT_EQ(field->text(), QString(149, QChar(0xe9)));
    EXPECT_EQ(field->text().toUtf8().size(), 298);
}
