#pragma once
// What a stage bound can put out of the game: a simulation entity that acts when it leaves the
// battlefield (a damageable body is removed, a kamikaze car stops), and may ask a bound to let it be.

namespace Vexlings::Game::Battlefield::Core {

class StageBound;

// Implemented by physics-world entities; it repeats their processing id rather than deriving from
// the entity interface, so an entity that is both has one entity base.
class IOutOfBoundsHandler {
public:
    virtual ~IOutOfBoundsHandler() = default;
    // The processing id the physics world gave the object.
    virtual int EntityProcessingId() const = 0;
    // The object is out of the game area and acts on it.
    virtual void SetOutsideGameArea() = 0;
    // Whether it has been put out already.
    virtual bool IsOutsideBounds() const = 0;
    // Whether this bound must leave the object alone.
    virtual bool ShouldIgnoreBounds(const StageBound& stageBound) const = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
