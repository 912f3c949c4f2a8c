#pragma once

#include "platform/DialogReply.h"
#include "platform/OptionDialog.h"

#include <QDialog>

#include <functional>
#include <list>
#include <string>
#include <vector>

class Config;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The program's modal dialogs over Qt widgets, placed as their dialog-unit
// layouts say (converted with the font's character size), translated when they
// open, and driven by the toolkit-free behaviour of platform/.
class QtDialog : public QDialog {
public:
    QtDialog(QWidget* owner, const char* caption, int width, int height);

protected:
    // Dialog units to pixels.
    QRect place(int x, int y, int width, int height) const;
    // Shows a reply's message, owned by the dialog, and closes on request.
    void answer(const DialogReply& reply, int result);
    // Translates the dialog; called once its controls exist.
    void translate();
    int unitX;
    int unitY;
};

class QtOptionDialog : public QtDialog {
public:
    QtOptionDialog(QWidget* owner, Config& config, bool firstRun);

private:
    void ok();
    void notify(const DialogReply& reply);
    Config& config;
    OptionDialog model;
    QComboBox* languages;
    QButtonGroup* styles;
    QButtonGroup* orders;
    QButtonGroup* levels;
    QButtonGroup* gameTo;
    QButtonGroup* speeds;
    QButtonGroup* views;
    QCheckBox* speakPlays;
    QLineEdit* name;
};

// Escape and the close box leave it open: it returns only with a choice.
class QtSelectDialog : public QtDialog {
public:
    QtSelectDialog(QWidget* owner, const std::vector<std::string>& lines);
    int choice() const { return chosen; }
    void reject() override {}
    // Tells `moved` the line under the selection whenever it changes.
    void onLineChanged(std::function<void(int)> moved);

private:
    QListWidget* list;
    int chosen = -1;
};

// The free users of the server, or a computer player, for an empty seat.
// Escape and the close box cancel.
class QtSelectUsersDialog : public QtDialog {
public:
    // `seat` says above the list which seat the choice fills.
    QtSelectUsersDialog(QWidget* owner, const std::list<std::string>& users,
                        const std::string& seat = "");
    Desktop::UsersChoice choice() const { return usersChoice; }
    const std::string& chosenName() const { return chosen; }

private:
    std::vector<std::string> names;
    QListWidget* list;
    QLineEdit* typed;
    QRadioButton* computer;
    Desktop::UsersChoice usersChoice = Desktop::UsersChoice::Cancelled;
    std::string chosen;
};

// Returns Ok with a name, or Cancel (its button, Escape, the close box) with
// the name untouched.
class QtNameDialog : public QtDialog {
public:
    QtNameDialog(QWidget* owner, std::string& name);

private:
    std::string& name;
    QLineEdit* field;
};

class QtAboutDialog : public QtDialog {
public:
    explicit QtAboutDialog(QWidget* owner);
};
