#pragma once
// One bus of an AudioMixer: sources sent to it are scaled by its volume and those of its parents, and
// play at its pitch times theirs. Volumes are in decibels (-80 is silent).

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup final : public vx::Object {
public:
    const std::string& name() const { return _name; }
    // The mixer it belongs to (null once that mixer is gone).
    AudioMixer* audioMixer() const;
    AudioMixerGroup* parent() const { return _parent.get(); }
    // "Master/Sfx" style path from the mixer's root.
    std::string path() const;

    float volumeDecibels() const;
    float pitch() const;

    // Product of the linear gains (and the pitches) of this group and its parents; the audio lock
    // must be held.
    float EffectiveGainLocked() const;
    float EffectivePitchLocked() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
        : _name(std::move(name)), _mixer(mixer), _parent(parent) {}

    std::string _name;
    AudioMixer* _mixer;
    vx::ObjectRef<AudioMixerGroup> _parent; // kept alive by its children, so a source's group outlives the mixer
    float _volumeDb = 0.0f;
    float _pitch = 1.0f;
};

} // namespace Engine
