/*
 * Keeps sources, a clip and a mixer parameter changing for a hundred frames while an opened audio
 * device mixes them, then closes the device. SDL's dummy driver is set without overwriting, so a
 * driver already chosen in the environment is kept. What was mixed is not compared with anything;
 * the checks cover the open and closed states.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace Engine;

// The device's thread mixes while the main thread keeps changing sources and the mixer: the audio
// lock must keep the two apart (run under ThreadSanitizer to check).
TEST(AudioDeviceTest, MainThreadChangesWhileTheDeviceMixes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    HeadlessDriver driver;
    if (!AudioEngine::Open(48000, 256)) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_TRUE(AudioEngine::isOpen());
    // The sample rate is fixed while the device is open; a change is refused with an exception.
    EXPECT_THROW(AudioEngine::SetSampleRate(44100), vx::InvalidOperationException);

    auto mixer = vx::MakeObject<AudioMixer>();
    auto sfx = mixer->AddGroup("Sfx");
    mixer->ExposeParameter("SfxVolume", *sfx);
    auto tone = AudioClip::CreateTone("tone", 440.0f, 0.05f);
    std::vector<vx::ObjectRef<AudioSource>> sources;
    for (int i = 0; i < 4; ++i) {
        auto s = SceneObject::Create("S")->AddComponent<AudioSource>();
        s->SetClip(tone);
        s->SetOutputAudioMixerGroup(sfx);
        s->SetLoop(i % 2 == 0);
        sources.push_back(s);
    }
    // The four sources take turns, 25 passes each, with pitches from 1.00 to 1.09 and volumes from
    // 0 down to -39 dB.
    for (int i = 0; i < 100; ++i) {
        auto& s = sources[static_cast<std::size_t>(i) % sources.size()];
        s->Play();
        s->PlayOneShot(tone, 0.5f);
        s->SetPitch(1.0f + 0.01f * static_cast<float>(i % 10));
        mixer->SetFloat("SfxVolume", -static_cast<float>(i % 40));
        (void)s->isPlaying();
        (void)s->time();
        if (i % 7 == 0) s->Stop();
        // At passes 0, 25, 50 and 75 the clip shared by all the sources gets new, much shorter
        // samples while voices may be reading the old ones.
        if (i % 25 == 0) tone->SetData(std::vector<float>(64, 0.1f));
        driver.RunFrame();
        // The pause leaves the device's thread time to mix between two rounds of changes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    DestroyImmediate(sources[0]->gameObject()); // its voices go with it, mid-mix
    AudioEngine::Close();
    EXPECT_FALSE(AudioEngine::isOpen());
    // The mixed time depends on how the run went, so it is recorded and not checked.
    RecordProperty("mixedSeconds", std::to_string(AudioEngine::dspTime()));
}

} // namespace
