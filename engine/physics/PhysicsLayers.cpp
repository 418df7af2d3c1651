/*
 * Stores the layer names and one 32-bit row per layer, where bit n of a row allows collision with
 * layer n. Both rows of a pair are written together, which keeps the matrix symmetric; methods
 * taking a layer index check it first and throw.
 */
#include "engine/physics/PhysicsLayers.h"

#include "base/errors/Exception.h"

namespace Engine {

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    for (auto& row : _matrix) row = kAllLayers;
}

void PhysicsLayers::CheckLayer(int layer) {
    if (layer < 0 || layer >= kCount) throw vx::ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    CheckLayer(layer);
    return _names[layer];
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    _names[layer] = std::move(name);
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::ShouldCollide(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (_matrix[layerA] >> layerB) & 1u;
}

void PhysicsLayers::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    if (ignore) {
        // Ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5, so ShouldCollide agrees in
        // either order.
        _matrix[layerA] &= ~(1u << layerB);
        _matrix[layerB] &= ~(1u << layerA);
    } else {
        _matrix[layerA] |= 1u << layerB;
        _matrix[layerB] |= 1u << layerA;
    }
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) const {
    CheckLayer(layer);
    return _matrix[layer];
}

} // namespace Engine
