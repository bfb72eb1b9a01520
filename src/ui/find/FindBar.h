#pragma once
// The find bar over the table tree: the text to find, Previous and Next,
// the count of matches and a close button. Enter asks for the next match,
// Shift+Enter for the previous one, Esc closes the bar. The bar only shows
// and tells; SearchCommands does the finding.

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace lootforge::ui {

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QString text() const;
    QLineEdit& edit() { return *edit_; }
    // "3 of 17", "No matches", or nothing.
    void setCount(const QString& count);
    QString count() const;
    // Shows the bar with its text selected and the keyboard in it.
    void open();

signals:
    void textChanged();
    void nextRequested();
    void previousRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* count_;
    QToolButton* close_;
};

}  // namespace lootforge::ui
