#include "utils/audio/AudioPlayer.h"

#include "battle/presentation/replay/ReplayManager.h"
#include "tests/support/HeadlessGame.h"
#include "utils/audio/SongQueue.h"
#include "utils/settings/UserSettings.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/ui/controls/Slider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Assets::Vexlings::Scripts::Utils::UserSettings;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Game::Utils::SongQueue;
using Vexlings::Testing::HeadlessGame;

// A constant signal: whatever the mixer does to it reads straight off the output.
vx::ObjectRef<Engine::AudioClip> Level(const std::string& name, float value, float seconds = 0.1f) {
    const int frames = static_cast<int>(seconds * 48000.0f);
    auto clip = Engine::AudioClip::Create(name, frames, 1, 48000);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames), value));
    return clip;
}

// The left channel of the last of `frames` frames mixed now: what the device would play.
float Heard(int frames = 480) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    Engine::AudioEngine::Mix(out.data(), frames);
    return out[out.size() - 2];
}

float Gain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-audioplayer-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        Engine::Prefs::Store().Unload();
        game = std::make_unique<HeadlessGame>();
        // The user's volumes as the options panel left them: effects at half, music at a tenth,
        // the voice at -3 dB.
        UserSettings::SetBattlefieldSfxVolume(-6.0206f);
        UserSettings::SetBattlefieldBgmVolume(-20.0f);
        UserSettings::SetBattlefieldVocalVolume(-3.0f);
        player = AudioPlayer::Singleton();
        player->ResetVolumesBasedOnPrefs();
    }
    void TearDown() override {
        game.reset();
        Engine::Prefs::Store().Unload();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
    AudioPlayer* player = nullptr;
};

TEST(AudioPlayerConversionTest, DecibelsAndVolumesConvertBothWays) {
    struct ToDecibel {
        float volume, decibels;
    };
    for (const ToDecibel c : {ToDecibel{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.0f, -100.0f}, {-1.0f, -100.0f}})
        EXPECT_NEAR(AudioPlayer::VolumeToDecibel(c.volume), c.decibels, 1e-3f) << c.volume;
    struct ToVolume {
        float decibels, volume;
    };
    // Below a hundredth the slider shows nothing.
    for (const ToVolume c : {ToVolume{0.0f, 1.0f}, {-6.0f, 0.50119f}, {-40.0f, 0.01f}, {-45.0f, 0.0f}, {-100.0f, 0.0f}})
        EXPECT_NEAR(AudioPlayer::DecibelToVolume(c.decibels), c.volume, 1e-4f) << c.decibels;
}

