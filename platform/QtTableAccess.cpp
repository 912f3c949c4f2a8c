#include "platform/QtTableAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <map>

namespace {

QString fromText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the access layer keeps of one table: how to ask the game, the hand as
// last told to a screen reader with one object per card, the card whose
// focus was last told, the status bar and the announcements it holds.
struct Attached {
    QtTableAccess::Speech speech;
    QtTableAccess::Key key;
    TableSpeech told;
    std::map<int, QAccessible::Id> cards;
    int focusedKey = -1;
    QAccessible::Id status = 0;
    std::deque<QAccessible::Id> notes;
    std::deque<std::string> announced;
};

QHash<const QWidget*, Attached>& attachedTables() {
    static QHash<const QWidget*, Attached> tables;
    return tables;
}

Attached* attachedTo(const QWidget* table) {
    auto found = attachedTables().find(table);
    return found == attachedTables().end() ? nullptr : &*found;
}

// The interfaces below are children of the table without an object of their
// own; these are the answers they share.
class VirtualChild : public QAccessibleInterface {
public:
    explicit VirtualChild(QWidget* table) : table(table) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table->window()->windowHandle(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // The cards are painted, not laid out: each lies somewhere in the table.
    QRect rect() const override { return QRect(table->mapToGlobal(QPoint(0, 0)), table->size()); }

protected:
    QWidget* table;
};

// One of the user's cards, known by its key while it is in the hand.
class CardAccess : public VirtualChild, public QAccessibleActionInterface {
public:
    CardAccess(QWidget* table, int key) : VirtualChild(table), key(key) {}

    bool isValid() const override { return index() >= 0; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(table);
    }
    QString text(QAccessible::Text kind) const override {
        const Attached* attached = attachedTo(table);
        const int at = index();
        if (kind != QAccessible::Name || at < 0) {
            return QString();
        }
        return fromText(attached->told.hand[static_cast<std::size_t>(at)]);
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        const Attached* attached = attachedTo(table);
        state.focused = table->hasFocus() && attached != nullptr && attached->focusedKey == key;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        const Attached* attached = attachedTo(table);
        const int at = index();
        if (action != pressAction() || at < 0 || !attached->key) {
            return;
        }
        const QtTableAccess::Key press = attached->key;
        if (press(TableKey{TableKey::Card, at})) {
            press(TableKey{TableKey::Play, 0});
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The card's place in the hand as last told, or -1 once it has left.
    int index() const {
        const Attached* attached = attachedTo(table);
        if (attached == nullptr) {
            return -1;
        }
        const std::vector<int>& keys = attached->told.handKeys;
        const auto found = std::find(keys.begin(), keys.end(), key);
        return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
    }

private:
    int key;
};

// One announcement: a notification that keeps its own text.
class NoteAccess : public VirtualChild {
public:
    NoteAccess(QWidget* table, QString text) : VirtualChild(table), said(std::move(text)) {}

    bool isValid() const override { return attachedTo(table) != nullptr; }
    QAccessibleInterface* parent() const override {
        const Attached* attached = attachedTo(table);
        return attached != nullptr ? QAccessible::accessibleInterface(attached->status) : nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? said : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return QAccessible::State(); }

private:
    QString said;
};

// The status bar that holds the announcements still kept.
class StatusAccess : public VirtualChild {
public:
    using VirtualChild::VirtualChild;

    bool isValid() const override { return attachedTo(table) != nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(table);
    }
    int childCount() const override {
        const Attached* attached = attachedTo(table);
        return attached != nullptr ? static_cast<int>(attached->notes.size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        const Attached* attached = attachedTo(table);
        if (attached == nullptr || index < 0 || index >= childCount()) {
            return nullptr;
        }
        return QAccessible::accessibleInterface(attached->notes[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* note) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i) == note) {
                return i;
            }
        }
        return -1;
    }
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return QAccessible::State(); }
};

// The table itself: its name, its description (asked of the game each time,
// so never stale), its cards and the status bar after them.
class TableAccess : public QAccessibleWidget {
public:
    explicit TableAccess(QWidget* table) : QAccessibleWidget(table, QAccessible::Pane) {}

