/*
 * Shows a modal message box and turns its result into an Answer, or, once a test has turned
 * scripting on, takes the answer from a queue without building a box. All of the class's methods
 * are static and share one Script record, which holds the mode, the queued answers and the log of
 * texts. The mode is checked on entry to show(), so answers must be queued before the code under
 * test asks. Nothing here turns scripting off again.
 */
#include "ui/MessageBoxes.h"

#include <QMessageBox>

#include "resources/StringTable.h"
#include "ui/Texts.h"

namespace lootforge::ui {
namespace {

struct Script {
    bool active = false;
    std::deque<Answer> answers;
    QStringList shown;
    QStringList shownInformative;
    int unexpected = 0;
};

Script& state() {
    static Script s;
    return s;
}

// The answer that changes nothing, used both when a script has run dry and when exec() returns
// something other than the four known buttons. Cancel is preferred, then No; a box with only OK
// can give nothing else.
Answer leaveAsIs(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::Ok: break;
    }
    return Answer::Ok;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Answer MessageBoxes::show(QWidget* owner, const QString& text, Buttons buttons, MessageIcon icon,
                          const QString& informative) {
    Script& s = state();
    if (s.active) {
        // Logged before the answer is chosen, so unexpected boxes are listed too, and both lists
        // stay the same length. With the script {Yes} and two YesNo boxes, the first returns Yes,
        // the second No, and unexpected becomes 1.
        s.shown << text;
        s.shownInformative << informative;
        if (s.answers.empty()) {
            ++s.unexpected;
            return leaveAsIs(buttons);
        }
        Answer a = s.answers.front();
        s.answers.pop_front();
        return a;
    }

    const std::unique_ptr<QMessageBox> box = create(owner, text, buttons, icon, informative);
    switch (box->exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: return leaveAsIs(buttons);
    }
}

std::unique_ptr<QMessageBox> MessageBoxes::create(QWidget* owner, const QString& text, Buttons buttons,
                                                  MessageIcon icon, const QString& informative) {
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    if (buttons == Buttons::YesNo) qtButtons = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    auto box = std::make_unique<QMessageBox>(qtIcon(icon), ui::text(strings::Caption), text, qtButtons, owner);
    box->setInformativeText(informative);
    // Escape answers Cancel where there is one, otherwise No or OK.
    if (buttons == Buttons::YesNo) box->setEscapeButton(QMessageBox::No);
    return box;
}

// Replaces answers still waiting, whereas addAnswer() appends to them. The log and the unexpected
// count carry over until clearLog().
void MessageBoxes::script(std::deque<Answer> answers) {
    state().active = true;
    state().answers = std::move(answers);
}

void MessageBoxes::addAnswer(Answer answer) {
    state().active = true;
    state().answers.push_back(answer);
}

bool MessageBoxes::scripted() { return state().active; }
QStringList MessageBoxes::shownTexts() { return state().shown; }
QStringList MessageBoxes::shownInformativeTexts() { return state().shownInformative; }
int MessageBoxes::unexpectedCount() { return state().unexpected; }

// Empties the log only: scripting stays on and queued answers stay in place.
void MessageBoxes::clearLog() {
    state().shown.clear();
    state().shownInformative.clear();
    state().unexpected = 0;
}

}  // namespace lootforge::ui
