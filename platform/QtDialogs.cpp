/*
 * Builds the program's modal dialogs from Qt widgets, each laid out in dialog units that place()
 * turns into pixels from the font's character size. Each constructor creates its controls, fills
 * them from its model or arguments, wires the buttons, and calls translate() last, once every
 * control it should translate exists. Button handlers pass what the controls hold to the
 * toolkit-free model functions, which return a DialogReply; answer() shows any message in it and
 * closes the dialog when the reply asks. The option dialog reads its OptionDialog model into the
 * controls when built and writes the controls back into it on OK.
 */
#include "platform/QtDialogs.h"

#include "platform/NameDialog.h"
#include "platform/QtLangWindow.h"
#include "platform/QtText.h"
#include "platform/SelectDialog.h"
#include "platform/SelectUsersDialog.h"
#include "support/Config.h"
#include "support/LangKeys.h"

#include "BuildConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

using qttext::boxIcon;
using qttext::fromText;
using qttext::toText;

namespace {

// Default and auto-default are set together, so only buttons made with isDefault true act as the
// dialog's default for Enter; the button belongs to parent.
QPushButton* button(QWidget* parent, const char* text, QRect where, bool isDefault) {
    auto* push = new QPushButton(QString::fromUtf8(text), parent);
    push->setGeometry(where);
    push->setDefault(isDefault);
    push->setAutoDefault(isDefault);
    return push;
}

QLabel* label(QWidget* parent, const char* text, QRect where) {
    auto* static_ = new QLabel(QString::fromUtf8(text), parent);
    static_->setGeometry(where);
    return static_;
}

// Tab reaches a group of radio buttons at its checked button: the others
// leave the tab chain (the arrows still move among them).
void tabToChecked(QButtonGroup* group) {
    for (QAbstractButton* radio : group->buttons()) {
        const Qt::FocusPolicy policy = radio->focusPolicy();
        // Only the TabFocus bit changes; the other focus bits are kept, so an unchecked radio
        // still takes focus by click.
        radio->setFocusPolicy(radio->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                 : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// A name field's one limit: the bytes of UTF-8 the settings file stores, not Qt's UTF-16 units.
class NameBytes : public QValidator {
public:
    using QValidator::QValidator;
    // Returning Invalid rejects the edit that would pass the limit, so the field keeps its earlier
    // text; an "é" counts as two bytes here though it is one UTF-16 unit.
    State validate(QString& input, int&) const override {
        const auto bytes = static_cast<size_t>(input.toUtf8().size());
        return bytes <= NameDialog::maxNameLength ? Acceptable : Invalid;
    }
};

} // namespace

QtDialog::QtDialog(QWidget* owner, const char* caption, int width, int height) : QDialog(owner) {
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
    // The units are measured in the dialog's font at construction, so a font set afterwards, as
    // the About dialog does, leaves them unchanged.
    const QFontMetrics metrics(font());
    // A dialog unit is a quarter of the average character width and an
    // eighth of the character height.
    unitX = std::max(1, metrics.averageCharWidth());
    unitY = std::max(1, metrics.height());
    // The fixed size is the layout's width and height through place(): with an average character
    // width of 8 and a height of 16, the 235 by 273 option dialog becomes 470 by 546 pixels.
    setFixedSize(place(0, 0, width, height).size());
}

QRect QtDialog::place(int x, int y, int width, int height) const {
    // Multiplying before dividing keeps the rounding to one step: with unitX 8 and unitY 16,
    // place(7, 7, 51, 8) gives x 14, y 14, width 102, height 16.
    return QRect(x * unitX / 4, y * unitY / 8, width * unitX / 4, height * unitY / 8);
}

// A reply with empty text shows nothing; otherwise a box with one Ok button blocks until it is
// dismissed, and only then is the dialog closed, if the reply asks, with result as its return
// code.
void QtDialog::answer(const DialogReply& reply, int result) {
    if (!reply.text.empty()) {
        QMessageBox box(boxIcon(reply.icon), fromText(reply.caption), fromText(reply.text),
                        QMessageBox::Ok, this);
        // Plain text keeps the message from being read as rich text markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    if (reply.close) {
        done(result);
    }
}

void QtDialog::translate() {
    QtLangWindow::translate(this);
}

QtOptionDialog::QtOptionDialog(QWidget* owner, Config& config, bool firstRun)
    : QtDialog(owner, "Option", 235, 273), config(config), model(firstRun) {
    // The model is loaded from the stored configuration and the languages found in the language
    // folder before any control is filled from it.
    model.open(config.getConfig(), OptionDialog::listLanguages(Config::langFolder));

    QLabel* languageLabel = label(this, "Language", place(7, 7, 51, 8));
    languages = new QComboBox(this);
    languageLabel->setBuddy(languages);
    languages->setGeometry(place(74, 5, 154, 12));
    for (const std::string& language : model.languages) {
        languages->addItem(fromText(language));
    }
    // model.language is an index into model.languages, whose order the combo box items follow.
    languages->setCurrentIndex(model.language);

    auto* cards = new QGroupBox(QStringLiteral("Cards"), this);
    cards->setGeometry(place(7, 25, 221, 52));
    styles = new QButtonGroup(this);
    const char* styleNames[] = {"Frenches", "Siciliane",  "Piacentine",
                                "Lombarde", "Napoletane", "Bergamasche"};
    const int styleX[] = {7, 76, 150};
    for (int n = 0; n < OptionDialog::styleCount; ++n) {
        auto* radio = new QRadioButton(QString::fromUtf8(styleNames[n]), cards);
        // Three buttons to a row: n 0 to 2 sit at y 13, n 3 to 5 at y 32, each at the x of n % 3,
        // so n 4 lands in the second row, middle column.
        radio->setGeometry(place(styleX[n % 3], n < 3 ? 13 : 32, 70, 10));
        styles->addButton(radio, OptionDialog::firstStyleId + n);
    }
    // A negative style means none is chosen, and no button is checked.
    if (model.style >= 0) {
        styles->button(OptionDialog::firstStyleId + model.style)->setChecked(true);
    }

    // A titled box holding radio buttons side by side, as one group.
    const auto choiceRow = [this](const char* title, int y,
                                  std::initializer_list<std::pair<const char*, int>> choices) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        box->setGeometry(place(7, y, 221, 29));
        auto* group = new QButtonGroup(this);
        // The 206 units inside the box are shared evenly: two choices get 103 each, at x 8 and
        // 111; four get 51 each, at 8, 59, 110 and 161, each button 4 units narrower than its
        // share.
        const int width = 206 / static_cast<int>(choices.size());
        int x = 8;
        for (const auto& [text, id] : choices) {
            auto* radio = new QRadioButton(QString::fromUtf8(text), box);
            radio->setGeometry(place(x, 13, width - 4, 10));
            group->addButton(radio, id);
            x += width;
        }
        return group;
    };

    orders = choiceRow(
        "Orders Cards", 80,
        {{"Increasing", OptionDialog::increasingId}, {"Decreasing", OptionDialog::decreasingId}});
    if (model.order >= 0) {
        // model.order is an offset from increasingId, the same offset ok() writes back; a negative
        // order leaves both buttons unchecked.
        orders->button(OptionDialog::increasingId + model.order)->setChecked(true);
    }

    levels = choiceRow(
        "Level", 110,
        {{"Normal", OptionDialog::normalLevelId}, {"Expert", OptionDialog::expertLevelId}});
    // Any level other than 1 checks Normal, so one of the pair is checked here.
    levels->button(model.level == 1 ? OptionDialog::expertLevelId : OptionDialog::normalLevelId)
        ->setChecked(true);

    // The targets are numbers: only "No end" has words.
    gameTo = choiceRow("Game to", 140,
                       {{"No end", OptionDialog::firstGameToId},
                        {"11", OptionDialog::firstGameToId + 1},
                        {"16", OptionDialog::firstGameToId + 2},
                        {"21", OptionDialog::firstGameToId + 3}});
    // Checks the button at the index whose gameToChoices entry equals the stored target; a stored
    // value found in no entry leaves all four unchecked.
    for (int i = 0; i < static_cast<int>(std::size(OptionDialog::gameToChoices)); ++i) {
        if (OptionDialog::gameToChoices[i] == model.gameTo) {
            gameTo->button(OptionDialog::firstGameToId + i)->setChecked(true);
        }
    }

    speeds =
        choiceRow("Speed", 170,
                  {{"Normal", OptionDialog::normalSpeedId}, {"Fast", OptionDialog::fastSpeedId}});
    speeds->button(model.speed == 1 ? OptionDialog::fastSpeedId : OptionDialog::normalSpeedId)
        ->setChecked(true);

    views = choiceRow(
        "View", 200,
        {{"Classic", OptionDialog::classicViewId}, {"Modern", OptionDialog::modernViewId}});
    views->button(model.view == 1 ? OptionDialog::modernViewId : OptionDialog::classicViewId)
        ->setChecked(true);

    QLabel* nameLabel = label(this, "Name", place(7, 235, 68, 8));
    name = new QLineEdit(fromText(model.name), this);
    nameLabel->setBuddy(name);
    // Runs after every group has its checked button, since each tab chain is set from the buttons
    // checked at this moment.
    for (QButtonGroup* group : {styles, orders, levels, gameTo, speeds, views}) {
        tabToChecked(group);
    }
    name->setGeometry(place(77, 232, 151, 14));
    // The validator is parented to the field, which owns it.
    name->setValidator(new NameBytes(name));

    speakPlays = new QCheckBox(QStringLiteral("Speak plays"), this);
    speakPlays->setGeometry(place(7, 254, 110, 10));
    speakPlays->setChecked(model.speakPlays);

    // OK only writes the controls into the model and lets the model's reply decide whether the
    // dialog closes; Cancel closes at once with nothing written.
    connect(button(this, "OK", place(121, 252, 50, 14), true), &QPushButton::clicked, this,
            [this] { ok(); });
    connect(button(this, "Cancel", place(178, 252, 50, 14), false), &QPushButton::clicked, this,
            [this] { done(Desktop::Cancel); });
    // Clicks on style, order and level all ask the model the same question, and any message it
    // returns is shown through notify().
    connect(styles, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton*) { notify(model.styleOrOrderClicked()); });
    connect(orders, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton*) { notify(model.styleOrOrderClicked()); });
    connect(levels, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton*) { notify(model.styleOrOrderClicked()); });
    connect(languages, &QComboBox::currentIndexChanged, this,
            [this](int) { notify(model.languageChanged()); });
    // Translation comes last so the walk reaches the title and every label, button and group box
    // made above.
    translate();
}

