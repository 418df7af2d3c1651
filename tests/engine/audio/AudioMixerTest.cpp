/*
 * Checks what the audio engine mixes, and how clips are read from WAV data, without opening a
 * device. The mixer tests play clips of one constant level and call AudioEngine::Mix themselves,
 * so that the output is the sum of level times gain over the sounding voices and time moves on
 * just by the frames asked for. The clip tests build WAV bytes by hand and compare the decoded
 * samples with the formula that wrote them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include "base/errors/Exception.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Engine;

// A constant signal makes every gain readable straight off the output.
vx::ObjectRef<AudioClip> Level(float value, int frames = 4800) {
    // One channel at 48000 Hz, so the default 4800 frames last 0.1 s.
    auto clip = AudioClip::Create("level", frames, 1, 48000);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames), value));
    return clip;
}

// The order of the members matters: sfx and bgm are initialised by calling AddGroup on mixer,
// which must therefore be declared before them. The driver stands first, so it is made before the
// audio objects and destroyed after them.
struct AudioFixture : ::testing::Test {
    HeadlessDriver driver;
    vx::ObjectRef<AudioMixer> mixer = vx::MakeObject<AudioMixer>("Main");
    vx::ObjectRef<AudioMixerGroup> sfx = mixer->AddGroup("Sfx");
    vx::ObjectRef<AudioMixerGroup> bgm = mixer->AddGroup("Bgm");

    AudioFixture() {
        mixer->ExposeParameter("MasterVolume", *mixer->master());
        mixer->ExposeParameter("SfxVolume", *sfx);
        mixer->ExposeParameter("BgmVolume", *bgm);
        // Exposed with the Pitch kind, this parameter changes the speed of playback, where the
        // three above are volumes in decibels.
        mixer->ExposeParameter("MasterPitch", *mixer->master(), AudioMixer::ParameterKind::Pitch);
    }

    // Each source sits on an object of its own. Without a group it is not under this mixer, so the
    // mixer's volume and pitch parameters leave it alone.
    vx::ObjectRef<AudioSource> Source(vx::ObjectRef<AudioClip> clip, vx::ObjectRef<AudioMixerGroup> group = {},
                                      int priority = 128) {
        auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetOutputAudioMixerGroup(std::move(group));
        source->SetPriority(priority);
        return source;
    }

    // The left channel of the last frame of `frames` mixed now.
    static float MixLast(int frames = 480) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        // Mixing moves every playing voice on by `frames`, so each call to MixLast also spends
        // playing time, which the tests of ending clips count on. The output interleaves left and
        // right: 480 frames fill 960 floats, and the last frame is at 958 and 959.
        AudioEngine::Mix(out.data(), frames);
        EXPECT_EQ(out[out.size() - 2], out[out.size() - 1]); // mono reaches both sides
        return out[out.size() - 2];
    }
};

TEST_F(AudioFixture, DecibelParametersScaleTheOutput) {
    auto source = Source(Level(0.5f), sfx);
    source->SetLoop(true);
    source->Play();
    struct Case {
        float masterDb, sfxDb, expected;
    };
    // The gains of master and group multiply, each being 10^(dB / 20). -6.0206 dB is a half and
    // -20 dB a tenth, so with both at -6.0206 the 0.5 signal becomes 0.5 * 0.5 * 0.5 = 0.125.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f},      {0.0f, -6.0206f, 0.25f}, {0.0f, -20.0f, 0.05f},
        {-6.0206f, -6.0206f, 0.125f}, {0.0f, -80.0f, 0.0f},   {0.0f, -200.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(mixer->SetFloat("SfxVolume", c.sfxDb));
        EXPECT_NEAR(MixLast(), c.expected, 1e-4f) << c.masterDb << " " << c.sfxDb;
    }
    // The last case above wrote -200, and that is the value whose clamped form is read back here.
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("SfxVolume", value));
    EXPECT_FLOAT_EQ(value, -80.0f); // clamped to silence
    EXPECT_FALSE(mixer->SetFloat("Missing", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Missing", value));
    EXPECT_TRUE(mixer->ClearFloat("SfxVolume"));
    mixer->SetFloat("MasterVolume", 0.0f);
    source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    // Clearing SfxVolume has to lift the silence set before, or this would be zero. With the group
    // back at full gain, what remains is clip 0.5 * source 0.5 * listener 0.5 = 0.125.
    EXPECT_NEAR(MixLast(), 0.125f, 1e-5f);
    // Groups are found by their path from the master; a piece from the middle of a name, like
    // "fx", finds nothing.
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Sfx").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("fx").size(), 0u);
}

TEST_F(AudioFixture, MutedGroupSilencesOnlyItsSources) {
    // The two levels differ, so the sum tells who is heard: 0.75 for both, 0.5 for the music
    // alone, 0.25 for the effect alone.
    auto effect = Source(Level(0.25f), sfx);
    auto music = Source(Level(0.5f), bgm);
    effect->Play();
    music->Play();
    EXPECT_NEAR(MixLast(), 0.75f, 1e-5f);
    mixer->SetFloat("SfxVolume", AudioMixer::kSilentDecibels);
    EXPECT_NEAR(MixLast(), 0.5f, 1e-5f);
    EXPECT_TRUE(effect->isPlaying()); // silent, still running
    music->SetMute(true);
    EXPECT_NEAR(MixLast(), 0.0f, 1e-6f);
}

TEST_F(AudioFixture, LeastImportantVoiceGivesWay) {
    // With two voices for four sources, a smaller priority number is the more important one. The
    // 10 and the 200 take both voices, the 50 pushes out the 200, and the 250 finds 10 and 50
    // playing and is refused.
    AudioEngine::SetMaxVoices(2);
    auto important = Source(Level(0.1f), {}, 10);
    auto minor = Source(Level(0.1f), {}, 200);
    auto middle = Source(Level(0.1f), {}, 50);
    auto trivial = Source(Level(0.1f), {}, 250);
    important->Play();
    minor->Play();
    middle->Play(); // takes the minor one's voice
    EXPECT_TRUE(important->isPlaying());
    EXPECT_FALSE(minor->isPlaying());
    EXPECT_TRUE(middle->isPlaying());
    trivial->Play(); // less important than every playing voice: refused
    EXPECT_FALSE(trivial->isPlaying());
    EXPECT_EQ(AudioEngine::voiceCount(), 2);
    // Two voices at 0.1 each; a third one still sounding would give 0.3.
    EXPECT_NEAR(MixLast(), 0.2f, 1e-5f);
}

TEST_F(AudioFixture, LoopedSourceKeepsPlayingOthersEnd) {
    auto looped = Source(Level(0.25f, 480));
    looped->SetLoop(true);
    auto once = Source(Level(0.5f, 480));
    auto fast = Source(Level(0.1f, 48000));
    // At double pitch the clip is used up at two frames for each frame mixed. Its 48000 frames are
    // enough to last through the whole test.
    fast->SetPitch(2.0f);
    looped->Play();
    once->Play();
    fast->Play();
    // After 240 frames all three still sound: 0.25 + 0.5 + 0.1 = 0.85. The next 4800 run past the
    // 480 frames of the clip played once, leaving 0.25 + 0.1.
    EXPECT_NEAR(MixLast(240), 0.85f, 1e-5f);
    EXPECT_NEAR(MixLast(4800), 0.35f, 1e-5f); // the one-pass clip has ended
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    // 240 + 4800 = 5040 frames have been mixed, so at pitch 2 the clip stands at 10080 frames, or
    // 0.21 s. The engine's clock counts the frames put out, whatever the pitch, and reads 0.105 s.
    EXPECT_NEAR(fast->time(), 2.0f * 5040.0f / 48000.0f, 1e-4f);
    EXPECT_NEAR(AudioEngine::dspTime(), 5040.0 / 48000.0, 1e-9);

    // The pitch is set on the master while the source joins the Sfx group, so it has to reach the
    // source through the group's parent.
    mixer->SetFloat("MasterPitch", 0.5f);
    fast->SetOutputAudioMixerGroup(sfx);
    float before = fast->time();
    MixLast(4800);
    EXPECT_NEAR(fast->time() - before, 0.1f, 1e-4f); // 2 × 0.5 of real time

    looped->Pause();
    EXPECT_FALSE(looped->isPlaying());
    looped->UnPause();
    // The single shot plays beside the loop on the same source, at 0.5 * 0.5 = 0.25. The loop adds
    // its own 0.25 and the fast source 0.1.
    looped->PlayOneShot(Level(0.5f, 480), 0.5f);
    EXPECT_NEAR(MixLast(240), 0.25f + 0.25f + 0.1f, 1e-5f);
    looped->Stop();
    // Half of the single shot was still to come, so Stop must have ended it along with the loop.
    // The voice left is the fast source's.
    EXPECT_EQ(AudioEngine::voiceCount(), 1);
}

TEST(AudioClipTest, LoadsWavFilesAndMakesTones) {
    // 8 frames of 16-bit stereo PCM at 22050 Hz: left ramps up, right is its negative.
    std::vector<unsigned char> wav;
    // WAV numbers are little-endian: the lowest byte goes first, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { wav.push_back(v & 0xff); wav.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<unsigned char>(t[i])); };
    const int frames = 8;
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the headers, plus 4 bytes
    // per stereo frame of samples.
    tag("RIFF"); u32(36 + frames * 4); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(2); u32(22050); u32(22050 * 4); u16(4); u16(16);
    tag("data"); u32(frames * 4);
    for (int i = 0; i < frames; ++i) {
        // The highest step is 7 * 4096 = 28672, which still fits 16 signed bits.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(i * 4096)));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(-i * 4096)));
    }
    auto dir = std::filesystem::temp_directory_path() / ("vx_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "ramp.wav").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(wav.data(), 1, wav.size(), f);
        std::fclose(f);
    }
    auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->name(), "ramp");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->samples(), frames);
    // Samples are interleaved, so index 6 is the left of frame 3 and index 7 its right: 12288 /
    // 32768 = 0.375 and its negative.
    EXPECT_NEAR(clip->rawData()[6], 3 * 4096 / 32768.0f, 1e-4f);
    EXPECT_NEAR(clip->rawData()[7], -3 * 4096 / 32768.0f, 1e-4f);
    EXPECT_THROW(AudioClip::LoadWav((dir / "missing.wav").string()), vx::FileNotFoundException);
    std::filesystem::remove_all(dir);

    auto tone = AudioClip::CreateTone("A", 440.0f, 0.5f, 48000, 0.5f);
    EXPECT_EQ(tone->samples(), 24000);
    // Sample 27 lies 440 * 27 / 48000 = 0.2475 of a period in, close to the crest, so both a wrong
    // amplitude and a wrong frequency would show.
    EXPECT_NEAR(tone->rawData()[27], 0.5f * std::sin(2.0 * M_PI * 440.0 * 27 / 48000.0), 1e-5f);
    // Three channels are refused when a clip is created directly, while LoadWav accepts such a
    // file and keeps two of them.
    EXPECT_THROW(AudioClip::Create("bad", 10, 3, 48000), vx::ArgumentOutOfRangeException);
}

// Bytes of a 16-bit PCM WAV file whose sample (frame f, channel c) is (f * 1024) * (c + 1), negated
// on odd channels.
std::vector<std::uint8_t> PcmWav(int channels, int frames) {
    std::vector<std::uint8_t> wav;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { wav.push_back(v & 0xff); wav.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(t[i])); };
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(static_cast<std::uint16_t>(channels)); u32(8000);
    u32(static_cast<std::uint32_t>(8000 * channels * 2)); u16(static_cast<std::uint16_t>(channels * 2)); u16(16);
    tag("data"); u32(dataBytes);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // For the sizes used below the values stay within 12288 either way, so the cast to 16
            // bits loses nothing.
            const int value = f * 1024 * (c + 1) * (c % 2 == 0 ? 1 : -1);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
        }
    return wav;
}

TEST(AudioClipTest, DecodesEverySampleOfWavBytesKeepingTwoChannels) {
    struct Case {
        const char* name;
        int channels;
        int frames;
    };
    for (const Case& row : {Case{"mono", 1, 9}, Case{"stereo", 2, 7}, Case{"three channels", 3, 5}}) {
        SCOPED_TRACE(row.name);
        const auto wav = PcmWav(row.channels, row.frames);
        const auto clip = AudioClip::LoadWav(wav, "clip");
        // Channels past the second are dropped, not mixed in: the kept ones must equal the file's
        // first two. Five frames of three channels give 10 samples.
        const int kept = std::min(row.channels, 2);
        EXPECT_EQ(clip->channels(), kept);
        EXPECT_EQ(clip->frequency(), 8000);
        ASSERT_EQ(clip->samples(), row.frames);
        ASSERT_EQ(clip->rawData().size(), static_cast<std::size_t>(row.frames * kept));
        for (int f = 0; f < row.frames; ++f)
            for (int c = 0; c < kept; ++c) {
                const int value = f * 1024 * (c + 1) * (c % 2 == 0 ? 1 : -1);
                // Exact equality holds because dividing a 16-bit value by 32768, a power of two,
                // loses nothing in a float. Frame 1 of the stereo file gives 1024 and -2048, so
                // 0.03125 and -0.0625.
                EXPECT_EQ(clip->rawData()[static_cast<std::size_t>(f * kept + c)], static_cast<float>(value) / 32768.0f)
                    << "frame " << f << " channel " << c;
            }
    }
    const std::vector<std::uint8_t> notWav{'R', 'I', 'F', 'F', 0, 0};
    EXPECT_THROW(AudioClip::LoadWav(notWav, "broken"), vx::IOException);
    EXPECT_THROW(AudioClip::LoadWav(PcmWav(1, 0), "silent"), vx::IOException) << "no samples to convert";
    // A data chunk that declares 4 GiB in a file of a few bytes is refused before anything is sized by it.
    auto huge = PcmWav(1, 4);
    // Bytes 40 to 43 hold the size of the data chunk, right after its tag at 36. Four mono frames
    // of 2 bytes are the 8 bytes that the message says remain.
    for (std::size_t i = 0; i < 4; ++i) huge[40 + i] = 0xFF;
    try {
        AudioClip::LoadWav(huge, "huge");
        ADD_FAILURE() << "a chunk larger than the file was read";
    } catch (const vx::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("a chunk declares 4294967295 bytes where 8 remain"), std::string::npos) << e.what();
    }
}

} // namespace
