// The editor's artwork: every tree kind and toolbar image gives a drawn icon
// at both toolbar sizes, and no two roles share a picture.

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

#include "model/Enums.h"
#include "model/ToolbarLayout.h"
#include "ui/Icons.h"
#include "ui/Texts.h"

using namespace lootforge;
using namespace lootforge::ui;

namespace {

// The icon at `size` pixels, checked to be drawn at that size.
QImage imageOf(const QIcon& icon, int size) {
    // QIcon may return a pixmap smaller than asked for, so the size is checked before the pixels
    // are judged.
    QImage image = icon.pixmap(size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    // More than an eighth of the pixels must be at least partly opaque: at 16 pixels that is over
    // 32 of 256, at 24 over 72 of 576.
    EXPECT_GT(painted, size * size / 8) << "size " << size;
    return image;
}

// Compares each pair once by pixel content; nine images make 36 comparisons. EXPECT lets it report
// every matching pair, not just the first.
void expectAllDifferent(const std::vector<QImage>& images) {
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j) EXPECT_NE(images[i], images[j]) << i << " and " << j;
}

}  // namespace

TEST(IconsTest, EveryTreeKindHasItsOwnIcon) {
    std::vector<QImage> images;
    for (int kind = 0; kind <= static_cast<int>(ImageKind::Profile); ++kind) {
        const QIcon icon = treeIcon(kind);
        ASSERT_FALSE(icon.isNull()) << kind;
        // At 24 pixels the icon is only checked for being drawn; the comparison between kinds uses
        // the 16-pixel images.
        imageOf(icon, 24);
        // Pushed in order of kind, so that an image's index is its kind. The encounter lookup
        // below relies on this.
        images.push_back(imageOf(icon, 16));
    }
    expectAllDifferent(images);
    // Any other kind shows the encounter icon.
    const QImage encounter = images[static_cast<int>(ImageKind::Encounter)];
    for (int kind : {-1, 9, 1000}) EXPECT_EQ(imageOf(treeIcon(kind), 16), encounter) << kind;
}

TEST(IconsTest, EveryToolbarImageHasItsOwnIcon) {
    std::vector<QImage> images;
    for (int number = 0; number < kToolbarImageCount; ++number) {
        const QIcon icon = toolbarIcon(number);
        ASSERT_FALSE(icon.isNull()) << number;
        imageOf(icon, 24);
        images.push_back(imageOf(icon, 16));
    }
    expectAllDifferent(images);
    // Valid numbers run from 0 to kToolbarImageCount - 1. Just outside them the icon is null,
    // unlike treeIcon, which falls back to a picture.
    EXPECT_TRUE(toolbarIcon(-1).isNull());
    EXPECT_TRUE(toolbarIcon(kToolbarImageCount).isNull());
    EXPECT_FALSE(toolbarSeparatorIcon().isNull());
}

TEST(IconsTest, ApplicationIconAtEverySize) {
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) imageOf(icon, size);
}

// A contact sheet of all icons at 16 and 24 pixels, and the same magnified.
TEST(IconsTest, IconsScreenshot) {
    struct Row {
        QString name;
        QIcon icon;
    };
    // Indexed by kind, so the order matters, and the length has to match the nine rounds of the
    // loop below.
    const char* treeNames[] = {"Table reference, referenced table", "Treasure root, item",
                               "Encounter root, encounter, other kinds", "Gold",
                               "None", "Unreferenced table", "Global table",
                               "Placeable root, placeable", "Profile root, profile"};
    std::vector<Row> rows;
    for (int kind = 0; kind < 9; ++kind)
        rows.push_back({QStringLiteral("tree %1: %2").arg(kind).arg(QLatin1String(treeNames[kind])), treeIcon(kind)});
    for (int number = 0; number < kToolbarImageCount; ++number) {
        // Stays empty if no button uses the image; if several do, the last one names it.
        QString name;
        for (const ToolbarButton& b : toolbarButtons())
            if (b.image == number) name = commandPart(b.commandId, 1);
        rows.push_back({QStringLiteral("toolbar %1: %2").arg(number).arg(name), toolbarIcon(number)});
    }
    rows.push_back({QStringLiteral("application"), applicationIcon()});

    // Rounds up, so that two columns hold an odd number of rows: 5 rows give 3 and 2.
    const int magnified = 4, half = (static_cast<int>(rows.size()) + 1) / 2;
    // Adds up to 552 pixels. The icons, gaps and left margin take 252, which leaves 300 for the
    // name.
    const int columnWidth = 24 + 8 + 24 + 16 + 16 * magnified + 8 + 24 * magnified + 12 + 300;
    const int magHeight = 24 * magnified + 8;
    // The extra 80 pixels hold the bottom strip: its largest icon starts 8 down and is 64 high, so
    // it ends at 72.
    QImage sheet(2 * columnWidth, half * magHeight + 80, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int x0 = (i / half) * columnWidth + 8, y0 = (i % half) * magHeight + 8;
        int x = x0;
        for (int size : {16, 24}) {
            painter.drawPixmap(x, y0, rows[i].icon.pixmap(size));
            // A dark square, 2 pixels wider than the icon on each side, shows the same picture
            // against a dark background.
            painter.fillRect(x - 2, y0 + 30, size + 4, size + 4, QColor(64, 64, 64));
            painter.drawPixmap(x, y0 + 32, rows[i].icon.pixmap(size));
            x += size + 8;
        }
        x += 8;
        for (int size : {16, 24}) {
            // The default scaling does not smooth, so each source pixel becomes a plain block of 4
            // by 4.
            const QImage big = rows[i].icon.pixmap(size).toImage().scaled(size * magnified, size * magnified);
            painter.fillRect(x, y0, big.width(), big.height(), Qt::white);
            painter.drawImage(x, y0, big);
            x += big.width() + 8;
        }
        painter.drawText(x + 4, y0 + 14, rows[i].name);
    }
    // The application icon at its larger sizes.
    int x = 8;
    for (int size : {32, 48, 64}) {
        painter.drawPixmap(x, half * magHeight + 8, applicationIcon().pixmap(size));
        x += size + 12;
    }
    // Painting is finished before the sheet is checked and saved.
    painter.end();
    EXPECT_FALSE(sheet.isNull());
    const QString folder = qEnvironmentVariable("LOOTFORGE_SHOTS");
    // Without the variable the sheet is still drawn, but no file is written.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("icons.png"))));
    }
}
