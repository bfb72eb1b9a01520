/*
 * Collects the widgets, actions and texts of one window by walking its object tree. shownTexts
 * takes the visible widgets from showingWidgets and the actions from reachableActions, which
 * itself starts from showingWidgets, and passes their texts through one TextList that drops those
 * without letters and labels the rest with describe. No state is kept between calls, so a result
 * reflects the window at that moment. A window that is not shown yields no widgets, so show it
 * first.
 */
#include "WidgetWalk.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace lootforge::test {
namespace {

bool hasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class TextList {
public:
    // Keeps a reference to the caller's vector, which must outlive this object.
    explicit TextList(std::vector<ShownText>& out) : out_(out) {}
    void add(const QObject& from, const char* which, const QString& text) {
        if (hasLetter(text)) out_.push_back({describe(from) + QLatin1Char(' ') + QLatin1String(which), text});
    }

private:
    std::vector<ShownText>& out_;
};

void headerTexts(TextList& out, const QAbstractItemView& view, const QHeaderView* header, Qt::Orientation o) {
    // isHidden is true only for a header hidden explicitly, and the model check guards the
    // dereference below.
    if (!header || header->isHidden() || !view.model()) return;
    const QAbstractItemModel& model = *view.model();
    const int sections = o == Qt::Horizontal ? model.columnCount() : model.rowCount();
    for (int s = 0; s < sections; ++s) {
        out.add(view, "header", model.headerData(s, o, Qt::DisplayRole).toString());
        out.add(view, "header tooltip", model.headerData(s, o, Qt::ToolTipRole).toString());
    }
}

void widgetTexts(TextList& out, QWidget& w, const QStringList& dataLists) {
    if (w.isWindow() || qobject_cast<QDockWidget*>(&w) || qobject_cast<QToolBar*>(&w))
        out.add(w, "title", QString(w.windowTitle()).remove(QStringLiteral("[*]")));
    out.add(w, "tooltip", w.toolTip());
    out.add(w, "status tip", w.statusTip());
    out.add(w, "what's this", w.whatsThis());
    out.add(w, "accessible name", w.accessibleName());
    out.add(w, "accessible description", w.accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(&w)) out.add(w, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) out.add(w, "text", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(&w)) out.add(w, "title", box->title());
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) out.add(w, "placeholder", edit->placeholderText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&w)) out.add(w, "special value", spin->specialValueText());
    if (auto* spin = qobject_cast<QSpinBox*>(&w)) {
        out.add(w, "prefix", spin->prefix());
        out.add(w, "suffix", spin->suffix());
    }
    if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            out.add(w, "tab", tabs->tabText(i));
            out.add(w, "tab tooltip", tabs->tabToolTip(i));
        }
    }
    // Titles, tooltips and the other texts above are still collected for a data list; only items
    // and view headers below are skipped.
    if (dataLists.contains(w.objectName())) return;
    // An editable combo's items are passed over, but its line edit is a child widget that the walk
    // reaches by itself.
    if (auto* combo = qobject_cast<QComboBox*>(&w); combo && !combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i) out.add(w, "item", combo->itemText(i));
    }
    if (auto* list = qobject_cast<QListWidget*>(&w)) {
        for (int i = 0; i < list->count(); ++i) {
            out.add(w, "item", list->item(i)->text());
            out.add(w, "item tooltip", list->item(i)->toolTip());
        }
    }
    if (auto* tree = qobject_cast<QTreeView*>(&w)) headerTexts(out, *tree, tree->header(), Qt::Horizontal);
    if (auto* table = qobject_cast<QTableView*>(&w)) {
        headerTexts(out, *table, table->horizontalHeader(), Qt::Horizontal);
        headerTexts(out, *table, table->verticalHeader(), Qt::Vertical);
    }
}

}  // namespace

QList<QWidget*> showingWidgets(QWidget& window) {
    QList<QWidget*> found;
    QList<QWidget*> stack{&window};
    while (!stack.isEmpty()) {
        // Taking from the end and pushing children in reverse gives each parent first, then its
        // children in their own order.
        QWidget* w = stack.takeLast();
        // A hidden widget's children are never pushed, so its whole subtree drops out here.
        if (!w->isVisible()) continue;
        found << w;
        const QObjectList& children = w->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            // Popups and dialogs are windows of their own.
            if (child && !child->isWindow()) stack << child;
        }
    }
    return found;
}

QList<QAction*> reachableActions(QWidget& window) {
    QList<QAction*> stack;
    for (QWidget* w : showingWidgets(window)) {
        stack << w->actions();
        // A button does not own its menu, so the menu may hang outside this window, where the
        // findChildren search below would miss it.
        if (auto* button = qobject_cast<QToolButton*>(w); button && button->menu())
            stack << button->menu()->actions();
    }
    for (QMenu* menu : window.findChildren<QMenu*>()) stack << menu->actions();
    QList<QAction*> found;
    QSet<QAction*> seen;
    while (!stack.isEmpty()) {
        QAction* a = stack.takeLast();
        // An action can sit in both a menu and a toolbar. The check keeps it once and ends the
        // loop even if submenus lead back to each other.
        if (seen.contains(a)) continue;
        seen.insert(a);
        found << a;
        if (a->menu()) stack << a->menu()->actions();
    }
    return found;
}

std::vector<ShownText> shownTexts(QWidget& window, const QStringList& dataLists) {
    std::vector<ShownText> texts;
    TextList out(texts);
    for (QWidget* w : showingWidgets(window)) widgetTexts(out, *w, dataLists);
    for (QAction* a : reachableActions(window)) {
        if (a->isSeparator()) continue;
        // Items of a menu of names from the document or the disk.
        if (a->parent() && dataLists.contains(a->parent()->objectName())) continue;
        out.add(*a, "text", a->text());
        out.add(*a, "tooltip", a->toolTip());
        out.add(*a, "status tip", a->statusTip());
        out.add(*a, "icon text", a->iconText());
        out.add(*a, "what's this", a->whatsThis());
    }
    return texts;
}

QString describe(const QObject& object) {
    QStringList parts;
    // Prepending while climbing puts the outermost object first, as in
    // "QWidget#main/QLabel#title"; an unnamed object leaves nothing after its "#".
    for (const QObject* o = &object; o; o = o->parent())
        parts.prepend(QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + o->objectName());
    return parts.join(QLatin1Char('/'));
}

QString accessibleName(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    // A widget without an accessible interface gives an empty string. Qt owns the interface, so it
    // is not deleted here.
    return face ? face->text(QAccessible::Name) : QString();
}

}  // namespace lootforge::test
