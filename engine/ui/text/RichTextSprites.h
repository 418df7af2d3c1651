#pragma once
// The sprites rich text shows inline ("<sprite name=Timer>"), by name without regard to case. The
// game registers its icons; an unknown name shows nothing. Main thread only.

#include "base/types/ObjectRef.h"

#include <string_view>

namespace Engine {

class Sprite;

class RichTextSprites {
public:
    RichTextSprites() = delete;

    static void Register(std::string_view name, vx::ObjectRef<Sprite> sprite);
    static vx::ObjectRef<Sprite> Find(std::string_view name);
    static void Clear();
};

} // namespace Engine
