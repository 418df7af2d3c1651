#include "battle/entities/taunts/TauntsManager.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/TauntOverlay.h"
#include "lobby/MatchSetup.h"
#include "tests/support/data/SampleStaticData.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::EnqueuedTaunt;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::TauntsManager;
using Vexlings::Game::Battlefield::Core::TauntType;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

// The shooting side loses two of its own animals while its shot flies: one own goal a turn, then
// a double kill, both credited to the shooter.
// The manager's tables name no taunt here: the taunt shows with its own name, and a subscriber that
// fails neither stops the others nor the kill's handling.
TEST(TauntsManagerTest, AnOwnGoalWithoutTableEntriesGetsDefaultsAndTheKillGoesOn) {
    HeadlessBattle battle;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle));
    Match& match = *battle.Match();
    ASSERT_TRUE(TauntsManager::IsCurrentlyInstanced()) << "the battle scene carries the manager";
    auto* manager = TauntsManager::Singleton();
    manager->_messages.clear();
    manager->_colors.clear();
    manager->_sounds.clear();
    std::vector<std::shared_ptr<EnqueuedTaunt>> heard;
    manager->TauntTriggered.Add([](std::shared_ptr<EnqueuedTaunt>) { throw vx::InvalidOperationException("a broken overlay"); });
    manager->TauntTriggered.Add([&](std::shared_ptr<EnqueuedTaunt> taunt) { heard.push_back(std::move(taunt)); });
    int shown = 0;
    manager->TauntShown.Add([&](std::shared_ptr<EnqueuedTaunt>) { ++shown; });

    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Small;
    // A short shot straight up, which lands on its own side's ground and kills nobody.
    shot->Angle = 90;
    shot->Power = 20;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::Shoot; }, 300));
    const auto victim = match.LeftOpponent()->Animals.at(AnimalType::Tall);
    const auto other = match.LeftOpponent()->Animals.at(AnimalType::Fat);
    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        victim->Material->Destroy();
        other->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunToLiveTurn(2, 20000));
    EXPECT_TRUE(victim->IsDead());
    EXPECT_TRUE(other->IsDead()) << "the second kill was handled as well";
    ASSERT_EQ(heard.size(), 2u) << "one own goal a turn, then the double kill";
    EXPECT_EQ(heard[0]->Type, TauntType::FailShot);
    EXPECT_EQ(heard[1]->Type, TauntType::DoubleKill);
    EXPECT_EQ(heard[1]->Responsible.get(), match.LeftOpponent().get());
    EXPECT_EQ(heard[0]->Message, "FailShot");
    EXPECT_EQ(heard[0]->Responsible.get(), match.LeftOpponent().get());
    EXPECT_FALSE(heard[0]->Sound.alive());
    EXPECT_EQ(shown, 2) << "each taunt shows after its delay";
}

} // namespace

// A computer match chosen by its seed (seed 9: an own goal first, then a double kill) shows its
// taunts as it plays: each on the battle overlay with the text, colour and icon of its type from
// the stage's content, its sound playing as it shows.
TEST(TauntsManagerTest, ASeededComputerMatchShowsItsTauntsWithTheirTextsColoursAndSounds) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(9);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    auto* manager = TauntsManager::Singleton();
    GUI::TauntOverlay* overlay = GUI::MatchUiManager::Of(match).GetTauntOverlay();
    ASSERT_NE(overlay, nullptr);

    struct Shown {
        TauntType type;
        std::string message;
        bool soundPlaying;
    };
    std::vector<Shown> shown;
    manager->TauntShown.Add([&](std::shared_ptr<EnqueuedTaunt> taunt) {
        bool playing = false;
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
            if (taunt->Sound.alive() && source->clip() == taunt->Sound && source->isPlaying()) playing = true;
        shown.push_back({taunt->Type, taunt->Message, playing});
    });
    std::size_t checked = 0;
    battle.RunUntil(
        [&] {
            // The overlay plays what showed last, as the content gives it.
            if (checked < shown.size() && overlay->IsPlaying() && overlay->CurrentTaunt()) {
                const auto& taunt = *overlay->CurrentTaunt();
                EXPECT_EQ(overlay->Text()->text(), taunt.Message);
                EXPECT_EQ(overlay->Text()->color(), manager->_colors.at(taunt.Type));
                EXPECT_EQ(overlay->Icon()->sprite().get(), ResourceManager::Singleton()->TauntIcons.at(taunt.Type).get());
                checked = shown.size();
            }
            return (shown.size() >= 2 && !overlay->IsPlaying()) || match.IsGameEnded();
        },
        400000);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(checked, shown.size()) << "each taunt was seen on the overlay";
    const std::map<TauntType, std::string> texts{
        {TauntType::Headshot, "Headshot!"},         {TauntType::BurnBaby, "Burn, baby, burn!"},
        {TauntType::DoubleKill, "Double kill!"},    {TauntType::TripleKill, "Triple kill!"},
        {TauntType::UltrarampageinstamegaKill, "Ultra rampage insta mega kill!"},
        {TauntType::FailShot, "Fail shot!"},        {TauntType::ShellShock, "Shell shock!"},
        {TauntType::BlastOut, "Blast out!"},        {TauntType::IBelieveICanFly, "I believe I can fly!"}};
    EXPECT_EQ(shown[0].type, TauntType::FailShot) << "the own goal first";
    for (const auto& taunt : shown) {
        ASSERT_TRUE(texts.contains(taunt.type));
        EXPECT_EQ(taunt.message, texts.at(taunt.type));
        EXPECT_TRUE(taunt.soundPlaying) << "the taunt's own sound plays as it shows";
    }
    EXPECT_NE(manager->_colors.at(TauntType::FailShot), manager->_colors.at(TauntType::BlastOut)) << "each kind in its colour";
}