void QtOptionDialog::notify(const DialogReply& reply) {
    // A reply without text is ignored entirely, even one that asks to close; one with text goes
    // through answer().
    if (!reply.text.empty()) {
        answer(reply, Desktop::Ok);
    }
}

void QtOptionDialog::ok() {
    model.language = languages->currentIndex();
    const int style = styles->checkedId();
    // checkedId() is -1 when no button is checked, kept as -1; otherwise the id becomes an offset,
    // so id firstStyleId + 2 gives style 2, Piacentine.
    model.style = style < 0 ? -1 : style - OptionDialog::firstStyleId;
    const int order = orders->checkedId();
    model.order = order < 0 ? -1 : order - OptionDialog::increasingId;
    model.level = levels->checkedId() == OptionDialog::expertLevelId ? 1 : 0;
    // The checked id becomes an index into gameToChoices; an index outside that table stores 0.
    const int target = gameTo->checkedId() - OptionDialog::firstGameToId;
    model.gameTo = target >= 0 && target < static_cast<int>(std::size(OptionDialog::gameToChoices))
                       ? OptionDialog::gameToChoices[target]
                       : 0;
    model.speed = speeds->checkedId() == OptionDialog::fastSpeedId ? 1 : 0;
    model.view = views->checkedId() == OptionDialog::modernViewId ? 1 : 0;
    model.speakPlays = speakPlays->isChecked();
    model.name = toText(name->text());
    // The model's ok() receives the configuration data and its file name, and its reply decides
    // any message and whether the dialog closes.
    answer(model.ok(config.getConfig(), config.getFileName()), Desktop::Ok);
}

