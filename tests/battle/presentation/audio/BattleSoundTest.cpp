// The sounds of a shot in a real headless battle, heard through a tap on the engine's mixer.

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/messages/ShootMessage.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/settings/UserSettings.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Assets::Vexlings::Scripts::Utils::UserSettings;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Game::Utils::AudioPlayer;
using Vexlings::Testing::HeadlessBattle;

struct HeardShot {
    bool played = false;
    std::vector<std::string> matchLog;
    // Sounds started on the player's sources after the shot was ordered: the shooter's own and the
    // others (the impacts), each with whether the tap heard something on the frame it started.
    std::map<std::string, bool> shotSounds, impactSounds;
    bool allThroughSfx = true;
    // Samples the tap heard over the whole turn, and the loudest.
    int audibleFrames = 0;
    float loudest = 0.0f;
    // A muted frame while sounds still played was silent, and the next unmuted one was not.
    bool muteSilenced = false, muteLeaked = false;
    float sfxDecibels = 0.0f;
};

// A frame's worth of sound mixed now; the loudest sample.
float Tap() {
    std::vector<float> out(1600 * 2);
    Engine::AudioEngine::Mix(out.data(), 1600);
    float loudest = 0.0f;
    for (const float sample : out) loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

// The left side's small animal fires at the right fortress with the user's effects volume at
// `userSfxDecibels`; the tap hears every frame until the right side's turn.
HeardShot PlayHeardShot(float userSfxDecibels) {
    HeardShot outcome;
    const auto dir = std::filesystem::temp_directory_path() / ("vx-battlesound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
    Engine::Prefs::Store().Unload();
    {
        HeadlessBattle battle;
        UserSettings::SetBattlefieldSfxVolume(userSfxDecibels);
        Vexlings::Testing::FillCacheWithSampleStaticData();
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        battle.Start(HeadlessBattle::SampleFortressRecord());
        if (battle.RunToLiveTurn(1)) {
            AudioPlayer* player = AudioPlayer::Singleton();
            // The sample weapons carry no sounds of their own: each gets a tone for its shot and
            // one for its projectile's flight.
            const auto shotTone = Engine::AudioClip::CreateTone("Shot", 220.0f, 0.3f);
            const auto flightTone = Engine::AudioClip::CreateTone("Flight", 330.0f, 0.3f);
            std::set<const Engine::AudioClip*> shooterClips{shotTone.get(), flightTone.get()};
            for (const auto& shooter : Engine::FindObjectsOfType<Shooter>()) {
                shooter->StartShootingSound = shotTone;
                shooter->ProjectileSound = flightTone;
            }
            Tap(); // what played before the shot is over
            auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
            order->ShootingAnimal = Vexlings::Models::AnimalType::Small;
            order->Angle = 40;
            order->Power = 150;
            battle.Match()->LeftOpponent()->NotifyInput(order);

            std::map<const Engine::AudioSource*, std::pair<const Engine::AudioClip*, float>> seen;
            const auto listen = [&] {
                std::vector<std::string> started;
                bool anyPlaying = false;
                for (const auto& source : player->gameObject()->GetComponentsInChildren<Engine::AudioSource>()) {
                    if (!source->isPlaying() || !source->clip().alive()) continue;
                    anyPlaying = true;
                    auto& last = seen[source.get()];
                    if (last.first != source->clip().get() || source->time() < last.second) {
                        started.push_back(source->clip()->name() + (shooterClips.contains(source->clip().get()) ? "|shot" : ""));
                        outcome.allThroughSfx = outcome.allThroughSfx && source->outputAudioMixerGroup().get() == player->Sfx().get();
                    }
                    last = {source->clip().get(), source->time()};
                }
                // The frame is heard first: the mute check below mixes ahead, and a short sound that
                // started on this frame could be over before the frame's own tap.
                const float loudest = Tap();
                outcome.loudest = std::max(outcome.loudest, loudest);
                for (const std::string& name : started) {
                    const bool shot = name.ends_with("|shot");
                    auto& heard = (shot ? outcome.shotSounds : outcome.impactSounds)[shot ? name.substr(0, name.size() - 5) : name];
                    heard = heard || loudest > 0.0f;
                }
                if (!outcome.muteSilenced && outcome.audibleFrames > 0 && anyPlaying) {
                    // Muting takes effects away at the mixer while their sources go on. Tried on
                    // every frame with sound until a sound outlasts the muted tap; a muted tap that
                    // is not silent fails the test.
                    player->SetMuted(true);
                    const float muted = Tap();
                    player->SetMuted(false);
                    if (muted != 0.0f) outcome.muteLeaked = true;
                    else if (Tap() > 0.0f) outcome.muteSilenced = true;
                }
                if (loudest > 0.0f) ++outcome.audibleFrames;
            };
            const auto* match = battle.Match();
            outcome.played = battle.RunUntil(
                [&] {
                    listen();
                    return match->Status()->Current() == Vexlings::Game::Battlefield::Core::MatchStatuses::Turn &&
                           match->CurrentTurn() && match->CurrentTurn()->TurnNumber == 2;
                },
                20000);
            outcome.sfxDecibels = player->MixerValue(AudioPlayer::kSfxVolume);
        }
        outcome.matchLog = battle.MatchLogLines();
    }
    Engine::Prefs::Store().Unload();
    ::unsetenv("VEXLINGS_DATA_DIR");
    std::filesystem::remove_all(dir);
    return outcome;
}

// The shot and its impacts play through the effects group at the user's volume and the tap hears
// them; mute silences them at the mixer. A user who switched effects off hears nothing, and the
// match is the same, line for line: what the player hears never reaches the simulation.
TEST(BattleSoundTest, AShotAndItsImpactsAreHeardAtTheUserVolume) {
    const HeardShot heard = PlayHeardShot(-12.0f);
    ASSERT_TRUE(heard.played);
    EXPECT_FALSE(heard.shotSounds.empty()) << "the shooter sounded";
    EXPECT_FALSE(heard.impactSounds.empty()) << "the impacts sounded";
    for (const auto& [name, wasHeard] : heard.shotSounds) EXPECT_TRUE(wasHeard) << name;
    for (const auto& [name, wasHeard] : heard.impactSounds) EXPECT_TRUE(wasHeard) << name;
    EXPECT_TRUE(heard.allThroughSfx);
    EXPECT_FLOAT_EQ(heard.sfxDecibels, -12.0f);
    EXPECT_TRUE(heard.muteSilenced);
    EXPECT_FALSE(heard.muteLeaked);

    const HeardShot silent = PlayHeardShot(-100.0f);
    ASSERT_TRUE(silent.played);
    EXPECT_EQ(silent.audibleFrames, 0);
    EXPECT_TRUE(silent.shotSounds.empty() && silent.impactSounds.empty());
    EXPECT_EQ(silent.matchLog, heard.matchLog);
}

} // namespace