// Effects reach the output through the Sfx group at the user's volume; the effects slider changes
// and stores it; muting silences effects and music but not the voice, and gives the stored levels
// back; the master pitch slows everything down.
TEST_F(AudioPlayerTest, EffectsPlayAtTheUserVolumeAndMuteSilencesThem) {
    auto effect = Level("effect", 0.5f, 1.0f);
    AudioPlayer::Play(effect);
    EXPECT_NEAR(Heard(), 0.5f * 0.5f, 1e-4f);

    // The sliders stand anywhere under the options panel.
    auto container = Engine::SceneObject::Create("Options");
    std::vector<vx::ObjectRef<Engine::Slider>> sliders;
    for (const char* name : {"SfxVolumeSlider", "BgmVolumeSlider", "VocalVolumeSlider"}) {
        auto bar = Engine::SceneObject::Create("Bar", container.get());
        sliders.push_back(Engine::SceneObject::Create(name, bar.get())->AddComponent<Engine::Slider>());
        sliders.back()->SetMaxValue(10.0f);
    }
    player->InitializeVolumeBars(container.get());
    const auto& slider = sliders[0];
    EXPECT_NEAR(sliders[1]->value(), 1.0f, 1e-3f);
    EXPECT_NEAR(slider->value(), 5.0f, 1e-3f);
    slider->SetValue(2.5f);
    EXPECT_NEAR(UserSettings::BattlefieldSfxVolume(), -12.0412f, 1e-3f);
    EXPECT_NEAR(player->MixerValue(AudioPlayer::kSfxVolume), -12.0412f, 1e-3f);
    EXPECT_NEAR(Heard(), 0.5f * 0.25f, 1e-4f);

    auto voice = Level("voice", 0.25f, 1.0f);
    player->PlayVocalMessage(voice);
    EXPECT_NEAR(Heard(), 0.125f + 0.25f * Gain(-3.0f), 1e-4f);
    player->SetMuted(true);
    EXPECT_FLOAT_EQ(player->MixerValue(AudioPlayer::kSfxVolume), AudioPlayer::kMutedDecibels);
    EXPECT_FLOAT_EQ(player->MixerValue(AudioPlayer::kBgmVolume), AudioPlayer::kMutedDecibels);
    EXPECT_NEAR(Heard(), 0.25f * Gain(-3.0f), 1e-4f) << "only the voice is heard";
    player->SetMuted(false);
    EXPECT_NEAR(Heard(), 0.125f + 0.25f * Gain(-3.0f), 1e-4f);
    EXPECT_NEAR(player->MixerValue(AudioPlayer::kBgmVolume), -20.0f, 1e-4f);

    AudioPlayer::SetMasterPitch(0.5f);
    auto* source = player->VocalSource();
    const float before = source->time();
    Heard(4800);
    EXPECT_NEAR(source->time() - before, 0.05f, 1e-4f) << "a tenth of a second at half speed";

    slider->SetValue(0.0f);
    EXPECT_FALSE(player->IsSfxVolumeAudible());
    EXPECT_FALSE(AudioPlayer::CanPlaySfxNow()) << "effects switched off by the user play nothing";
}

// A busy pool gives way only to a more important sound, taking the first of its least important
// sources; sounds of priority 10 or more are never cut off and, when nothing gives way, play on a
// source of their own with a warning, while a less important one is dropped silently.
TEST_F(AudioPlayerTest, ABusyPoolGivesWayByPriority) {
    struct Case {
        const char* name;
        std::vector<int> playing; // the priority each pool source plays at; -1 for a free one
        int priority;
        int expectedSource; // -1: no pool source takes it
        bool playsOnItsOwn;
    };
    const std::vector<Case> cases{
        {"a free source first", {3, 1, -1, 1, 3, 3, 3, 3}, 2, 2, false},
        {"the first of the least important", {3, 1, 1, 3, 3, 3, 3, 3}, 4, 1, false},
        {"nothing less important", {5, 5, 5, 5, 5, 5, 5, 5}, 5, -1, false},
        {"ten is never cut off", {10, 10, 10, 10, 10, 10, 10, 10}, 12, -1, true},
        {"below ten gives way to ten and more", {10, 10, 10, 10, 10, 10, 10, 9}, 15, 7, false},
    };
    const auto sources = [&] {
        std::vector<vx::ObjectRef<Engine::AudioSource>> pool;
        for (const auto& source : player->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            if (source->gameObjectPtr()->name().starts_with("Effects source")) pool.push_back(source);
        return pool;
    };
    ASSERT_EQ(sources().size(), static_cast<std::size_t>(AudioPlayer::kSourcesCount));
    const auto newcomer = Level("newcomer", 0.1f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& source : sources()) source->Stop();
        // Each play takes the first free source, so the pool fills in table order; the free ones
        // are freed again.
        for (const int priority : c.playing) AudioPlayer::Play(Level("busy", 0.1f, 1.0f), std::nullopt, 1.0f, std::max(priority, 0));
        for (std::size_t i = 0; i < c.playing.size(); ++i)
            if (c.playing[i] < 0) sources()[i]->Stop();
        const int warningsBefore = game->Log().Count("'force play' sound with priority");
        AudioPlayer::Play(newcomer, std::nullopt, 1.0f, c.priority);
        const auto pool = sources();
        int took = -1;
        for (int i = 0; i < static_cast<int>(pool.size()); ++i)
            if (pool[static_cast<std::size_t>(i)]->clip().get() == newcomer.get()) took = i;
        EXPECT_EQ(took, c.expectedSource);
        vx::ObjectRef<Engine::AudioSource> ownSource;
        for (const auto& child : player->gameObject()->GetComponentsInChildren<Engine::AudioSource>())
            if (child->gameObjectPtr()->name() == "One-shot Audio" && child->clip().get() == newcomer.get() && child->isPlaying())
                ownSource = child;
        EXPECT_EQ(ownSource.alive(), c.playsOnItsOwn);
        EXPECT_EQ(game->Log().Count("'force play' sound with priority") - warningsBefore, c.playsOnItsOwn ? 1 : 0);
        if (ownSource.alive()) {
            EXPECT_EQ(ownSource->outputAudioMixerGroup().get(), player->Sfx().get());
            Engine::Destroy(ownSource->gameObject());
            game->RunFrame();
        }
    }
}

