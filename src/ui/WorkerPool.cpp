/*
 * Creates the editor's thread pool on demand and returns the same one for as long as it exists.
 */
#include "ui/WorkerPool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace lootforge::ui {

QThreadPool& workerPool() {
    // The QPointer turns null when the application object deletes the pool, so no dangling pointer
    // is left behind.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("lootforgeWorkers"));
    }
    return *pool;
}

}  // namespace lootforge::ui
