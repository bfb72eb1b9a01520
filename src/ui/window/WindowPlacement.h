#pragma once
// The main window's placement as the setting "WindowPlacement2" stores it:
// ten integers, "flags showState minX minY maxX maxY left top right bottom".

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace lootforge::ui {

struct WindowPlacement {
    int flags = 0;
    int showState = 1;  // 1 normal, 2 minimized, 3 maximized
    QPoint minimizedPos{-1, -1};
    QPoint maximizedPos{-1, -1};
    QRect normal;  // the window's frame in its normal state

    // Nothing when the text does not hold ten integers.
    static std::optional<WindowPlacement> parse(const QString& text);
    QString format() const;

    // The frame of a window placed for the first time on a screen whose
    // available area is `available`: two thirds of it each way, at least
    // 1000 x 700 where it allows, centred.
    static QRect firstStartFrame(const QRect& available);

    // The placement of a window as it stands.
    static WindowPlacement of(const QWidget& window);
    // Moves and shows the window as placed: a minimized window comes back
    // normal, and a frame that no screen shows any more is moved onto the
    // primary screen.
    void restore(QWidget& window) const;
};

}  // namespace lootforge::ui
