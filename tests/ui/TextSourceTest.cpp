// Every text a user reads comes from the string table or through tr(), so
// that a Qt translation can replace it: a translator installed here marks
// every text it is asked for, and each shown text must carry the mark or be
// one of the string table's.

#include <QApplication>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

#include "EveryWindow.h"
#include "QtTestPrinters.h"
#include "WidgetWalk.h"
#include "resources/StringTable.h"
#include "ui/Texts.h"

using namespace lootforge;
using namespace lootforge::test;

namespace {

// Nothing a user types or a file holds starts with it.
const QChar kMark(0x2060);  // word joiner, drawn as nothing

class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        if (!source || !*source) return {};
        return kMark + QString::fromUtf8(source);
    }
};

QString plain(QString text) {
    text.remove(kMark);
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Every text of the string table, whole and line by line, without
// mnemonic marks.
class StringTableTexts {
public:
    StringTableTexts() {
        for (int id = 0; id < 65536; ++id) {
            const QString whole = ui::text(id);
            if (whole.isEmpty()) continue;
            texts_.insert(plain(whole));
            for (const QString& line : whole.split(QLatin1Char('\n'))) lines_ << plain(line);
        }
        for (const QString& line : lines_) texts_.insert(line);
    }
    // Whether `shown` is a text of the table, or a tooltip cut from one at 79 characters.
    bool holds(const QString& shown) const {
        const QString p = plain(shown);
        if (texts_.contains(p)) return true;
        return p.size() >= 70 && std::any_of(lines_.begin(), lines_.end(), [&](const QString& l) {
                   return l.startsWith(p);
               });
    }

private:
    QSet<QString> texts_;
    QStringList lines_;
};

TEST(TextSourceTest, EveryShownTextComesFromTheStringTableOrThroughTr) {
    const StringTableTexts table;
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    // Lists whose items are names from the document or the disk.
    const QStringList dataLists{QStringLiteral("treasureCombo"), QStringLiteral("lookInCombo"),
                                QStringLiteral("suggestionMenu")};
    int checked = 0;
    forEveryWindow([&](const QString& name, QWidget& window) {
        SCOPED_TRACE(name.toStdString());
        for (const ShownText& t : shownTexts(window, dataLists)) {
            ++checked;
            if (t.text.contains(kMark) || table.holds(t.text)) continue;
            ADD_FAILURE() << t.where.toStdString() << ": \"" << t.text.toStdString() << '"';
        }
    });
    QCoreApplication::removeTranslator(&marking);
    EXPECT_GT(checked, 300);
}

}  // namespace
