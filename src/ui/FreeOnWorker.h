#pragma once
// Hands a large structure to a worker thread to be destroyed there: freeing
// a million small blocks can hold the window's thread for longer than a
// turn of its event loop may take.

#include <QThreadPool>

#include <memory>
#include <utility>

#include "ui/WorkerPool.h"

namespace lootforge::ui {

template <class T>
void freeOnWorker(T garbage) {
    auto held = std::make_shared<T>(std::move(garbage));
    workerPool().start([held]() mutable { held.reset(); });
}

}  // namespace lootforge::ui
