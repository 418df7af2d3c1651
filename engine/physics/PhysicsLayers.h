#pragma once
// The 32 named collision layers of a physics world and the matrix saying which layers collide.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // Layer 0 is named "Default"; the others start unnamed. Every pair of layers collides.
    PhysicsLayers();

    const std::string& LayerToName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names are skipped.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool ShouldCollide(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Bit n set: this layer collides with layer n.
    std::uint32_t CollisionMask(int layer) const;

private:
    static void CheckLayer(int layer);

    std::string _names[kCount];
    std::uint32_t _matrix[kCount];
};

} // namespace Engine