QtSelectDialog::QtSelectDialog(QWidget* owner, const std::vector<std::string>& lines)
    : QtDialog(owner, "Select", 222, 121) {
    QLabel* listLabel =
        label(this, "Select one of following consented combinations", place(7, 7, 208, 8));
    list = new QListWidget(this);
    list->setGeometry(place(7, 18, 208, 81));
    for (const std::string& line : lines) {
        list->addItem(fromText(line));
    }
    connect(button(this, "OK", place(165, 100, 50, 14), true), &QPushButton::clicked, this, [this] {
        // A current row can exist with nothing selected, so the row counts only when an item is
        // selected; otherwise -1 goes to the model.
        const int row = list->selectedItems().isEmpty() ? -1 : list->currentRow();
        const DialogReply reply = SelectDialog::ok(row);
        if (reply.close) {
            // chosen changes only on a closing reply, so choice() stays -1 until a row is
            // accepted.
            chosen = row;
        }
        answer(reply, Desktop::Ok);
    });
    // Runs before the accessible name is set, so the list is named with the translated label text.
    translate();
    // A list is not named by a label's buddy: it takes the label's text.
    list->setAccessibleName(listLabel->text());
}

void QtSelectDialog::onLineChanged(std::function<void(int)> moved) {
    // Each call adds one more connection, kept while the dialog lives; Qt passes -1 when no row is
    // current.
    connect(list, &QListWidget::currentRowChanged, this, std::move(moved));
}

