/*
 * Checks how the GUI helpers pick, share, copy and replace the materials that colour images,
 * sprite renderers and particle systems. Many checks compare material pointers, because
 * GetMaterial hands out one cached material per colour, shader and target kind, based on the
 * materials that ResourceManager holds. Pulses and transitions work on a temporary material and
 * must end on a shared one again, so their test notes the material first and then lets time run.
 * One test renders a frame and reads pixels back, which ties the shader values to the colours on
 * screen.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "assets/looks/ColorShader.h"

#include "assets/ResourceManager.h"
#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/automation/UiAutomation.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::ColorShader;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Utils::HsbColor;

class GuiExtensionsMaterialsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Base materials for UI images. Sprite renderers have a set of their own, so a GetMaterial
    // request pairs this set with the flag true and SpriteColorShaderMaterials with false.
    static const GuiExtensions::ShaderBaseMaterials& UiBases() { return ResourceManager::Singleton()->UiColorShaderMaterials; }

    // A sprite of one colour, the way the colour-shader art is made (red at half brightness for the
    // HSV shader).
    static vx::ObjectRef<Engine::Sprite> Plain(Engine::Color color) {
        // The pixel list has to fill the texture exactly: 8 x 8 = 64 colours.
        auto texture = vx::MakeObject<Engine::Texture2D>(8, 8);
        texture->SetPixels(std::vector<Engine::Color>(64, color));
        texture->Apply();
        return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 8, 8));
    }

    // Takes the middle of the element's screen rectangle, cut down to whole pixels, and reads it
    // from the renderer's screen texture. The scene must have been rendered after its last change,
    // or the pixel belongs to an older picture.
    Engine::Color32 PixelAt(const Engine::RectTransform& element) {
        auto rect = Engine::UiAutomation::ScreenRect(*element.gameObjectPtr());
        EXPECT_TRUE(rect.has_value());
        auto screen = Engine::Renderer::screenTexture();
        return screen->GetPixel32(static_cast<int>(rect->center().x), static_cast<int>(rect->center().y));
    }
};

TEST_F(GuiExtensionsMaterialsTest, OneMaterialIsSharedPerColourShaderAndTargetKind) {
    auto first = Panel("First"), second = Panel("Second");
    const Engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    GuiExtensions::SetColorShader(first.get(), ColorShader::Tint, orange);
    GuiExtensions::SetColorShader(second.get(), ColorShader::Tint, orange);
    ASSERT_TRUE(first->material().alive());
    // Pointers are compared rather than contents: two equal copies would look alike although
    // nothing is shared.
    EXPECT_EQ(first->material().get(), second->material().get());
    EXPECT_EQ(first->material()->tint, orange);
    EXPECT_EQ(first->material()->shader, UiBases().at(ColorShader::Tint)->shader);
    // Another shader, another kind of target or a colour a bit apart: other materials.
    EXPECT_NE(GuiExtensions::GetMaterial(orange, ColorShader::TintPremultiplied, true, UiBases()).get(), first->material().get());
    EXPECT_NE(GuiExtensions::GetMaterial(orange, ColorShader::Tint, false, ResourceManager::Singleton()->SpriteColorShaderMaterials).get(),
              first->material().get());
    // Blue differs by 0.001, about a quarter of one 8-bit step (0.001 x 255 = 0.255). A cache key
    // rounded to 8 bits per channel would merge these two colours.
    EXPECT_NE(GuiExtensions::GetMaterial(Engine::Color(1.0f, 0.5f, 0.001f, 1.0f), ColorShader::Tint, true, UiBases()).get(),
              first->material().get());

    // A destroyed material is made again on the next request, and cached again.
    auto old = first->material();
    // A cached material can be destroyed from outside, so finding an entry is not enough: the next
    // request must return a living material, and the one after that must return the same renewed
    // one instead of making a third.
    Engine::DestroyImmediate(old);
    auto renewed = GuiExtensions::GetMaterial(orange, ColorShader::Tint, true, UiBases());
    EXPECT_TRUE(renewed.alive());
    EXPECT_NE(renewed.get(), old.get());
    EXPECT_EQ(GuiExtensions::GetMaterial(orange, ColorShader::Tint, true, UiBases()).get(), renewed.get());

    // A value outside the known shaders must be refused with an exception, not answered with some
    // default material.
    EXPECT_THROW(GuiExtensions::GetMaterial(orange, static_cast<ColorShader>(7), true, UiBases()), vx::NotSupportedException);
    // A missing image and an empty list change nothing.
    GuiExtensions::SetColorShader(static_cast<Engine::Image*>(nullptr), ColorShader::Hsv, orange);
    GuiExtensions::SetColorShaderTo(orange, ColorShader::Hsv, std::vector<vx::ObjectRef<Engine::Image>>{});

    // Sprite renderers share the sprite materials and draw with them: tinted, with the HSV transform.
    auto spriteA = Engine::SceneObject::Create("A")->AddComponent<Engine::SpriteRenderer>();
    auto spriteB = Engine::SceneObject::Create("B")->AddComponent<Engine::SpriteRenderer>();
    // The empty reference at the end must be skipped without disturbing the two renderers before
    // it.
    GuiExtensions::SetColorShaderTo(orange, ColorShader::Tint, std::vector<vx::ObjectRef<Engine::SpriteRenderer>>{spriteA, spriteB, {}});
    ASSERT_TRUE(spriteA->sharedMaterial().alive());
    EXPECT_EQ(spriteA->sharedMaterial().get(), spriteB->sharedMaterial().get());
    EXPECT_EQ(spriteA->sharedMaterial().get(),
              GuiExtensions::GetMaterial(orange, ColorShader::Tint, false, ResourceManager::Singleton()->SpriteColorShaderMaterials).get());
    spriteA->SetColor(Engine::Color(1, 1, 1, 0.5f));
    // The renderer's colour is multiplied by the material's tint: (1, 1, 1, 0.5) x (1, 0.5, 0, 1)
    // = (1, 0.5, 0, 0.5). The transparency set on the renderer therefore survives the tint.
    EXPECT_EQ(spriteA->ToInstance().color, Engine::Color(1.0f, 0.5f, 0.0f, 0.5f));
    // Recolouring B must assign it another material. Changing the shared one in place would
    // recolour A too, which the pointer check below rules out.
    GuiExtensions::SetColorShader(spriteB.get(), ColorShader::Hsv, Engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(spriteB->ToInstance().hsv.hueShift, spriteB->sharedMaterial()->hsv.hueShift);
    EXPECT_NE(spriteB->sharedMaterial().get(), spriteA->sharedMaterial().get());
    GuiExtensions::SetColorShader(static_cast<Engine::SpriteRenderer*>(nullptr), ColorShader::Hsv, orange);
}

// The shader values follow from the colour as 360 minus the hue, the saturation, and twice the
// brightness; the doubling makes up for art drawn at half brightness. Transparency has no place
// among these three and travels in the material's tint.
TEST_F(GuiExtensionsMaterialsTest, HsvMaterialsCarryTheColoursValuesAndItsTransparency) {
    struct Case {
        Engine::Color color;
        Engine::Vector3 hsv;
    };
    // Red has hue 0 and gives 360, green has hue 120 and gives 360 - 120 = 240. Grey at 0.5 has
    // saturation 0 and value 2 x 0.5 = 1; black keeps hue 360 with saturation and value 0.
    for (Case c : {Case{{1, 0, 0, 1}, {360, 1, 2}}, Case{{0.5f, 0.5f, 0.5f, 1}, {360, 0, 1}}, Case{{0, 0, 0, 1}, {360, 0, 0}},
                   Case{{0, 1, 0, 1}, {240, 1, 2}}}) {
        const auto values = GuiExtensions::ToHsv(HsbColor::FromColor(c.color));
        EXPECT_NEAR(values.x, c.hsv.x, 1e-3f) << c.color.g;
        EXPECT_NEAR(values.y, c.hsv.y, 1e-4f);
        EXPECT_NEAR(values.z, c.hsv.z, 1e-4f);
        auto material = GuiExtensions::GetMaterial(c.color, ColorShader::Hsv, true, UiBases());
        // Reads the values back from the material, so a correct conversion that is not written to
        // the material fails as well.
        const auto written = GuiExtensions::GetHsvShaderValues(*material);
        EXPECT_NEAR(written.x, c.hsv.x, 1e-3f);
        EXPECT_EQ(material->tint, Engine::Color::white()) << "opaque colours keep the material colour";
    }
    // Half transparent red: the alpha of 0.5 lands in a tint that is otherwise white, and the
    // value stays 2, so transparency does not darken the colour.
    auto halfRed = GuiExtensions::GetMaterial(Engine::Color(1, 0, 0, 0.5f), ColorShader::Hsv, true, UiBases());
    EXPECT_EQ(halfRed->tint, Engine::Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(GuiExtensions::GetHsvShaderValues(*halfRed).z, 2.0f, 1e-4f);
    // Alpha is left out of the addition, and the sums are not clamped: 0.9 + 0.25 gives 1.15 for
    // green.
    EXPECT_EQ(GuiExtensions::AddToAllComponents(Engine::Color(0.5f, 0.9f, 0.1f, 0.7f), 0.25f), Engine::Color(0.75f, 1.15f, 0.35f, 0.7f));
    // No clamping here either: 0.9 + 0.3 = 1.2. SetAlpha below replaces the alpha instead of
    // adding to it.
    EXPECT_EQ(GuiExtensions::AddAlpha(Engine::Color(0.5f, 0.5f, 0.5f, 0.9f), 0.3f).a, 1.2f);
    EXPECT_EQ(GuiExtensions::SetAlpha(Engine::Color(0.5f, 0.5f, 0.5f, 0.9f), 0.1f), Engine::Color(0.5f, 0.5f, 0.5f, 0.1f));
}

// SetUiMaterial walks the whole tree below the given object. An image is left out when its name
// contains the given text, or when its material uses the same shader as the excluded material.
TEST_F(GuiExtensionsMaterialsTest, ATreeTakesAMaterialButForTheNamedImagesAndTheExcludedShaders) {
    auto panel = Panel("Panel");
    auto icon = Panel("CoinIcon", panel->gameObjectPtr());
    auto hidden = Panel("Hidden", panel->gameObjectPtr());
    hidden->gameObject()->SetActive(false);
    auto tinted = Panel("Tinted", panel->gameObjectPtr());
    // This image holds a cached blue material, not the base one passed below as the exclusion. It
    // can be spared only by comparing shaders; comparing materials would miss it.
    GuiExtensions::SetColorShader(tinted.get(), ColorShader::Tint, Engine::Color(0, 0, 1, 1));
    const auto tint = tinted->material();
    const auto grey = ResourceManager::Singleton()->UiGrayscaleMaterial;

    // "Icon" is matched as a part of the name, so "CoinIcon" is spared and stays without a
    // material.
    GuiExtensions::SetUiMaterial(panel->gameObjectPtr(), grey, "Icon", UiBases().at(ColorShader::Tint));
    EXPECT_EQ(panel->material(), grey);
    EXPECT_EQ(hidden->material(), grey) << "inactive images too";
    EXPECT_FALSE(icon->material().alive());
    EXPECT_EQ(tinted->material(), tint);

    // An empty text is contained in any name, so it has to mean "no exception"; otherwise Tinted
    // would keep its material. An empty material clears what was set, and with no shader excluded
    // this reaches Tinted too.
    GuiExtensions::SetUiMaterial(panel->gameObjectPtr(), {}, "");
    EXPECT_FALSE(icon->material().alive());
    EXPECT_FALSE(tinted->material().alive());

    // A missing root is reported in the log and does not throw.
    GuiExtensions::SetUiMaterial(nullptr, grey);
    EXPECT_TRUE(game->Log().Contains("Cannot apply specified Material, since provided gameObject is null"));
}

TEST_F(GuiExtensionsMaterialsTest, PulsesAndTransitionsUseOneTemporaryMaterialAndEndOnTheSharedOne) {
    auto plain = Panel("Plain");
    // This image has no HSV material to pulse. The helper logs that and still returns a tween, so
    // callers can wait for its end without a special case.
    auto pulse = GuiExtensions::PulseHsvColor(plain.get(), Engine::Color(1, 0, 0, 1), 0.2f, 1);
    EXPECT_TRUE(game->Log().Contains("Cannot call PulseHsvColor on a non-HSV material"));
    ASSERT_TRUE(pulse.has_value());
    game->RunFrames(2);
    EXPECT_TRUE(pulse->isComplete()) << "the stand-in tween ends at once";

    auto hsv = Panel("Hsv");
    GuiExtensions::SetColorShader(hsv.get(), ColorShader::Hsv, Engine::Color(0, 0, 1, 1));
    // Kept to prove that the pulse gives back this very material, not an equal one.
    const auto shared = hsv->material();
    // Blue has hue 240 and starts at 360 - 240 = 120; red lies at 360. One pulse of 0.2 s per leg
    // runs from 120 to 360 and back in 0.4 s, so the checks look at 0.2 s, the turn, and at 0.5 s,
    // after the end.
    GuiExtensions::PulseHsvColor(hsv.get(), Engine::Color(1, 0, 0, 1), 0.2f, 1);
    EXPECT_NE(hsv->material().get(), shared.get()) << "the pulse works on a copy";
    RunSeconds(0.2);
    EXPECT_NEAR(GuiExtensions::GetHsvShaderValues(*hsv->material()).x, 360.0f, 1.0f) << "red at the turn";
    RunSeconds(0.3);
    EXPECT_EQ(hsv->material().get(), shared.get()) << "the shared material is back after 2 x time";

    auto a = Panel("A"), b = Panel("B");
    // Both images get the same temporary material, so one tween colours them in step.
    GuiExtensions::SetHsvColorOverTime({a, b}, Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), 0.5f);
    const auto transition = a->material();
    ASSERT_TRUE(transition.alive());
    EXPECT_EQ(b->material().get(), transition.get());
    // rfind with start position 0 can match only at the beginning, which makes this a prefix
    // check.
    EXPECT_EQ(transition->name.rfind("HSV_Transition_", 0), 0u);
    RunSeconds(0.6);
    // The temporary material must be destroyed once the 0.5 s are over, or each transition would
    // leave one behind. By then both images must already hold the cached green one.
    EXPECT_TRUE(transition->IsDestroyed());
    const auto green = GuiExtensions::GetMaterial(Engine::Color(0, 1, 0, 1), ColorShader::Hsv, true, UiBases());
    EXPECT_EQ(a->material().get(), green.get());
    EXPECT_EQ(b->material().get(), green.get());

    auto untouched = Panel("Untouched");
    GuiExtensions::SetHsvColorOverTime(std::vector<vx::ObjectRef<Engine::Image>>{}, Engine::Color(1, 0, 0, 1),
                                       Engine::Color(0, 1, 0, 1), 0.5f);
    EXPECT_FALSE(untouched->material().alive());
}

// The three images are 100 wide and their centres lie 200 apart, so each centre pixel belongs to
// one image alone.
TEST_F(GuiExtensionsMaterialsTest, APictureShowsTintedAndHsvColouredImagesInTheirColours) {
    Engine::Renderer::Attach();
    auto tinted = Panel("Tinted", nullptr, {100, 100}, {-200, 0});
    tinted->SetSprite(Plain(Engine::Color::white()));
    GuiExtensions::SetColorShader(tinted.get(), ColorShader::Tint, Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    auto hsv = Panel("Hsv", nullptr, {100, 100}, {0, 0});
    // Half bright red is what the HSV shader expects as input. The target has hue 220, saturation
    // 0.75 and brightness 0.8, giving the values (140, 0.75, 1.6); the art's 0.5 x 1.6 = 0.8
    // restores the brightness.
    hsv->SetSprite(Plain(Engine::Color(0.5f, 0.0f, 0.0f, 1.0f)));
    GuiExtensions::SetColorShader(hsv.get(), ColorShader::Hsv, Engine::Color(0.2f, 0.4f, 0.8f, 1.0f));
    auto plain = Panel("Plain", nullptr, {100, 100}, {200, 0});
    // The same art without a material is the control: it must stay dark red, which shows that the
    // blue of its neighbour comes from the shader.
    plain->SetSprite(Plain(Engine::Color(0.5f, 0.0f, 0.0f, 1.0f)));
    game->RunFrames(2);
    Engine::Renderer::RenderNow();

    // Two steps of tolerance per channel absorb rounding, as in 0.5 x 255 = 127.5 against the
    // expected 128.
    auto near = [](Engine::Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
    };
    const auto t = PixelAt(*tinted->GetComponent<Engine::RectTransform>());
    EXPECT_TRUE(near(t, 255, 128, 0)) << int(t.r) << "," << int(t.g) << "," << int(t.b);
    const auto h = PixelAt(*hsv->GetComponent<Engine::RectTransform>());
    EXPECT_TRUE(near(h, 51, 102, 204)) << int(h.r) << "," << int(h.g) << "," << int(h.b);
    const auto p = PixelAt(*plain->GetComponent<Engine::RectTransform>());
    EXPECT_TRUE(near(p, 128, 0, 0)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    // Writes the picture to disk only when the variable is set, for looking at it by eye. The
    // directory has to exist, since the stream does not create it, and binary mode keeps the PNG
    // bytes unchanged.
    if (const char* keep = std::getenv("VX_SCREENSHOT_DIR")) {
        auto png = Engine::ReadPixels(*Engine::Renderer::screenTexture(), Engine::Rect(0, 0, 960, 540))->EncodeToPNG();
        std::ofstream(std::string(keep) + "/tinted.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

TEST_F(GuiExtensionsMaterialsTest, ParticlesTakeARandomStartColourFromASteppedGradientOfThePlayersColours) {
    namespace Colors = Vexlings::Game::Utils::ExtensionMethods;
    Vexlings::Models::Player player;
    player.MainColor = static_cast<std::int32_t>(0x3060C0FFu);
    // The literal is larger than the greatest 32-bit signed number, so the cast keeps its bits and
    // the stored value is negative.
    player.SecondaryColor = static_cast<std::int32_t>(0xC08020FFu);
    auto first = Element("Sparks")->gameObject()->AddComponent<Engine::ParticleSystem>();
    auto second = Element("Smoke")->gameObject()->AddComponent<Engine::ParticleSystem>();
    // The empty reference stands in the middle on purpose: the system after it must still get its
    // colours.
    GuiExtensions::SetParticleEffectColors(player, {first, {}, second});
    const Engine::Color main = Colors::ToColor(player.MainColor), secondary = Colors::ToColor(player.SecondaryColor);
    for (const auto& system : {first, second}) {
        const auto& start = system->main().startColor;
        EXPECT_EQ(start.mode, Engine::MinMaxGradient::Mode::RandomColor);
        EXPECT_EQ(start.gradient.mode(), Engine::GradientMode::Fixed);
        const auto& keys = start.gradient.colorKeys();
        // An ASSERT, because the lines below index four keys and must not run on a shorter list.
        ASSERT_EQ(keys.size(), 4u);
        // The secondary colour comes first. The expected colours use the same colour helpers as
        // the game, so this checks which colour sits at which key and not the colour arithmetic.
        EXPECT_EQ(keys[0].color, secondary);
        EXPECT_EQ(keys[1].color, main);
        EXPECT_EQ(keys[2].color, Colors::AddSaturation(secondary, 0.3f));
        EXPECT_EQ(keys[3].color, Colors::AddBrightness(main, -2.0f));
        EXPECT_FLOAT_EQ(keys[1].time, 0.4f);
        EXPECT_FLOAT_EQ(keys[2].time, 0.7f);
        EXPECT_FLOAT_EQ(keys[3].time, 0.8f);
        EXPECT_TRUE(start.gradient.alphaKeys().empty());
    }
}

} // namespace
