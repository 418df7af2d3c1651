#pragma once
// What an Animator tells about the state it plays: name hashes, normalized time, length, speed.

#include <string_view>

namespace Engine {

struct AnimatorStateInfo {
    int shortNameHash = 0; // hash of the state name
    int fullPathHash = 0;  // hash of "Base Layer.<name>"
    float normalizedTime = 0.0f; // whole part: passes completed
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // Takes the state name or the layer-qualified name.
    bool IsName(std::string_view name) const;
};

} // namespace Engine
