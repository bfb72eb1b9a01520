#pragma once
// The one door through which the editor shows message boxes. Every box has
// the caption "Lootforge Editor". Tests script the answers instead of
// showing anything, so no test ever waits on a modal box.

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

#include "model/Prompter.h"

class QMessageBox;
class QWidget;

namespace lootforge::ui {

enum class MessageIcon { None, Information, Warning, Error, Question };

class MessageBoxes {
public:
    // Shows `text` with the given buttons, owned by `owner` (may be null),
    // and returns the button pressed; closing the box counts as Cancel, or
    // as No / OK where there is no Cancel button. `informative`, when not
    // empty, is shown below the text in the box's smaller informative text.
    static Answer show(QWidget* owner, const QString& text, Buttons buttons,
                       MessageIcon icon = MessageIcon::Warning, const QString& informative = {});

    // The box that show() shows, not yet shown (for pictures of it).
    static std::unique_ptr<QMessageBox> create(QWidget* owner, const QString& text, Buttons buttons,
                                               MessageIcon icon = MessageIcon::Warning,
                                               const QString& informative = {});

    // Test hook: from now on boxes are not shown. Each box takes the next
    // scripted answer; with none left it answers what leaves things as they
    // are (Cancel, else No, else OK) and is counted as unexpected.
    static void script(std::deque<Answer> answers);
    static void addAnswer(Answer answer);
    static bool scripted();
    // Texts of the boxes shown since the last clear, oldest first.
    static QStringList shownTexts();
    // Their informative texts, one per box (empty where a box had none).
    static QStringList shownInformativeTexts();
    static int unexpectedCount();
    static void clearLog();
};

}  // namespace lootforge::ui
