/*
 * Builds the tree of groups and lets game code change a group's volume or pitch through an exposed
 * name. A name leads to a group, whose value is written under the audio lock because the mixing
 * thread reads it there for each voice. The group and parameter lists themselves are used without
 * that lock, so threads sharing a mixer must coordinate their calls.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSourceState.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::string AudioMixerGroup::path() const { return _parent.has_value() ? _parent->path() + "/" + _name : _name; }

AudioMixer* AudioMixerGroup::audioMixer() const {
    std::lock_guard lock(detail::AudioMutex());
    return _mixer;
}

float AudioMixerGroup::volumeDecibels() const {
    std::lock_guard lock(detail::AudioMutex());
    return _volumeDb;
}

float AudioMixerGroup::pitch() const {
    std::lock_guard lock(detail::AudioMutex());
    return _pitch;
}

// Recurses with the lock already held, so it reads the field instead of calling volumeDecibels,
// which would lock again. A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::EffectiveGainLocked() const {
    float gain = AudioMixer::DecibelsToGain(_volumeDb);
    return _parent.has_value() ? gain * _parent->EffectiveGainLocked() : gain;
}

float AudioMixerGroup::EffectivePitchLocked() const {
    return _parent.has_value() ? _pitch * _parent->EffectivePitchLocked() : _pitch;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula would still give 0.0001 at -80 dB. A true 0 makes the group, and everything
    // below it, fully silent.
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    // Must stay the first entry: master() returns the front of the list, and AddGroup falls back
    // on it.
    _groups.emplace_back(new AudioMixerGroup("Master", this, nullptr));
}

AudioMixer::~AudioMixer() {
    std::lock_guard lock(detail::AudioMutex());
    // Sources may keep groups alive after the mixer; clearing the pointer makes audioMixer()
    // return null instead of a dangling address.
    for (auto& g : _groups) g->_mixer = nullptr;
}

vx::ObjectRef<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (!parent) parent = master().get();
    if (std::none_of(_groups.begin(), _groups.end(), [&](const auto& g) { return g.get() == parent; }))
        throw vx::ArgumentException("The parent group belongs to another mixer.", "parent");
    vx::ObjectRef<AudioMixerGroup> group(new AudioMixerGroup(std::move(name), this, parent));
    _groups.push_back(group);
    return group;
}

std::vector<vx::ObjectRef<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<vx::ObjectRef<AudioMixerGroup>> found;
    for (const auto& g : _groups) {
        std::string p = g->path();
        // The slash test accepts whole path parts only: "Sfx" finds "Master/Sfx" but not
        // "Master/BigSfx".
        if (p == subPath || (p.size() > subPath.size() && p.ends_with(subPath) && p[p.size() - subPath.size() - 1] == '/'))
            found.push_back(g);
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group, ParameterKind kind) {
    if (std::none_of(_groups.begin(), _groups.end(), [&](const auto& g) { return g.get() == &group; }))
        throw vx::ArgumentException("The group belongs to another mixer.", "group");
    if (Find(name)) throw vx::ArgumentException("The parameter '" + name + "' is exposed already.", "name");
    // The plain pointer stays valid because _groups owns the group and no method removes one.
    _exposed.push_back({std::move(name), &group, kind});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view name) const {
    for (const auto& e : _exposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = Find(name);
    // NaN is refused here because std::clamp would let it through into the mix.
    if (!e || std::isnan(value)) return false;
    std::lock_guard lock(detail::AudioMutex());
    if (e->kind == ParameterKind::Volume)
        e->group->_volumeDb = std::clamp(value, kSilentDecibels, kMaxDecibels);
    else
        e->group->_pitch = std::clamp(value, 0.01f, 10.0f);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = Find(name);
    // An unknown name leaves `value` untouched.
    if (!e) return false;
    std::lock_guard lock(detail::AudioMutex());
    value = e->kind == ParameterKind::Volume ? e->group->_volumeDb : e->group->_pitch;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = Find(name);
    if (!e) return false;
    return SetFloat(name, e->kind == ParameterKind::Volume ? 0.0f : 1.0f);
}

} // namespace Engine
