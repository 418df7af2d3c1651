#include "battle/interface/DeathFromAboveOverlay.h"

#include "utils/audio/AudioPlayer.h"
#include "tests/support/HeadlessGame.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vexlings::Game::Battlefield::GUI::DeathFromAboveOverlay;

// Boosts every 0.2 s keep the overlay on screen, each extending its life by 1 s of real time
// (1.5 s of the battle's game time); it hides itself then, and shows again at the next boost. The
// boost sound grows with the ratio and gives way to the impact.
TEST(DeathFromAboveOverlayTest, BoostsKeepItOnScreenAndTheImpactEndsTheBoostSound) {
    Vexlings::Testing::HeadlessGame game;
    auto object = Engine::SceneObject::Create("Overlay");
    auto overlay = object->AddComponent<DeathFromAboveOverlay>();
    overlay->Multiplier = Engine::SceneObject::Create("Multiplier", object.get())->AddComponent<Engine::Text>();
    overlay->BoostSound = object->AddComponent<Engine::AudioSource>();
    overlay->BoostSound->SetClip(Engine::AudioClip::CreateTone("boost", 440.0f, 0.1f));
    overlay->BoostSound->SetLoop(true);
    overlay->ImpactClip = Engine::AudioClip::CreateTone("impact", 220.0f, 0.1f);
    Vexlings::Game::Utils::AudioPlayer::Singleton();
    game.RunFrame();
    EXPECT_FALSE(object->activeSelf()) << "hidden until the first boost";

    const auto runUntil = [&](float time) { game.RunUntil([&] { return Engine::Time::time() >= time; }); };
    float last = 0.0f;
    for (int i = 0; i < 4; ++i) {
        overlay->SetCurrentBoost(1.25f + 0.25f * static_cast<float>(i), 0.5f);
        last = Engine::Time::time();
        EXPECT_TRUE(object->activeSelf());
        runUntil(last + 0.2f);
    }
    EXPECT_EQ(overlay->Multiplier->text(), "2.0x");
    EXPECT_EQ(overlay->Multiplier->fontSize(), 98) << "80 to 120 points over ratios 0.1 to 1";
    EXPECT_FLOAT_EQ(overlay->BoostSound->volume(), 0.75f);
    EXPECT_TRUE(overlay->BoostSound->isPlaying());
    EXPECT_FLOAT_EQ(overlay->Expiry(), last + 1.5f);
    runUntil(last + 1.4f);
    EXPECT_TRUE(object->activeSelf());
    runUntil(last + 1.6f);
    game.RunFrame();
    EXPECT_TRUE(std::isinf(overlay->Expiry())) << "expired 1.5 s of game time after the last boost";
    EXPECT_FALSE(overlay->BoostSound->isPlaying());
    // It then shrinks away over 0.3 s of real time and hides.
    const float poppingFrom = Engine::Time::unscaledTime();
    EXPECT_TRUE(object->activeSelf()) << "popping out";
    game.RunUntil([&] { return !object->activeSelf(); }, 200);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_LE(Engine::Time::unscaledTime() - poppingFrom, DeathFromAboveOverlay::POP_OUT_TIME + 0.02f);
    EXPECT_NEAR(object->transform().localScale().x, 0.0f, 1e-3f);

    overlay->SetCurrentBoost(1.5f, 1.0f);
    EXPECT_TRUE(object->activeSelf()) << "shown again";
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    EXPECT_EQ(overlay->Multiplier->fontSize(), 120);
    // A boost while it pops out keeps it on screen.
    runUntil(overlay->Expiry() + 0.05f);
    game.RunFrame();
    ASSERT_TRUE(std::isinf(overlay->Expiry()));
    overlay->SetCurrentBoost(1.5f, 1.0f);
    const float shownAgain = Engine::Time::unscaledTime();
    game.RunUntil([&] { return Engine::Time::unscaledTime() > shownAgain + 0.5f; }, 200);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    overlay->PlayImpactSound(0.6f);
    EXPECT_FALSE(overlay->BoostSound->isPlaying());
}

} // namespace
