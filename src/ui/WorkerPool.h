#pragma once
// The threads the editor's own computations run on (the drop odds, the
// tables never called, freeing large results).
//
// Not Qt's global pool: Qt's raster painting spreads large fills over that
// pool's threads and waits for them, so a long computation holding them
// would hold up drawing the window.

class QThreadPool;

namespace lootforge::ui {

// Made on first use, on the window's thread, and owned by the application,
// which waits for what still runs when it ends.
QThreadPool& workerPool();

}  // namespace lootforge::ui
