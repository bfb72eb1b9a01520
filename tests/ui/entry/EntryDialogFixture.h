#pragma once
// Shared set-up of the table item properties dialog tests: a document with
// a Qt prompter, a scripted blueprint browser, and helpers that type into
// the dialog's fields and press its buttons as a user would.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DocumentBuilder.h"
#include "ui/browse/BlueprintBrowser.h"
#include "ui/entry/EntryActions.h"
#include "ui/entry/EntryPage.h"
#include "ui/MessageBoxes.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/QtPrompter.h"
#include "ui/entry/TableItemPropertiesDialog.h"
#include "ui/Texts.h"

namespace lootforge::ui::test {

// Answers "..." buttons from a script and records what it was asked.
class ScriptedBrowser : public BlueprintBrowser {
public:
    struct Call {
        BrowseKind kind;
        std::string current;
    };
    std::deque<std::optional<std::string>> answers;
    std::vector<Call> calls;
    std::shared_ptr<const BlueprintIndex> known;  // what the fields tell from

    std::optional<std::string> browse(QWidget*, BrowseKind kind, const std::string& current) override {
        calls.push_back({kind, current});
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::shared_ptr<const BlueprintIndex> knownBlueprints() const override { return known; }
};

class EntryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LastEntryAction::reset();
        MessageBoxes::script({});
        MessageBoxes::clearLog();
        b.doc.setPrompter(&prompter);
    }

    std::unique_ptr<TableItemPropertiesDialog> open(Table& table, TableEntry* entry = nullptr) {
        auto dialog = std::make_unique<TableItemPropertiesDialog>(b.doc, table, entry, browser);
        dialog->show();
        return dialog;
    }

    template <class W>
    static W* find(QWidget& parent, const char* name) {
        W* w = parent.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Replaces the field's text by typing `typed`.
    static void type(NumberEdit* edit, const char* typed) {
        edit->setText(QString());
        QTest::keyClicks(edit, QString::fromLatin1(typed));
    }
    static void type(QLineEdit* edit, const char* typed) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
    }
    static void type(QComboBox* combo, const char* typed) { type(combo->lineEdit(), typed); }

    static void chooseAction(TableItemPropertiesDialog& dialog, int labelId) {
        auto* actions = find<QComboBox>(dialog, "actionCombo");
        const int index = actions->findText(text(labelId));
        ASSERT_GE(index, 0) << labelId;
        actions->setCurrentIndex(index);
    }

    // Presses OK; true when the dialog closed with OK.
    static bool pressOk(TableItemPropertiesDialog& dialog) {
        find<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok)->click();
        return dialog.result() == QDialog::Accepted && !dialog.isVisible();
    }

    // The message boxes shown since the last call, as string ids.
    static std::vector<int> shownIds() {
        std::vector<int> ids;
        for (const QString& shown : MessageBoxes::shownTexts()) {
            int id = 0;
            for (int candidate = 10001; candidate <= 10049 && !id; ++candidate)
                if (text(candidate) == shown) id = candidate;
            ids.push_back(id);
        }
        MessageBoxes::clearLog();
        return ids;
    }

    lootforge::test::DocumentBuilder b;
    QtPrompter prompter;
    ScriptedBrowser browser;
};

}  // namespace lootforge::ui::test