    QString text(QAccessible::Text kind) const override {
        const Attached* attached = attachedTo(widget());
        if (attached == nullptr || !attached->speech ||
            (kind != QAccessible::Name && kind != QAccessible::Description)) {
            return QAccessibleWidget::text(kind);
        }
        const TableSpeech speech = attached->speech();
        return fromText(kind == QAccessible::Name ? speech.name : speech.description);
    }
    int childCount() const override {
        const Attached* attached = attachedTo(widget());
        return attached != nullptr ? static_cast<int>(attached->told.handKeys.size()) + 1 : 0;
    }
    QAccessibleInterface* child(int index) const override {
        const Attached* attached = attachedTo(widget());
        if (attached == nullptr || index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (index == childCount() - 1) {
            return QAccessible::accessibleInterface(attached->status);
        }
        const auto card =
            attached->cards.find(attached->told.handKeys[static_cast<std::size_t>(index)]);
        return card != attached->cards.end() ? QAccessible::accessibleInterface(card->second)
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* card) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i) == card) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        const Attached* attached = attachedTo(widget());
        if (!widget()->hasFocus() || attached == nullptr) {
            return nullptr;
        }
        const auto found = attached->cards.find(attached->focusedKey);
        return found == attached->cards.end() ? nullptr
                                              : QAccessible::accessibleInterface(found->second);
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* tableFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && attachedTo(widget) != nullptr ? new TableAccess(widget) : nullptr;
}

std::function<void(QAccessibleEvent*)>& watcher() {
    static std::function<void(QAccessibleEvent*)> watching;
    return watching;
}

void tell(QAccessibleInterface* object, QAccessible::Event event) {
    QAccessibleEvent told(object, event);
    if (watcher()) {
        watcher()(&told);
    }
    QAccessible::updateAccessibility(&told);
}

// Removes the objects of the cards that left the hand, each with its event
// while it can still name its parent.
void removeCardsGone(Attached& attached, const std::vector<int>& keys) {
    for (auto card = attached.cards.begin(); card != attached.cards.end();) {
        if (std::find(keys.begin(), keys.end(), card->first) != keys.end()) {
            ++card;
            continue;
        }
        tell(QAccessible::accessibleInterface(card->second), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(card->second);
        card = attached.cards.erase(card);
    }
}

// Brings the cards' objects in line with the hand: those that left are
// removed, new ones added, each with its event.
void syncHand(QWidget* table, Attached& attached) {
    TableSpeech now = attached.speech();
    removeCardsGone(attached, now.handKeys);
    attached.told = std::move(now);
    // Every new card has its object before the first is told, so that each
    // can tell its place among the others.
    std::vector<QAccessibleInterface*> added;
    for (const int key : attached.told.handKeys) {
        if (attached.cards.count(key) == 0) {
            added.push_back(new CardAccess(table, key));
            attached.cards[key] = QAccessible::registerAccessibleInterface(added.back());
        }
    }
    for (QAccessibleInterface* card : added) {
        tell(card, QAccessible::ObjectCreated);
    }
}

void forget(Attached& attached) {
    for (const auto& card : attached.cards) {
        QAccessible::deleteAccessibleInterface(card.second);
    }
    for (QAccessible::Id note : attached.notes) {
        QAccessible::deleteAccessibleInterface(note);
    }
    if (attached.status != 0) {
        QAccessible::deleteAccessibleInterface(attached.status);
    }
}

} // namespace

void QtTableAccess::attach(QWidget* table, Speech speech, Key key) {
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    static_cast<void>(installed);
    Attached attached;
    attached.speech = std::move(speech);
    attached.key = std::move(key);
    attached.status = QAccessible::registerAccessibleInterface(new StatusAccess(table));
    attachedTables().insert(table, std::move(attached));
    QObject::connect(table, &QObject::destroyed, [table] {
        if (Attached* gone = attachedTo(table)) {
            forget(*gone);
        }
        attachedTables().remove(table);
    });
    table->setFocusPolicy(Qt::StrongFocus);
}

void QtTableAccess::announce(QWidget* table, const std::string& text) {
    Attached* attached = attachedTo(table);
    if (attached == nullptr || text.empty()) {
        return;
    }
    // A change of the hand is told first: Orca handles a change of children
    // at once, inside whatever event it is working on, and one coming after
    // the announcements would have it speak them out of their order.
    if (attached->speech) {
        syncHand(table, *attached);
    }
    attached->announced.push_back(text);
    if (attached->notes.size() == keptAnnouncements) {
        QAccessible::deleteAccessibleInterface(attached->notes.front());
        attached->notes.pop_front();
        attached->announced.pop_front();
    }
    QAccessibleInterface* note = new NoteAccess(table, fromText(text));
    attached->notes.push_back(QAccessible::registerAccessibleInterface(note));
    // Shown only: a screen reader speaks a notification as it is shown. Orca
    // handles a change of children at once, inside whatever event it is
    // working on, and would speak announcements out of their order.
    tell(note, QAccessible::ObjectShow);
}

void QtTableAccess::sync(QWidget* table) {
    Attached* attached = attachedTo(table);
    if (attached == nullptr || !attached->speech) {
        return;
    }
    syncHand(table, *attached);
    const int focused = attached->told.focused;
    const int focusedKey =
        focused >= 0 ? attached->told.handKeys[static_cast<std::size_t>(focused)] : -1;
    if (focusedKey == attached->focusedKey) {
        return;
    }
    attached->focusedKey = focusedKey;
    if (focusedKey >= 0 && table->hasFocus()) {
        tell(QAccessible::accessibleInterface(attached->cards[focusedKey]), QAccessible::Focus);
    }
}

void QtTableAccess::focusReturned(QWidget* table) {
    if (Attached* attached = attachedTo(table)) {
        attached->focusedKey = -1;
    }
    sync(table);
}

void QtTableAccess::watch(std::function<void(QAccessibleEvent*)> watching) {
    watcher() = std::move(watching);
}

std::vector<std::string> QtTableAccess::announcements(const QWidget* table) {
    const Attached* attached = attachedTo(table);
    return attached != nullptr
               ? std::vector<std::string>(attached->announced.begin(), attached->announced.end())
               : std::vector<std::string>();
}

std::string QtTableAccess::lastAnnouncement(const QWidget* table) {
    const Attached* attached = attachedTo(table);
    return attached != nullptr && !attached->announced.empty() ? attached->announced.back()
                                                               : std::string();
}

std::optional<TableKey> QtTableAccess::keyFor(int qtKey, int modifiers) {
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return std::nullopt;
    }
    switch (qtKey) {
    case Qt::Key_Left:
        return TableKey{TableKey::Previous, 0};
    case Qt::Key_Right:
        return TableKey{TableKey::Next, 0};
    case Qt::Key_Home:
        return TableKey{TableKey::First, 0};
    case Qt::Key_End:
        return TableKey{TableKey::Last, 0};
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return TableKey{TableKey::Play, 0};
    case Qt::Key_Escape:
        return TableKey{TableKey::Cancel, 0};
    case Qt::Key_0:
        return TableKey{TableKey::Card, 9};
    case Qt::Key_T:
        return TableKey{TableKey::ReadTable, 0};
    case Qt::Key_S:
        return TableKey{TableKey::ReadScore, 0};
    case Qt::Key_L:
        return TableKey{TableKey::LastPlay, 0};
    case Qt::Key_W:
        return TableKey{TableKey::ReadTurn, 0};
    default:
        break;
    }
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) {
        return TableKey{TableKey::Card, qtKey - Qt::Key_1};
    }
    return std::nullopt;
}
