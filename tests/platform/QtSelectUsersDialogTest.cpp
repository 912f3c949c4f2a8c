/*
 * Drives QtSelectUsersDialog on Qt's off-screen platform, with an Italian language table installed
 * as the current config. Controls are found by their displayed text, and the list is read row by
 * row. The tests check the translated title and sorted, unselected list on opening. They check
 * which choice and name OK yields for a selected user, a typed name or the computer player, and
 * that Cancel rejects and hides the dialog.
 */
#include "platform/QtDialogs.h"
#include "support/Config.h"
#include "tests/platform/QtApplication.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The dialog over the off-screen platform, with an Italian language table so
// that its translation shows, and its controls found by their texts.
class QtSelectUsersDialogTest : public testing::Test {
protected:
    // The translations and the current config are in place before the dialog is built, because the
    // tests expect its title and the computer player's button already translated.
    void SetUp() override {
        qttest::ensureApplication();
        config.getLangFile().set("Select Users", "Scegli gli utenti");
        config.getLangFile().set("Player IA", "Giocatore IA");
        setCurrentConfig(&config);
        dialog = std::make_unique<QtSelectUsersDialog>(nullptr, users);
        dialog->show();
    }
    // Undoes SetUp in reverse order: the dialog goes first, then the current config is cleared.
    void TearDown() override {
        dialog.reset();
        setCurrentConfig(nullptr);
    }
    // Returns the first child of the given type whose text matches exactly. A miss records a test
    // failure and returns nullptr.
    template <class Widget> Widget* control(const QString& text) const {
        for (Widget* widget : dialog->findChildren<Widget*>()) {
            if (widget->text() == text) {
                return widget;
            }
        }
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }
    QListWidget* list() const { return dialog->findChild<QListWidget*>(); }
    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < list()->count(); ++row) {
            names << list()->item(row)->text();
        }
        return names;
    }

    Config config;
    // Given unsorted and in mixed case. The list is expected as amy, Bob, zed, so its order
    // ignores case.
    const std::list<std::string> users{"zed", "Bob", "amy"};
    std::unique_ptr<QtSelectUsersDialog> dialog;
};

} // namespace

TEST_F(QtSelectUsersDialogTest, OpensTranslatedWithTheUsersSortedAndNoneSelected) {
    EXPECT_EQ(dialog->windowTitle(), "Scegli gli utenti");
    EXPECT_EQ(listed(), (QStringList{"amy", "Bob", "zed"}));
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    QRadioButton* person = control<QRadioButton>("Player OnLine");
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(person->isChecked());
    EXPECT_TRUE(list()->isEnabled());
}

TEST_F(QtSelectUsersDialogTest, OkWithAUserSelectedInvitesThatUser) {
    // Row 1 of the sorted list is Bob.
    list()->setCurrentRow(1);
    QPushButton* ok = control<QPushButton>("OK");
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(dialog->result(), Desktop::Ok);
    EXPECT_EQ(dialog->choice(), Desktop::UsersChoice::User);
    EXPECT_EQ(dialog->chosenName(), "Bob");
}

// The computer player needs no name: the list goes grey and a selection in
// it is not taken.
TEST_F(QtSelectUsersDialogTest, TheComputerPlayerDisablesTheListAndIgnoresItsSelection) {
    // This row is selected before switching to the computer player and must not come back as the
    // chosen name.
    list()->setCurrentRow(0);
    QRadioButton* computer = control<QRadioButton>("Giocatore IA");
    ASSERT_NE(computer, nullptr);
    computer->click();
    EXPECT_FALSE(list()->isEnabled());
    control<QPushButton>("OK")->click();
    EXPECT_EQ(dialog->result(), Desktop::Ok);
    EXPECT_EQ(dialog->choice(), Desktop::UsersChoice::ComputerPlayer);
    EXPECT_EQ(dialog->chosenName(), "");
}

// A user the list does not show is invited by typing the name, which goes
// before a selection; the field goes grey with the list.
TEST_F(QtSelectUsersDialogTest, ATypedNameInvitesAUserNotInTheList) {
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isEnabled());
    list()->setCurrentRow(0);
    // The spaces around the name are trimmed, and the non-ASCII letter comes back as UTF-8 bytes
    // in chosenName.
    field->setText(QString::fromUtf8(" Nicol\u00f2 "));
    control<QPushButton>("OK")->click();
    EXPECT_EQ(dialog->result(), Desktop::Ok);
    EXPECT_EQ(dialog->choice(), Desktop::UsersChoice::User);
    EXPECT_EQ(dialog->chosenName(), "Nicol\xC3\xB2");
    control<QRadioButton>("Giocatore IA")->click();
    EXPECT_FALSE(field->isEnabled());
}

TEST_F(QtSelectUsersDialogTest, CancelInvitesNobody) {
    list()->setCurrentRow(2);
    control<QPushButton>("Cancel")->click();
    // Cancel yields QDialog::Rejected rather than a Desktop answer, and the choice becomes
    // Cancelled.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->choice(), Desktop::UsersChoice::Cancelled);
    EXPECT_FALSE(dialog->isVisible());
}
