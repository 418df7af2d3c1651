/*
 * Tests two effects laid over interface items: a sprite animation on top of an image, and the
 * unlock effect that bursts sparks around an item while the item pulses. The animation is a new
 * object for each call and can destroy itself when it stops, whereas the unlock effect is one
 * shared instance that moves from item to item and hides when done. Both tests also pass in
 * targets that cannot be used and expect a log entry or no effect. The spark check reads back
 * rendered pixels, so it needs the renderer attached and a render just before it.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "ui/toolkit/visuals/UiUnlockEffect.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiParticles.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::AnimatedGuiImage;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::UiUnlockEffect;
using Vexlings::Game::Battlefield::GUI::UnlockEffectShape;

class GuiExtensionsEffectsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Pixels of the unlock effect's sparks inside the item's rectangle of canvas units.
    int Sparks(const Engine::RectTransform& item) {
        // The item's rectangle is relative to its pivot, so its position is added to get screen
        // coordinates. The sum is used directly as a pixel index, so one canvas unit has to equal
        // one pixel, and the item has to be unrotated.
        auto screen = Engine::Renderer::screenTexture();
        const Engine::Rect r = item.rect();
        const Engine::Vector3 at = item.transform().position();
        int n = 0;
        for (int y = static_cast<int>(at.y + r.yMin()); y < static_cast<int>(at.y + r.yMax()); ++y)
            for (int x = static_cast<int>(at.x + r.xMin()); x < static_cast<int>(at.x + r.xMax()); ++x) {
                const Engine::Color32 c = screen->GetPixel32(x, y);
                // A spark is bright yellow: red and green high, blue clearly lower. The item used
                // in the test is dark blue, about (26, 51, 102), so its own pixels fail the red
                // limit and do not count.
                n += c.r > 200 && c.g > 180 && c.b < 160 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(GuiExtensionsEffectsTest, AnAnimationOverAnImagePlaysItsFramesAndGoesWhenItStops) {
    auto item = Panel("Item", nullptr, {120, 80}, {50, 20});
    // A material of the item's own makes it possible to tell that the animation took it over and
    // did not fall back to a default.
    auto material = Engine::UiMaterial::Create("Overlapped");
    item->SetMaterial(material);
    auto first = Element("First", item->gameObjectPtr());
    Element("Second", item->gameObjectPtr());

    auto animation = GuiExtensions::CreateGuiAnimationOnTop(item.get(), "Explosion", true, true,
                                                           Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(animation);
    auto object = animation->gameObject();
    EXPECT_EQ(object->name(), "Explosion");
    EXPECT_EQ(object->parentPtr(), item->gameObjectPtr());
    // The animation becomes a child of the item, but its place among the children is the item's
    // own sibling index plus one.
    EXPECT_EQ(object->GetSiblingIndex(), item->gameObjectPtr()->GetSiblingIndex() + 1);
    EXPECT_EQ(object->GetComponent<Engine::RectTransform>()->sizeDelta(), Engine::Vector2(120, 80));
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(animation->IsPlaying());
    auto image = animation->Image();
    // The animation covers the whole image, so it must not take the clicks meant for the item
    // beneath.
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->material().get(), material.get()) << "the overlapped image's material";
    EXPECT_EQ(image->color(), Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));

    game->RunFrames(2);
    ASSERT_TRUE(animation->Animation().alive());
    EXPECT_EQ(image->sprite().get(), animation->Animation()->Sprites.front().get()) << "the first frame shows";
    // This rules out an animation whose first frame is merely the transparent sprite.
    EXPECT_NE(image->sprite().get(), ResourceManager::Singleton()->TransparentSprite.get());
    // The margin of 0.2 seconds leaves time for the stop to be noticed and the object to be
    // destroyed.
    RunSeconds(animation->TotalDuration() + 0.2);
    // Either a dead reference or an object marked as destroyed counts as gone. The reference is
    // tested first, so a dead one is not followed.
    EXPECT_FALSE(object.alive() && !object->IsDestroyed()) << "destroyed once it stops";
    // Only the animation goes; the item's other children have to survive it.
    EXPECT_TRUE(first.alive() && !first->IsDestroyed());

    // Without an image: a warning, and nothing is made.
    EXPECT_FALSE(GuiExtensions::CreateGuiAnimationOnTop(nullptr, "Explosion"));
    EXPECT_TRUE(game->Log().Contains("Unable to call CreateGuiAnimationOnTop on a null game object"));

    // Kept and not played: it waits hidden.
    auto waiting = GuiExtensions::CreateGuiAnimationOnTop(item.get(), "Explosion", false, false);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->IsPlaying());
    // No colour was passed, so the image keeps plain white and the sprites show untinted.
    EXPECT_EQ(waiting->Image()->color(), Engine::Color::white());
}

TEST_F(GuiExtensionsEffectsTest, TheUnlockEffectBurstsAroundTheItemPulsesItAndHidesWhenItsSparksAreGone) {
    // Attached before the effects start, because the spark count reads the screen texture.
    Engine::Renderer::Attach();
    auto hidden = Element("Hidden", nullptr, {80, 80});
    hidden->gameObject()->SetActive(false);
    GuiExtensions::ShowUnlockEffect(hidden->gameObjectPtr());
    EXPECT_FALSE(UiUnlockEffect::IsCurrentlyInstanced()) << "nothing for a hidden item";

    // An object created this way has no RectTransform, so there is no size or place to put the
    // effect on, and the call only logs.
    auto loose = Engine::SceneObject::Create("NotAnInterfaceItem");
    GuiExtensions::ShowUnlockEffect(loose.get());
    EXPECT_TRUE(game->Log().Contains(
        "ShowUnlockEffect can only be used on UI items (NotAnInterfaceItem does not have an associated RectTransform)"));

    auto item = Panel("Skin", nullptr, {200, 100}, {-200, 0});
    item->SetColor(Engine::Color(0.1f, 0.2f, 0.4f, 1.0f));
    GuiExtensions::ShowUnlockEffect(item.get());
    ASSERT_TRUE(UiUnlockEffect::IsCurrentlyInstanced());
    UiUnlockEffect* effect = UiUnlockEffect::Singleton();
    // After one frame the effect exists but has not moved to the item. The further 0.12 seconds
    // carry it past the 0.1 second wait.
    game->RunFrames(1);
    EXPECT_NE(effect->gameObjectPtr()->parentPtr(), item->gameObjectPtr()) << "the first burst waits 0.1 s";
    RunSeconds(0.12);
    EXPECT_EQ(effect->gameObjectPtr()->parentPtr(), item->gameObjectPtr());
    // The spark area is 0.03 of the item's size: 200 by 100 gives 6 by 3, and the 100 by 100 badge
    // below gives 3 by 3.
    EXPECT_EQ(effect->_particles->shape().scale, Engine::Vector3(6.0f, 3.0f, 1.0f));
    EXPECT_EQ(effect->_particles->shape().shapeType, Engine::ParticleSystemShapeType::Rectangle);
    game->RunFrames(2);
    EXPECT_GT(item->transform().localScale().x, 1.0f) << "the item pulses";
    EXPECT_GT(effect->_particles->particleCount(), 0);
    // Renders at once, so the texture that Sparks reads holds the particles alive at this moment.
    Engine::Renderer::RenderNow();
    const auto rect = item->GetComponent<Engine::RectTransform>();
    EXPECT_GT(Sparks(*rect), 0) << "the sparks draw inside the interface";

    // A later effect moves at once; the circle shape follows the item's size.
    auto badge = Panel("Badge", nullptr, {100, 100}, {200, 0});
    GuiExtensions::ShowUnlockEffect(badge.get(), UnlockEffectShape::Circle);
    game->RunFrames(1);
    // The pointer taken for the first item is still used: the same instance has moved to the
    // badge, and one frame was enough as there is no wait this time.
    EXPECT_EQ(effect->gameObjectPtr()->parentPtr(), badge->gameObjectPtr());
    EXPECT_EQ(effect->_particles->shape().shapeType, Engine::ParticleSystemShapeType::Circle);
    EXPECT_EQ(effect->_particles->shape().scale, Engine::Vector3(3.0f, 3.0f, 1.0f));
    RunSeconds(1.5);
    EXPECT_FALSE(effect->gameObjectPtr()->activeSelf()) << "hidden once its sparks are gone";
    // The first item has to be back at its normal scale even though the effect left it for the
    // badge in the middle of its pulse.
    EXPECT_FLOAT_EQ(item->transform().localScale().x, 1.0f);
}

} // namespace
