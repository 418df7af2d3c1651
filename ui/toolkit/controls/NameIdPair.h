#pragma once
// A name with the id it stands for: what a combo-box item carries. Its text form is the name.

#include "models/VexlingsEntity.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

class NameIdPair {
public:
    NameIdPair() = default;
    NameIdPair(std::string name, std::int32_t id) : Name(std::move(name)), Id(id) {}
    explicit NameIdPair(const Models::VexlingsEntity& entity) : Name(entity.Name().value_or("")), Id(entity.Id()) {}

    std::string Name;
    std::int32_t Id = 0;

    const std::string& ToString() const noexcept { return Name; }
};

} // namespace Vexlings::Game::Battlefield::GUI
