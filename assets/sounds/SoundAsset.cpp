/*
 * Builds a sound variant from a clip by reading its kind, intensity and index out of the clip's
 * name.
 */
#include "assets/sounds/SoundAsset.h"

#include "base/errors/Exception.h"
#include <algorithm>

#include <charconv>

namespace Vexlings::Game::AssetsDatabase {

namespace {

// The whole text must be a number: "3" gives 3, while "3b" and an empty text give 0.
int NumberOrZero(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

SoundAsset::SoundAsset(vx::ObjectRef<Engine::AudioClip> clip, bool appliesToAllVexlingTypes)
    : Clip(std::move(clip)), AppliesToAllVexlingTypes(appliesToAllVexlingTypes) {
    // Tests the member, since the parameter has already been moved from.
    if (!Clip.has_value()) throw vx::ArgumentNullException("clip");
    const std::string& name = Clip->name();
    std::size_t start = 0;
    bool first = true;
    // For "Hit_I2_3" start runs 0, 4, 7 and then 9, past the size of 8, which ends the loop. With
    // <=, a trailing "_" still yields an empty last part, which sets Index to 0.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('_', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (first) Type = vx::ParseEnum<SoundType>(part);
        else if (!part.empty() && part.front() == 'I') Intensity = NumberOrZero(part.substr(1));
        else Index = NumberOrZero(part);
        first = false;
        start = end + 1;
    }
}

} // namespace Vexlings::Game::AssetsDatabase
