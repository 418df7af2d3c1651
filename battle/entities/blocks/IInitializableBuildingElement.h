#pragma once
// A fortress element (block, joint, animal) that finishes its set-up around the loader's mirroring:
// once placed and before its flips, then again after them.

namespace Vexlings::Game::Battlefield::Core {

class IInitializableBuildingElement {
public:
    virtual ~IInitializableBuildingElement() = default;
    virtual void InitializeBeforeFlipping() = 0;
    virtual void InitializeAfterFlipping() = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
