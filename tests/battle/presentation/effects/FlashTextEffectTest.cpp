// The flashing texts of a real match (the person on the left against the computer, on the sample
// data and content): six pooled on their own canvas, and a strong flash timed as the battle shows it.

#include "battle/presentation/effects/FlashTextEffect.h"

#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/LiveComputerMatchTest.h"

#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
using Vexlings::Game::Battlefield::FlashTextEffect;
using Vexlings::Game::Battlefield::SpecialEffectManager;
using Vexlings::Testing::HeadlessBattle;

class FlashTextEffectTest : public Vexlings::Testing::LiveComputerMatchTest {
protected:
    void SetUp() override {
        LiveComputerMatchTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(SpecialEffectManager::Enabled) << "a live turn shows its effects";
    }
};

TEST_F(FlashTextEffectTest, TheSixPooledTextsLiveOnTheTextCanvasOverTheBattleCanvas) {
    auto& manager = *SpecialEffectManager::Singleton();
    const auto pool = manager.Pool<FlashTextEffect>();
    ASSERT_EQ(pool.size(), SpecialEffectManager::FLASH_TEXT_EFFECTS);
    const auto canvas = manager.TextEffectsCanvas()->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas.alive());
    EXPECT_TRUE(canvas->isRootCanvas());
    for (const auto& text : pool) {
        EXPECT_EQ(text->gameObjectPtr()->parentPtr(), manager.TextEffectsCanvas().get());
        EXPECT_FALSE(text->gameObjectPtr()->activeSelf()) << "hidden until played";
        ASSERT_TRUE(text->TextComponent().alive());
        ASSERT_TRUE(text->AnimatedImage().alive());
    }
    for (std::size_t i = 0; i < SpecialEffectManager::FLASH_TEXT_EFFECTS; ++i)
        EXPECT_TRUE(SpecialEffectManager::Play<FlashTextEffect>("Text " + std::to_string(i), Engine::Vector3(), 1.0f).alive());
    EXPECT_FALSE(SpecialEffectManager::Play<FlashTextEffect>("One too many", Engine::Vector3(), 1.0f).alive());
    EXPECT_EQ(pool[0]->Text(), "Text 0") << "lent in creation order";

    // Cancelling hides them; each is lent again only once its own time is over.
    SpecialEffectManager::CancelAll<FlashTextEffect>();
    for (const auto& text : pool) EXPECT_FALSE(text->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(SpecialEffectManager::Play<FlashTextEffect>("Still busy", Engine::Vector3(), 1.0f).alive());
}

// Intensity 2: three seconds in all; the text shows a fifth of a second after the flash, fades over
// the last 0.3 s and the effect then hides.
TEST_F(FlashTextEffectTest, AStrongFlashShowsItsTextAfterAMomentAndFadesOutAtTheEndOfItsThreeSeconds) {
    const Engine::Color gold(1.0f, 0.8f, 0.1f, 1.0f);
    const auto flash = SpecialEffectManager::Play<FlashTextEffect>("<style=Fire>120</style>", Engine::Vector3(), 2.0f, gold);
    ASSERT_TRUE(flash.alive());
    EXPECT_FLOAT_EQ(flash->TotalDuration(), 3.0f);
    EXPECT_TRUE(flash->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(flash->Available());
    EXPECT_TRUE(flash->AnimatedImage()->Animation().alive()) << "the default flash animation";
    EXPECT_TRUE(flash->AnimatedImage()->IsPlaying());
    const auto& text = *flash->TextComponent();
    EXPECT_EQ(text.text(), "<style=Fire>120</style>");
    EXPECT_FLOAT_EQ(text.color().a, 0.0f);
    EXPECT_FLOAT_EQ(text.color().r, gold.r);
    EXPECT_FLOAT_EQ(flash->transform().localScale().x, 1.4f) << "the top of the template's scale range";

    const float start = Engine::Time::fixedTime();
    const auto runTo = [&](float seconds) {
        battle->RunUntil([&] { return Engine::Time::fixedTime() - start >= seconds - 1e-4f; });
    };
    runTo(0.15f);
    EXPECT_FLOAT_EQ(text.color().a, 0.0f) << "not yet";
    runTo(0.25f);
    EXPECT_FLOAT_EQ(text.color().a, 1.0f);
    runTo(2.65f);
    EXPECT_FLOAT_EQ(text.color().a, 1.0f) << "the fade starts at 2.7 s";
    runTo(2.85f);
    EXPECT_GT(text.color().a, 0.2f);
    EXPECT_LT(text.color().a, 0.8f);
    runTo(3.05f);
    EXPECT_FALSE(flash->gameObjectPtr()->activeSelf());
    EXPECT_FLOAT_EQ(text.color().a, 0.0f);
}

} // namespace
