#pragma once
// A scene component that stands for one record of the static game data (a block, a joint, a
// projectile); the fortress designer's item designers use components through this view.

#include <memory>

namespace Vexlings::Game::Battlefield::Core {

template <class T>
class IVexlingEntityComponent {
public:
    virtual ~IVexlingEntityComponent() = default;
    virtual std::shared_ptr<T> Info() = 0;
    virtual void SetInfo(std::shared_ptr<T> value) = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