// A new song fades the playing one out over half the time and itself in over the other half; a song
// queue plays its song once and, five silent frames after it ended, the song of a following queue
// (or its own again when nothing follows), but not while the application has no focus.
TEST_F(AudioPlayerTest, ASongFadesIntoTheNextAndAQueueMovesOn) {
    auto first = Level("first", 0.5f);
    auto second = Level("second", 0.25f);
    AudioPlayer::ChangeSong(first);
    game->RunFrame();
    Engine::AudioSource& music = *player->MusicSource();
    EXPECT_EQ(music.clip().get(), first.get());
    EXPECT_TRUE(player->IsMusicPlaying());
    EXPECT_NEAR(Heard(), 0.5f * 0.1f, 1e-4f);

    AudioPlayer::ChangeSong(second);
    game->Driver().RunSeconds(1.0);
    const float halfway = player->MixerValue(AudioPlayer::kBgmVolume);
    EXPECT_LT(halfway, -20.0f);
    EXPECT_GT(halfway, AudioPlayer::kMutedDecibels);
    EXPECT_EQ(music.clip().get(), first.get()) << "the old song fades out first";
    game->Driver().RunSeconds(1.1);
    EXPECT_EQ(music.clip().get(), second.get());
    EXPECT_LT(player->MixerValue(AudioPlayer::kBgmVolume), -20.0f) << "and the new one fades in";
    game->Driver().RunSeconds(2.1);
    EXPECT_NEAR(player->MixerValue(AudioPlayer::kBgmVolume), -20.0f, 1e-3f);
    EXPECT_NEAR(Heard(), 0.25f * 0.1f, 1e-4f);
    AudioPlayer::ChangeSong(second);
    EXPECT_EQ(music.clip().get(), second.get()) << "the song playing goes on, without a fade";
    EXPECT_NEAR(player->MixerValue(AudioPlayer::kBgmVolume), -20.0f, 1e-3f);

    auto opening = vx::MakeObject<SongQueue>("Opening", Level("opening", 0.5f));
    auto theme = vx::MakeObject<SongQueue>("Theme", Level("theme", 0.5f));
    opening->AddFollowing(theme, 1.0f);
    AudioPlayer::ChangeSongQueue(opening, 0.0f);
    game->RunFrame();
    EXPECT_EQ(music.clip().get(), opening->Clip().get());
    EXPECT_FALSE(music.loop()) << "a queue's song plays once";
    Heard(4800 + 480); // the song ends
    ASSERT_FALSE(music.isPlaying());
    const auto framesUntil = [&](const vx::ObjectRef<Engine::AudioClip>& clip) {
        for (int frame = 1; frame <= 20; ++frame) {
            game->RunFrame();
            if (music.isPlaying() && music.clip().get() == clip.get()) return frame;
        }
        return -1;
    };
    EXPECT_EQ(framesUntil(theme->Clip()), 5);
    EXPECT_EQ(AudioPlayer::CurrentSongQueue().get(), theme.get());

    // The other side's stem takes over over the transition time.
    player->ActiveSide = Vexlings::Models::ScreenSide::RightSide;
    game->Driver().RunSeconds(2.0);
    EXPECT_NEAR(player->Crossfade(), 0.5f, 0.05f);
    EXPECT_LT(player->MixerValue(AudioPlayer::kLeftMusicVolume), -3.0f);
    EXPECT_LT(player->MixerValue(AudioPlayer::kRightMusicVolume), -3.0f);
    game->Driver().RunSeconds(2.5);
    EXPECT_FLOAT_EQ(player->MixerValue(AudioPlayer::kRightMusicVolume), 0.0f);
    EXPECT_FLOAT_EQ(player->MixerValue(AudioPlayer::kLeftMusicVolume), AudioPlayer::kMutedDecibels);
    EXPECT_EQ(music.outputAudioMixerGroup()->path(), "Master/Bgm/Right");

    Heard(4800 + 480);
    Engine::Application::SimulateFocus(false);
    game->RunFrames(10);
    EXPECT_FALSE(music.isPlaying()) << "no focus, no next song";
    Engine::Application::SimulateFocus(true);
    EXPECT_EQ(framesUntil(theme->Clip()), 5) << "nothing follows the theme: it plays again";

    // A replay keeps its booth's music: a new song is ignored, but silence still applies.
    Vexlings::Game::Battlefield::ReplayManager::Singleton();
    AudioPlayer::ChangeSong(first, 0.0f);
    game->RunFrame();
    EXPECT_EQ(music.clip().get(), theme->Clip().get());
    AudioPlayer::ChangeSong({}, 0.0f);
    game->RunFrame();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Heard(), 0.0f);
}

