#pragma once
// Where the fortress designer asks for memory to be reclaimed after a stability validation; memory
// is released as objects go, so there is nothing to do.

namespace Vexlings::Game::Utils {

class AsyncGarbageCollector {
public:
    AsyncGarbageCollector() = delete;
    static void CollectNow() {}
};

} // namespace Vexlings::Game::Utils
