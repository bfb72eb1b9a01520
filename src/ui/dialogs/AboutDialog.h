#pragma once
// AboutDialog: the program's name and version, with the application icon
// when there is one, and an OK button.

#include <QDialog>

namespace lootforge::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Shows the box modally, centred on `parent`. While message boxes are
    // scripted (tests) it is built but not shown, and only counted.
    static void show(QWidget* parent);
    // How many boxes show() was asked for (test hook).
    static int shownCount();
};

}  // namespace lootforge::ui
