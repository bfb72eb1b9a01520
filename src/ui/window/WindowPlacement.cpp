/*
 * Converts the main window's placement between its stored text, a WindowPlacement value and a live
 * window. parse() and format() mirror each other field by field, while of() and restore() do the
 * same for the widget. Only the show state and the normal rectangle pass to and from the window;
 * the other fields just travel through the text.
 */
#include "ui/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace lootforge::ui {

std::optional<WindowPlacement> WindowPlacement::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 10) return std::nullopt;
    int v[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    WindowPlacement p;
    p.flags = v[0];
    p.showState = v[1];
    p.minimizedPos = {v[2], v[3]};
    p.maximizedPos = {v[4], v[5]};
    // QRect's corner is inclusive: left 100 and right 1100 are stored for a width of 1000, so
    // right() becomes 1099, and format() adds the 1 back.
    p.normal = QRect(QPoint(v[6], v[7]), QPoint(v[8] - 1, v[9] - 1));  // right and bottom are exclusive
    return p;
}

QString WindowPlacement::format() const {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
        .arg(flags)
        .arg(showState)
        .arg(minimizedPos.x())
        .arg(minimizedPos.y())
        .arg(maximizedPos.x())
        .arg(maximizedPos.y())
        .arg(normal.left())
        .arg(normal.top())
        .arg(normal.right() + 1)
        .arg(normal.bottom() + 1);
}

// The screen limit is applied last and so beats the minimum: 1920 x 1040 gives 1280 x 693, raised
// to 1280 x 700, but 800 x 600 gives the whole 800 x 600.
QRect WindowPlacement::firstStartFrame(const QRect& available) {
    const QSize size = QSize(available.width() * 2 / 3, available.height() * 2 / 3)
                           .expandedTo(QSize(1000, 700))
                           .boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return frame;
}

WindowPlacement WindowPlacement::of(const QWidget& window) {
    WindowPlacement p;
    // Minimized is tested first, so a window that is both minimized and maximized is stored as 2
    // and comes back normal.
    p.showState = window.isMinimized() ? 2 : window.isMaximized() ? 3 : 1;
    p.normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    return p;
}

void WindowPlacement::restore(QWidget& window) const {
    QRect frame = normal;
    // An empty rectangle, as in a default placement, leaves the window's geometry alone. Any
    // overlap with a screen's available area, however small, counts as seen.
    if (frame.width() > 0 && frame.height() > 0) {
        bool seen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(frame)) seen = true;
        if (!seen)
            if (const QScreen* primary = QGuiApplication::primaryScreen()) {
                const QRect avail = primary->availableGeometry();
                frame.setSize(frame.size().boundedTo(avail.size()));
                frame.moveCenter(avail.center());
            }
        window.setGeometry(frame);
    }
    if (showState == 3)
        window.showMaximized();
    else
        window.showNormal();  // a minimized window starts restored
}

}  // namespace lootforge::ui
