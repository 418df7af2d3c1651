#pragma once
// A tree of mixer groups under "Master", with named exposed parameters (a group's volume in decibels,
// or its pitch) that game code reads and writes by name.

#include "engine/audio/AudioMixerGroup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer final : public vx::Object {
public:
    enum class ParameterKind : std::uint8_t { Volume, Pitch };

    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    // Linear gain of a volume in decibels; -80 and below is 0.
    static float DecibelsToGain(float decibels);

    explicit AudioMixer(std::string name = "Mixer");
    ~AudioMixer() override;

    const std::string& name() const { return _name; }
    const vx::ObjectRef<AudioMixerGroup>& master() const { return _groups.front(); }
    // A new group under `parent` (Master when null); the parent must belong to this mixer.
    vx::ObjectRef<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path ends with `subPath` ("Sfx", "Master/Sfx"), in creation order.
    std::vector<vx::ObjectRef<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Exposes the group's volume (decibels, 0 by default) or pitch (a ratio, 1 by default) as `name`.
    void ExposeParameter(std::string name, AudioMixerGroup& group, ParameterKind kind = ParameterKind::Volume);
    // False for a name that is not exposed. Volumes clamp to -80..20 dB, pitches to 0.01..10.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the default value.
    bool ClearFloat(std::string_view name);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        ParameterKind kind;
    };
    const Exposed* Find(std::string_view name) const;

    std::string _name;
    std::vector<vx::ObjectRef<AudioMixerGroup>> _groups;
    std::vector<Exposed> _exposed;
};

} // namespace Engine
