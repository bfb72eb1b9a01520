/*
 * Lays out a row of search controls and turns edits, clicks and key presses in it into signals
 * without arguments. A listener that hears one reads the text back through text() and returns its
 * result through setCount(), as the bar works out no count of its own. Enter and Esc come in by
 * another way than the buttons, through an event filter on the line edit, but end in the same
 * signals.
 */
#include "ui/find/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace lootforge::ui {
namespace {

// Qt::TabFocus leaves the keyboard where it is on a mouse click, so typing can go on in the edit
// after a click on Next, while Tab still reaches the button.
QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("findBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(4);

    auto* label = new QLabel(tr("Find:"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("findEdit"));
    edit_->setPlaceholderText(tr("Label or blueprint"));
    edit_->setAccessibleName(tr("Find"));
    edit_->setClearButtonEnabled(true);
    // Qt's clear button has an icon and no name of its own.
    for (QToolButton* clear : edit_->findChildren<QToolButton*>()) clear->setAccessibleName(tr("Clear"));
    // The filter gives the bar each key press of the edit before the edit itself handles it;
    // eventFilter() relies on this.
    edit_->installEventFilter(this);
    label->setBuddy(edit_);

    previous_ = button(this, "findPrevious", tr("Previous"), tr("Find Previous (Shift+F3)"));
    next_ = button(this, "findNext", tr("Next"), tr("Find Next (F3)"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("findCount"));
    // Wide enough for large counts, so that the bar does not jump while typing.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("00000 of 00000")) + 8);
    count_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    close_ = button(this, "findClose", QString(), tr("Close (Esc)"));
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setAutoRaise(true);
    close_->setAccessibleName(tr("Close"));

    row->addWidget(label);
    row->addWidget(edit_, 1);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(count_);
    row->addWidget(close_);

    // Previous and Next wait for a text, as Find Next and Find Previous do.
    auto enableSteps = [this] {
        previous_->setEnabled(!edit_->text().isEmpty());
        next_->setEnabled(!edit_->text().isEmpty());
    };
    // Called once by hand, because an edit that starts out empty sends no textChanged to set the
    // first state.
    enableSteps();
    connect(edit_, &QLineEdit::textChanged, this, enableSteps);
    // Connected after enableSteps: Qt calls slots in the order of connection, so both buttons
    // already fit the new text when listeners hear of it.
    connect(edit_, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(previous_, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(close_, &QToolButton::clicked, this, &FindBar::closeRequested);
}

QString FindBar::text() const { return edit_->text(); }

void FindBar::setCount(const QString& count) { count_->setText(count); }

QString FindBar::count() const { return count_->text(); }

void FindBar::open() {
    show();
    // The bar is shown first because a hidden widget cannot take the focus at once. With the old
    // text selected, the next keystroke replaces it.
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is reported even while the text is empty, since disabled buttons do not stop
            // it; SearchCommands::step() returns early in that case.
            if (key->modifiers() & Qt::ShiftModifier)
                emit previousRequested();
            else
                emit nextRequested();
            // Returning true ends the event here, so the line edit does not handle the same key
            // again.
            return true;
        case Qt::Key_Escape: emit closeRequested(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lootforge::ui
