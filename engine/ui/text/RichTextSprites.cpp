/*
 * Keeps inline sprites in one process-wide map keyed by lower-cased name, which registering,
 * finding and clearing all share.
 */
#include "engine/ui/text/RichTextSprites.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace Engine {
namespace {

// Going through unsigned char matters: std::tolower is undefined for negative char values.
std::string Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::map<std::string, vx::ObjectRef<Sprite>>& Sprites() {
    static std::map<std::string, vx::ObjectRef<Sprite>> sprites;
    return sprites;
}

} // namespace

// An empty reference removes the name instead of storing it.
void RichTextSprites::Register(std::string_view name, vx::ObjectRef<Sprite> sprite) {
    if (sprite.has_value()) Sprites()[Key(name)] = std::move(sprite);
    else Sprites().erase(Key(name));
}

// An entry whose sprite is no longer alive reads as empty but stays in the map.
vx::ObjectRef<Sprite> RichTextSprites::Find(std::string_view name) {
    auto it = Sprites().find(Key(name));
    if (it == Sprites().end() || !it->second.alive()) return {};
    return it->second;
}

void RichTextSprites::Clear() { Sprites().clear(); }

} // namespace Engine
