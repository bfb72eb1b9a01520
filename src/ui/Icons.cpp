#include "ui/Icons.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <initializer_list>

// The resources live in a static library; nothing else pulls them in.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace lootforge::ui {
namespace {

// In ImageKind order.
constexpr std::array<const char*, 9> kTreeIcons{
    "tree-table-reference", "tree-treasure", "tree-encounter", "tree-gold", "tree-none",
    "tree-table-unreferenced", "tree-table-global", "tree-placeable", "tree-profile",
};
constexpr int kEncounterKind = 2;

// In the order of the toolbar's image strip.
constexpr std::array<const char*, 12> kToolbarIcons{
    "open", "new", "delete", "move-down", "save", "properties",
    "insert-table", "insert-new-in", "table-properties", "insert-new-after", "move-up", "about",
};

QHash<QString, QIcon>* cache = nullptr;

// Pixmaps must go before the application does; the cache is emptied then.
void dropCache() {
    delete cache;
    cache = nullptr;
}

QIcon render(const char* name, std::initializer_list<int> sizes = {16, 24, 32, 48}) {
    if (!cache) {
        initIconResources();
        cache = new QHash<QString, QIcon>;
        qAddPostRoutine(dropCache);
    }
    const QString key = QString::fromLatin1(name);
    if (auto it = cache->constFind(key); it != cache->constEnd()) return *it;

    // Images drawn on a 16-pixel grid may have a twin drawn on a 24-pixel grid
    // ("<name>-24.svg"), which stays sharp at 24 and 48 pixels.
    QSvgRenderer small(QStringLiteral(":/icons/%1.svg").arg(key));
    QSvgRenderer large;
    if (const QString twin = QStringLiteral(":/icons/%1-24.svg").arg(key); QFile::exists(twin)) large.load(twin);
    QIcon icon;
    if (small.isValid()) {
        for (int size : sizes) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            (size % 24 == 0 && large.isValid() ? large : small).render(&painter);
            painter.end();
            icon.addPixmap(pixmap);
        }
    }
    cache->insert(key, icon);
    return icon;
}

}  // namespace

QIcon treeIcon(int imageKind) {
    const bool known = imageKind >= 0 && imageKind < static_cast<int>(kTreeIcons.size());
    return render(kTreeIcons[static_cast<std::size_t>(known ? imageKind : kEncounterKind)]);
}

QIcon toolbarIcon(int imageNumber) {
    if (imageNumber < 0 || imageNumber >= static_cast<int>(kToolbarIcons.size())) return {};
    return render(kToolbarIcons[static_cast<std::size_t>(imageNumber)]);
}

QIcon toolbarSeparatorIcon() { return render("separator"); }

QIcon applicationIcon() { return render("lootforge", {16, 22, 24, 32, 48, 64, 128, 256}); }

}  // namespace lootforge::ui