// names is sorted once here, and both the list rows and the OK handler use it, so row n means
// names[n].
QtSelectUsersDialog::QtSelectUsersDialog(QWidget* owner, const std::list<std::string>& users,
                                         const std::string& seat)
    : QtDialog(owner, "Select Users", 186, 182), names(SelectUsersDialog::sortedNames(users)) {
    // Translated already: the walk below finds no key for it and leaves it.
    label(this, "", place(7, 7, 172, 8))->setText(fromText(seat));
    list = new QListWidget(this);
    list->setGeometry(place(7, 19, 172, 100));
    for (const std::string& name : names) {
        list->addItem(fromText(name));
    }
    // No row starts current, so nothing is preselected.
    list->setCurrentRow(-1);
    auto* nameLabel = label(this, "Name:", place(7, 125, 30, 8));
    typed = new QLineEdit(this);
    typed->setGeometry(place(40, 123, 139, 13));
    typed->setMaxLength(static_cast<int>(NameDialog::maxNameLength));
    typed->setPlaceholderText(QStringLiteral("a user not in the list"));
    nameLabel->setBuddy(typed);
    computer = new QRadioButton(QStringLiteral("Player IA"), this);
    computer->setGeometry(place(7, 143, 80, 10));
    auto* person = new QRadioButton(QStringLiteral("Player OnLine"), this);
    person->setGeometry(place(92, 143, 87, 10));
    // Player OnLine starts checked, so the list and the name field begin enabled.
    person->setChecked(true);
    // Tab reaches the pair at its checked button.
    computer->setFocusPolicy(Qt::FocusPolicy(computer->focusPolicy() & ~Qt::TabFocus));
    // The list and the name serve only a user from the server.
    connect(person, &QRadioButton::toggled, list, &QListWidget::setEnabled);
    // toggled carries the button's new state, so the list and the field are enabled exactly while
    // Player OnLine is checked.
    connect(person, &QRadioButton::toggled, typed, &QLineEdit::setEnabled);
    connect(button(this, "OK", place(75, 161, 50, 14), true), &QPushButton::clicked, this, [this] {
        const int row = list->selectedItems().isEmpty() ? -1 : list->currentRow();
        // The model gets the computer choice, the selected row into names, the typed text and
        // chosen, whose content chosenName() returns afterwards.
        const DialogReply reply =
            SelectUsersDialog::ok(computer->isChecked(), row, names, toText(typed->text()), chosen);
        if (reply.close) {
            // Only a closing reply sets the choice; otherwise it stays Cancelled.
            usersChoice = static_cast<Desktop::UsersChoice>(reply.result);
        }
        answer(reply, Desktop::Ok);
    });
    // Cancel rejects, leaving usersChoice at Cancelled.
    connect(button(this, "Cancel", place(129, 161, 50, 14), false), &QPushButton::clicked, this,
            &QDialog::reject);
    translate();
    // The placeholder is set after translate() because the walk does not reach it; an empty lookup
    // keeps the English text.
    if (const std::string hint = getLangFile().get(langkey::nameNotListed); !hint.empty()) {
        typed->setPlaceholderText(fromText(hint));
    }
    // The list has no label of its own: the dialog's title says what it holds.
    list->setAccessibleName(windowTitle());
}

QtNameDialog::QtNameDialog(QWidget* owner, std::string& name)
    : QtDialog(owner, "Name", 270, 65), name(name) {
    label(this, "The select name is already in use from an other user", place(7, 7, 256, 8));
    QLabel* fieldLabel = label(this, "choose an other name", place(7, 17, 256, 8));
    // The field starts with the caller's name, which name refers to.
    field = new QLineEdit(fromText(name), this);
    fieldLabel->setBuddy(field);
    field->setGeometry(place(7, 28, 256, 14));
    field->setValidator(new NameBytes(field));
    connect(button(this, "OK", place(159, 44, 50, 14), true), &QPushButton::clicked, this,
            [this] { answer(NameDialog::ok(toText(field->text()), this->name), Desktop::Ok); });
    connect(button(this, "Cancel", place(213, 44, 50, 14), false), &QPushButton::clicked, this,
            &QDialog::reject);
    translate();
}

QtAboutDialog::QtAboutDialog(QWidget* owner) : QtDialog(owner, "About", 200, 115) {
    QFont bold = font();
    bold.setBold(true);
    // The labels and the button inherit this bold font, while the dialog units were already
    // measured in the normal one.
    setFont(bold);
    auto* icon = new QLabel(this);
    // The picture comes from the Qt resource system and is scaled to fill its 20 by 20 unit label.
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/107.png")));
    icon->setGeometry(place(7, 35, 20, 20));
    icon->setScaledContents(true);
    // The version string from the build configuration follows the program name.
    auto* about = new QLabel(QStringLiteral("Brivola ") + QString::fromUtf8(build::version), this);
    about->setGeometry(place(40, 40, 150, 10));
    connect(button(this, "OK", place(165, 98, 30, 11), true), &QPushButton::clicked, this,
            [this] { done(Desktop::Ok); });
    translate();
}