// Messages received while one plays wait and play in arrival order, each starting at a periodic
// check after the previous one ended; a paused message resumes where it was.
TEST_F(AudioPlayerTest, VocalMessagesPlayOneAfterAnother) {
    std::vector<bool> playback;
    player->VocalMessagePlaybackChanged.Add([&](bool playing) { playback.push_back(playing); });
    const std::vector<vx::ObjectRef<Engine::AudioClip>> messages{Level("first", 0.5f), Level("second", 0.5f),
                                                                  Level("third", 0.5f)};
    for (const auto& message : messages) player->PlayVocalMessage(message);
    Engine::AudioSource& voice = *player->VocalSource();
    EXPECT_EQ(voice.clip().get(), messages[0].get());
    EXPECT_EQ(player->WaitingVocalMessages(), 2u);
    EXPECT_NEAR(Heard(), 0.5f * Gain(-3.0f), 1e-4f);

    ASSERT_TRUE(player->PauseVocalMessage());
    EXPECT_FALSE(player->IsPlayingVocalMessage());
    EXPECT_EQ(Heard(), 0.0f);
    player->ResumeVocalMessage();
    EXPECT_TRUE(player->IsPlayingVocalMessage());

    std::vector<std::string> heard;
    for (int frame = 0; frame < 200 && heard.size() < messages.size(); ++frame) {
        if (voice.isPlaying() && (heard.empty() || heard.back() != voice.clip()->name())) heard.push_back(voice.clip()->name());
        Heard(1600); // a frame's worth of sound
        game->RunFrame();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "third"}));
    Heard(4800);
    game->RunFrames(50);
    EXPECT_FALSE(player->IsPlayingVocalMessage());
    EXPECT_FALSE(voice.clip().alive()) << "the last message lets go of its clip";
    // Started, paused, resumed, then a stop and a start between messages.
    EXPECT_EQ(playback, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

} // namespace
