/*
 * Holds the list of playing voices and mixes them into stereo float blocks, on SDL's callback
 * thread or on the thread that calls Mix. A voice is appended when a source starts it, moves
 * forward with each mixed block, and leaves the list when it ends, is stopped or is displaced. The
 * voices, limit, rate, clock and listener settings sit in one state behind the audio lock;
 * functions ending in Locked expect the caller to hold it. The device handle and the output tap
 * are kept outside that lock, because closing the device or running the tap under it could
 * deadlock.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSourceState.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"

#include "base/errors/Exception.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

// One playing instance of a clip. It holds its own references to the source's state and to the
// clip, so neither can vanish during a mix, and giving the source another clip does not change
// what this voice plays.
struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<detail::AudioSourceState> source;
    vx::ObjectRef<AudioClip> clip;
    double position = 0.0; // frame in the clip
    float volumeScale = 1.0f;
    bool oneShot = false;
};

struct EngineState {
    std::vector<Voice> voices; // in start order
    // Ids start at 1 because 0 means "no voice" in mainVoice. The reset hook does not rewind this
    // counter, so an old id cannot match a later voice.
    std::uint64_t nextVoice = 1;
    int maxVoices = AudioEngine::kDefaultMaxVoices;
    int sampleRate = AudioEngine::kDefaultSampleRate;
    std::uint64_t framesMixed = 0;
    detail::ListenerSettings listener;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// Device state belongs to the main thread (SDL's open and close wait for the callback themselves).
SDL_AudioDeviceID g_device = 0;

// SDL passes the length in bytes. A stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
void Callback(void*, Uint8* stream, int length) {
    AudioEngine::Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * AudioEngine::kChannels));
}

// Called from several entry points, whichever runs first; the once flag keeps the hook from being
// registered twice.
void HookReset() {
    static std::once_flag once;
    std::call_once(once, [] {
        Loop::AddResetHook([] {
            // Must come before the lock is taken, since closing waits for a callback that may
            // itself be waiting for that lock.
            AudioEngine::Close();
            std::lock_guard lock(detail::AudioMutex());
            EngineState& s = State();
            // Sources can outlive the reset, and a leftover mainVoice would make them report that
            // they are still playing.
            for (auto& v : s.voices)
                if (v.source) v.source->mainVoice = 0;
            s.voices.clear();
            s.maxVoices = AudioEngine::kDefaultMaxVoices;
            s.sampleRate = AudioEngine::kDefaultSampleRate;
            s.framesMixed = 0;
            s.listener = {};
        });
    });
}

// Clears mainVoice only when it names this voice, so the end of a one-shot leaves the main clip's
// state alone. Erasing shifts later voices down and invalidates references into the list.
void RemoveVoiceAt(EngineState& s, std::size_t index) {
    Voice& v = s.voices[index];
    if (v.source && v.source->mainVoice == v.id) v.source->mainVoice = 0;
    s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(index));
}

// Linear interpolation between frames; past the end a looping clip wraps, others stay silent.
float SampleAt(const std::vector<float>& data, int channels, int frames, double position, int channel, bool loop) {
    // The position must lie in 0 to below `frames`, which MixLocked ensures. At 2.25, with 0.4 in
    // frame 2 and 0.8 in frame 3, the result is 0.4 + 0.4 * 0.25 = 0.5.
    auto index = static_cast<long long>(position);
    float frac = static_cast<float>(position - static_cast<double>(index));
    long long next = index + 1;
    if (next >= frames) next = loop ? 0 : frames - 1;
    float a = data[static_cast<std::size_t>(index * channels + channel)];
    float b = data[static_cast<std::size_t>(next * channels + channel)];
    return a + (b - a) * frac;
}

} // namespace

namespace detail {

// Not recursive: code that holds it must call the Locked functions, not the public ones that lock
// again.
std::mutex& AudioMutex() {
    static std::mutex mutex;
    return mutex;
}

ListenerSettings& ListenerLocked() {
    HookReset();
    return State().listener;
}

std::uint64_t StartVoiceLocked(const std::shared_ptr<AudioSourceState>& source, vx::ObjectRef<AudioClip> clip,
                               float volumeScale, bool oneShot, double position) {
    HookReset();
    EngineState& s = State();
    // Checked before the limit, so a missing or empty clip does not cost another voice its place.
    // An empty clip would also leave the mixer no frame to read.
    if (!clip.has_value() || clip->samples() == 0) return 0;
    if (static_cast<int>(s.voices.size()) >= s.maxVoices) {
        // The least important voice (highest number), the oldest among equals, gives way.
        std::size_t victim = s.voices.size();
        // The strict comparison keeps the earliest of equals, as the list is in start order. With
        // priorities 128, 200, 200 the victim is index 1; a new voice of priority 200 replaces it,
        // one of 201 is refused.
        for (std::size_t i = 0; i < s.voices.size(); ++i)
            if (victim == s.voices.size() || s.voices[i].source->priority > s.voices[victim].source->priority)
                victim = i;
        if (victim == s.voices.size() || s.voices[victim].source->priority < source->priority) return 0;
        RemoveVoiceAt(s, victim);
    }
    Voice v;
    v.id = s.nextVoice++;
    v.source = source;
    v.clip = std::move(clip);
    // Reads the length through v.clip because `clip` has just been moved from. A position equal to
    // the length is allowed: the mixer then ends the voice or wraps it.
    v.position = std::clamp(position, 0.0, static_cast<double>(v.clip->samples()));
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    s.voices.push_back(std::move(v));
    return s.voices.back().id;
}

void StopVoicesLocked(const AudioSourceState* source, bool all) {
    EngineState& s = State();
    // Runs backwards so that an erase only shifts voices already visited. A mainVoice of 0 matches
    // nothing, since no voice has that id.
    for (std::size_t i = s.voices.size(); i-- > 0;) {
        Voice& v = s.voices[i];
        if (v.source.get() == source && (all || v.id == source->mainVoice)) RemoveVoiceAt(s, i);
    }
}

double VoicePositionLocked(std::uint64_t voice) {
    for (const auto& v : State().voices)
        if (v.id == voice) return v.position;
    return -1.0;
}

bool SetVoicePositionLocked(std::uint64_t voice, double position) {
    for (auto& v : State().voices)
        if (v.id == voice) {
            v.position = std::clamp(position, 0.0, static_cast<double>(v.clip->samples()));
            return true;
        }
    return false;
}

} // namespace detail

bool AudioEngine::Open(int sampleRate, int bufferFrames) {
    HookReset();
    // A second call succeeds without applying its arguments; the open device keeps its rate and
    // buffer.
    if (g_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio is unavailable: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    // Clamped before the cast, because the field has 16 bits and a larger value would be cut off.
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = &Callback;
    SDL_AudioSpec have{};
    {
        // Stored before the device exists, so that the first callback already sees the right rate.
        // The lock is released again before SDL is called.
        std::lock_guard lock(detail::AudioMutex());
        State().sampleRate = sampleRate;
    }
    // The format stays exactly ours: SDL converts for the hardware.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Debug::LogWarning(std::string("No audio output device: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above, as Close does for a device that did open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_device = device;
    // SDL opens a device paused; callbacks begin from here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioEngine::Close() {
    if (g_device == 0) return;
    // Not under the audio lock: closing waits for a running callback, which takes that lock.
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::isOpen() { return g_device != 0; }

int AudioEngine::sampleRate() {
    std::lock_guard lock(detail::AudioMutex());
    return State().sampleRate;
}

void AudioEngine::SetSampleRate(int sampleRate) {
    if (isOpen()) throw vx::InvalidOperationException("The output rate cannot change while the device is open.");
    // The rate is a divisor in both MixLocked and dspTime, so zero must not get in.
    if (sampleRate <= 0) throw vx::ArgumentOutOfRangeException("sampleRate", "The output rate must be positive.");
    HookReset();
    std::lock_guard lock(detail::AudioMutex());
    State().sampleRate = sampleRate;
}

namespace {

// The output tap; its own lock, so the tap may ask the engine anything while it runs.
std::mutex g_tapMutex;
AudioEngine::OutputTap g_tap;

// Adds onto `out`, which the caller must have zeroed.
void MixLocked(float* out, int frames) {
    EngineState& s = State();
    // Counted before the pause check, so the audio clock keeps running while the listener is
    // paused.
    s.framesMixed += static_cast<std::uint64_t>(frames);
    if (s.listener.pause) return;
    for (std::size_t vi = 0; vi < s.voices.size();) {
        Voice& v = s.voices[vi];
        const detail::AudioSourceState& src = *v.source;
        // Holds all voices of the source, one-shots included. They keep their position and still
        // count against the voice limit.
        if (src.paused) {
            ++vi;
            continue;
        }
        const AudioClip& clip = *v.clip;
        const std::vector<float>& data = clip.rawData();
        int channels = clip.channels();
        int clipFrames = clip.samples();
        bool loop = !v.oneShot && src.loop;
        float groupGain = src.group.has_value() ? src.group->EffectiveGainLocked() : 1.0f;
        float groupPitch = src.group.has_value() ? src.group->EffectivePitchLocked() : 1.0f;
        // Mute only zeroes the gain; the voice still advances and can finish unheard.
        float gain = src.mute ? 0.0f : s.listener.volume * src.volume * v.volumeScale * groupGain;
        // Clip frames to advance per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output
        // gives 0.5. A negative pitch becomes 0, which keeps the voice on its current frame.
        double rate = std::max(0.0f, src.pitch) * static_cast<double>(groupPitch) * clip.frequency() / s.sampleRate;
        bool finished = false;
        for (int f = 0; f < frames; ++f) {
            // Tested before sampling, because a voice may start or be moved to exactly the end,
            // where there is no frame to read.
            if (v.position >= clipFrames) {
                if (!loop) {
                    finished = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: in a clip of 100 frames, 100.5
                // becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            }
            float left = SampleAt(data, channels, clipFrames, v.position, 0, loop);
            float right = channels > 1 ? SampleAt(data, channels, clipFrames, v.position, 1, loop) : left;
            out[2 * f] += left * gain;
            out[2 * f + 1] += right * gain;
            v.position += rate;
        }
        // The second test catches a voice that reached its end on the block's last frame;
        // otherwise it would count as playing until the next mix. After a removal the index stays,
        // as the next voice has moved into it.
        if (finished || (!loop && v.position >= clipFrames))
            RemoveVoiceAt(s, vi);
        else
            ++vi;
    }
    // Clamped once the sum is complete: two voices at 0.7 make 1.4, which goes out as 1.0.
    for (int i = 0; i < frames * AudioEngine::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace

void AudioEngine::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    {
        std::lock_guard lock(detail::AudioMutex());
        MixLocked(out, frames);
    }
    // Taken only after the audio lock is released, so the tap can call functions that need that
    // lock.
    std::lock_guard tapLock(g_tapMutex);
    if (g_tap) g_tap(out, frames, kChannels);
}

void AudioEngine::SetOutputTap(OutputTap tap) {
    std::lock_guard tapLock(g_tapMutex);
    g_tap = std::move(tap);
}

double AudioEngine::dspTime() {
    std::lock_guard lock(detail::AudioMutex());
    return static_cast<double>(State().framesMixed) / State().sampleRate;
}

int AudioEngine::maxVoices() {
    std::lock_guard lock(detail::AudioMutex());
    return State().maxVoices;
}

void AudioEngine::SetMaxVoices(int count) {
    HookReset();
    std::lock_guard lock(detail::AudioMutex());
    // At least 1, so a full list has a voice to compare with the new one. Lowering the limit stops
    // nothing here; it is consulted when a voice starts.
    State().maxVoices = std::max(1, count);
}

int AudioEngine::voiceCount() {
    std::lock_guard lock(detail::AudioMutex());
    return static_cast<int>(State().voices.size());
}

} // namespace Engine
