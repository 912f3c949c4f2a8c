#include "platform/QtTableAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

#include <vector>

namespace {

struct Attached {
    QtTableAccess::Speech speech;
    QtTableAccess::Key key;
    QString announcement;
};

QHash<const QWidget*, Attached>& attachedTables() {
    static QHash<const QWidget*, Attached> tables;
    return tables;
}

const Attached* attachedTo(const QWidget* table) {
    auto found = attachedTables().constFind(table);
    return found == attachedTables().constEnd() ? nullptr : &*found;
}

TableSpeech speechOf(const QWidget* table) {
    const Attached* attached = attachedTo(table);
    return attached != nullptr && attached->speech ? attached->speech() : TableSpeech();
}

QString fromText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One of the user's cards, a child of the table without an object of its own.
class CardAccess : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardAccess(QWidget* table, int index) : table(table), index(index) {}

    bool isValid() const override {
        return attachedTo(table) != nullptr &&
               index < static_cast<int>(speechOf(table).hand.size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(table);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const TableSpeech speech = speechOf(table);
        if (kind != QAccessible::Name || index >= static_cast<int>(speech.hand.size())) {
            return QString();
        }
        return fromText(speech.hand[static_cast<std::size_t>(index)]);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The cards are painted, not laid out: each lies somewhere in the table.
    QRect rect() const override { return QRect(table->mapToGlobal(QPoint(0, 0)), table->size()); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = table->hasFocus() && speechOf(table).focused == index;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        const Attached* attached = attachedTo(table);
        if (action != pressAction() || attached == nullptr || !attached->key) {
            return;
        }
        const QtTableAccess::Key key = attached->key;
        if (key(TableKey{TableKey::Card, index})) {
            key(TableKey{TableKey::Play, 0});
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QWidget* table;
    int index;
};

// The table itself: its name (with the last announcement), its description
// and its cards.
class TableAccess : public QAccessibleWidget {
public:
    explicit TableAccess(QWidget* table) : QAccessibleWidget(table, QAccessible::Pane) {}
    ~TableAccess() override {
        for (QAccessible::Id id : cards) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override {
        const TableSpeech speech = speechOf(widget());
        if (kind == QAccessible::Name) {
            const Attached* attached = attachedTo(widget());
            const QString name = fromText(speech.name);
            return attached == nullptr || attached->announcement.isEmpty()
                       ? name
                       : name + QStringLiteral(". ") + attached->announcement;
        }
        if (kind == QAccessible::Description) {
            return fromText(speech.description);
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(speechOf(widget()).hand.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        while (static_cast<int>(cards.size()) <= index) {
            auto* card = new CardAccess(widget(), static_cast<int>(cards.size()));
            cards.push_back(QAccessible::registerAccessibleInterface(card));
        }
        return QAccessible::accessibleInterface(cards[static_cast<std::size_t>(index)]);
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
        if (!widget()->hasFocus()) {
            return nullptr;
        }
        const int focused = speechOf(widget()).focused;
        return focused >= 0 ? child(focused) : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    // One interface per position in the hand, made when first asked for.
    mutable std::vector<QAccessible::Id> cards;
};

QAccessibleInterface* tableFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && attachedTo(widget) != nullptr ? new TableAccess(widget) : nullptr;
}

} // namespace

void QtTableAccess::attach(QWidget* table, Speech speech, Key key) {
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    static_cast<void>(installed);
    attachedTables().insert(table, Attached{std::move(speech), std::move(key), QString()});
    QObject::connect(table, &QObject::destroyed, [table] { attachedTables().remove(table); });
    table->setFocusPolicy(Qt::StrongFocus);
}

void QtTableAccess::announce(QWidget* table, const std::string& text) {
    auto found = attachedTables().find(table);
    if (found == attachedTables().end() || text.empty()) {
        return;
    }
    found->announcement = fromText(text);
    QAccessibleEvent changed(table, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void QtTableAccess::focusMoved(QWidget* table, int index) {
    if (index < 0 || !table->hasFocus()) {
        return;
    }
    QAccessibleEvent focus(table, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

std::string QtTableAccess::lastAnnouncement(const QWidget* table) {
    const Attached* attached = attachedTo(table);
    return attached != nullptr ? attached->announcement.toStdString() : std::string();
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
    case Qt::Key_0:
        return TableKey{TableKey::Card, 9};
    case Qt::Key_L:
        return TableKey{TableKey::LastPlay, 0};
    default:
        break;
    }
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) {
        return TableKey{TableKey::Card, qtKey - Qt::Key_1};
    }
    return std::nullopt;
}
