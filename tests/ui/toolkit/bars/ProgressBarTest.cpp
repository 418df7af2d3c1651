/*
 * Checks the progress bar and its coloured variant from the stored value to the pixels on the
 * screen. A call to SetPercentage moves the fill of a mask, either at once or over a duration on
 * unscaled time, and updates the label; effects, fading, tint, preview and step marks hang on that
 * change. The fixture builds an inactive template, lets the case configure it and then wakes it,
 * after which the cases run frames and read mask, label and child objects. Checks that depend on
 * timing sit shortly before and after the moment in question, so changed durations in the bar have
 * to be followed here.
 */
#include "ui/toolkit/bars/ColoredBar.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarResources.h"
#include "assets/looks/ProgressBarSize.h"
#include "ui/toolkit/bars/ProgressBar.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"

#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::ColoredBar;
using Vexlings::Game::Battlefield::GUI::ColorShader;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::ProgressBar;
using Vexlings::Game::Battlefield::GUI::ProgressBarMeaning;
using Vexlings::Game::Battlefield::GUI::ProgressBarSize;
using Vexlings::Game::Utils::ProgressSoundType;

class ProgressBarTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The bar template: background image, a filled mask holding the fill image, and a label.
    template <class Bar>
    vx::ObjectRef<Bar> MakeBar(ProgressBarSize size = ProgressBarSize::Large, Engine::Vector2 extent = {200, 40},
                               const std::function<void(Bar&)>& configure = nullptr) {
        auto background = Panel("Bar", nullptr, extent);
        background->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
        auto object = background->gameObject();
        // Waking applies the stored start value, so the object stays inactive until size, fill,
        // label and the case's own fields are set.
        object->SetActive(false);
        auto maskRect = Element("Mask", object.get(), extent);
        maskRect->SetAnchorMin({0, 0});
        maskRect->SetAnchorMax({1, 1});
        maskRect->SetSizeDelta({0, 0});
        auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
        mask->SetType(Engine::Image::Type::Filled);
        mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        maskRect->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
        auto fillRect = Element("Fill", maskRect->gameObjectPtr(), extent);
        fillRect->SetAnchorMin({0, 0});
        fillRect->SetAnchorMax({1, 1});
        fillRect->SetSizeDelta({0, 0});
        auto fill = fillRect->gameObject()->AddComponent<Engine::Image>();
        auto labelRect = Element("Label", object.get(), extent);
        auto label = labelRect->gameObject()->AddComponent<Engine::RichText>();
        auto bar = object->AddComponent<Bar>();
        bar->Size = size;
        bar->_filledBar = fill;
        bar->_innerText = label;
        // Runs after the template's references are wired and before waking, so a case can use
        // them, as the picture test does with _filledBar, or set a start value in _percentage.
        if (configure) configure(*bar);
        object->SetActive(true);
        return bar;
    }

    // All 8 * 8 = 64 pixels get one colour, so a sampled pixel does not depend on its place within
    // the sprite.
    static vx::ObjectRef<Engine::Sprite> Plain(Engine::Color color) {
        auto texture = vx::MakeObject<Engine::Texture2D>(8, 8);
        texture->SetPixels(std::vector<Engine::Color>(64, color));
        texture->Apply();
        return Engine::Sprite::Create(texture, Engine::Rect(0, 0, 8, 8));
    }

    static float Fill(const ProgressBar& bar) { return bar.ProgressMask()->fillAmount(); }
    static std::string Label(const ProgressBar& bar) { return bar._innerText->text(); }
};

TEST_F(ProgressBarTest, TheFillRunsBetweenTheMarginsOfTheSizeClass) {
    auto large = MakeBar<ProgressBar>(ProgressBarSize::Large, {200, 40});
    // At this width Large loses 0.045 at each end, so values from 0 to 1 map onto 0.045 to 0.955.
    EXPECT_NEAR(large->GetFillAmount(0), 0.045f, 1e-6f);
    EXPECT_NEAR(large->GetFillAmount(1), 0.955f, 1e-6f);
    EXPECT_NEAR(Fill(*large), 0.045f, 1e-6f) << "the start value applies at once when the bar wakes";
    auto small = MakeBar<ProgressBar>(ProgressBarSize::Small, {100, 20});
    // Equal margins on both sides leave the middle at 0.5, while 0 moves up to 0.05.
    EXPECT_NEAR(small->GetFillAmount(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(small->GetFillAmount(0), 0.05f, 1e-6f);
    auto power = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {300, 30});
    EXPECT_FLOAT_EQ(power->GetFillAmount(0), 0);
    EXPECT_FLOAT_EQ(power->GetFillAmount(1), 1);
    // A custom margin replaces just the end it names: the left edge moves to 0.2 and the right one
    // keeps the 0.955 of the size class.
    auto custom = MakeBar<ProgressBar>(ProgressBarSize::Large, {200, 40}, [](ProgressBar& b) { b._customMargins.MinFill = 0.2f; });
    EXPECT_NEAR(custom->GetFillAmount(0), 0.2f, 1e-6f);
    EXPECT_NEAR(custom->GetFillAmount(1), 0.955f, 1e-6f);
    auto odd = MakeBar<ProgressBar>(ProgressBarSize::Powerbar);
    // The bar wakes with a size it knows and gets the odd one afterwards, so that the exception
    // comes from the call inside the expectation and not from waking.
    odd->Size = static_cast<ProgressBarSize>(1);
    odd->_customMargins = {};
    EXPECT_THROW(odd->GetFillAmount(0.5f), vx::NotSupportedException);
}

TEST_F(ProgressBarTest, ValuesAnimateOnTheRealClockAndANewValueEndsTheOlderAnimationFirst) {
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar);
    std::vector<std::string> reports;
    // The arguments are the target, the duration in seconds, the sound, an optional choice about
    // the end splash, left to the bar here, and a callback that hears whether the value was
    // animated.
    bar->SetPercentage(0.3f, 0.5f, ProgressSoundType::None, std::nullopt, [&](bool animated) {
        reports.push_back(animated ? "first animated" : "first at once");
    });
    EXPECT_TRUE(bar->IsAnimating());
    Engine::Time::SetTimeScale(0);
    RunSeconds(0.2);
    const float partial = Fill(*bar);
    EXPECT_GT(partial, 0.0f) << "unscaled: the fill moves while the game is paused";
    EXPECT_LT(partial, 0.3f);
    bar->SetPercentage(0.6f, 0.5f, ProgressSoundType::None, std::nullopt, [&](bool animated) {
        reports.push_back(animated ? "second animated" : "second at once");
    });
    EXPECT_EQ(reports, std::vector<std::string>{"first animated"}) << "the older call completes before the new one starts";
    // The interrupted run leaves the fill at its own target of 0.3, and the second run starts from
    // there instead of from the partial value.
    EXPECT_NEAR(Fill(*bar), 0.3f, 1e-5f);
    RunSeconds(0.25);
    EXPECT_GT(Fill(*bar), 0.3f);
    EXPECT_LT(Fill(*bar), 0.6f);
    // Together with the 0.25 s before, 0.6 s have passed since the second call, more than its
    // duration of 0.5 s.
    RunSeconds(0.35);
    EXPECT_NEAR(Fill(*bar), 0.6f, 1e-5f);
    EXPECT_EQ(reports.back(), "second animated");
    EXPECT_EQ(Label(*bar), "60 %");

    // The same value again: no animation, the callback hears false.
    bar->SetPercentage(0.6f, 0.5f, ProgressSoundType::None, std::nullopt, [&](bool animated) {
        reports.push_back(animated ? "same animated" : "same at once");
    });
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ(reports.back(), "same at once");
    Engine::Time::SetTimeScale(1);

    // On an inactive object the value jumps.
    bar->gameObject()->SetActive(false);
    bar->SetPercentage(0.9f, 0.5f, ProgressSoundType::Experience, std::nullopt, [&](bool animated) {
        reports.push_back(animated ? "inactive animated" : "inactive at once");
    });
    // A duration of 0.5 s was asked for, but an inactive object gets no animation; the callback
    // still runs, so a caller waiting for it is not left hanging.
    EXPECT_EQ(reports.back(), "inactive at once");
    EXPECT_NEAR(Fill(*bar), 0.9f, 1e-5f);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(ProgressBarTest, TextsFollowOverridesFormattersCompletedAndNegativeFormats) {
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {200, 40}, [](ProgressBar& b) {
        b._completedText = "Done!";
        b._negativeProgressFormat = "-{0:P0}";
        b._canBeNegative = true;
    });
    // A duration of 0 sets the value within the call, so the label can be read without running a
    // frame.
    bar->SetPercentage(0.456f, 0.0f, ProgressSoundType::None);
    EXPECT_EQ(Label(*bar), "46 %");
    bar->SetText("Almost");
    EXPECT_EQ(Label(*bar), "Almost");
    bar->SetPercentage(0.456f, 0.0f, ProgressSoundType::None);
    EXPECT_EQ(Label(*bar), "Almost") << "an override stays until the value changes";
    // A changed value drops the override, and at full progress the completed text takes the place
    // of the formatted number.
    bar->SetPercentage(1.0f, 0.0f, ProgressSoundType::None);
    EXPECT_EQ(Label(*bar), "Done!");
    bar->SetPercentage(-0.4f, 0.0f, ProgressSoundType::None);
    EXPECT_TRUE(bar->IsNegative());
    // The sign is kept apart from the size: Percentage gives 0.4 and IsNegative the direction,
    // which is why the negative format writes its own minus.
    EXPECT_NEAR(bar->Percentage(), 0.4f, 1e-6f);
    EXPECT_EQ(Label(*bar), "-40 %");
    bar->SetProgressTextFormat("{0:0.0}");
    EXPECT_EQ(Label(*bar), "-40 %") << "negative values keep their own format";
    bar->SetPercentage(0.26f, 0.0f, ProgressSoundType::None);
    EXPECT_EQ(Label(*bar), "0.3");
    // Setting the formatter refreshes the label at once, without a new value: 0.26 * 8 + 0.5 =
    // 2.58, cut to 2.
    bar->SetProgressStringFormatter([](float v) { return std::to_string(static_cast<int>(v * 8 + 0.5f)) + "/8"; });
    EXPECT_EQ(Label(*bar), "2/8");

    // Without _canBeNegative a value below zero is cut to 0 and loses its sign.
    auto positive = MakeBar<ProgressBar>(ProgressBarSize::Powerbar);
    positive->SetPercentage(-0.4f, 0.0f, ProgressSoundType::None);
    EXPECT_FALSE(positive->IsNegative());
    EXPECT_FLOAT_EQ(positive->Percentage(), 0.0f);
    EXPECT_EQ(Label(*positive), "0 %");
}

TEST_F(ProgressBarTest, ReachingFullDuringAnAnimationShowsTheCompletionEffectHalfASecondLater) {
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {200, 40}, [](ProgressBar& b) {
        b.ShowCompletionEffect = true;
        b._completedText = "Level up!";
    });
    // Searches from the bar's parent, inactive objects included, since the effect's text need not
    // lie under the bar itself. The bar's own label is left out because it reads the same at full
    // progress.
    auto floatingTexts = [&] {
        int count = 0;
        for (const auto& text : bar->gameObject()->parentPtr()->GetComponentsInChildren<Engine::RichText>(true))
            if (text.get() != bar->_innerText.get() && text->text() == "Level up!") ++count;
        return count;
    };
    bar->SetPercentage(1.0f, 0.0f, ProgressSoundType::None);
    RunSeconds(0.7);
    EXPECT_EQ(floatingTexts(), 0) << "a value set at once shows no effect";
    // Steps back to 0.5 first, because setting 1 on a bar that already stands at 1 would start no
    // animation and so no effect.
    bar->SetPercentage(0.5f, 0.0f, ProgressSoundType::None);
    bar->SetPercentage(1.0f, 0.3f, ProgressSoundType::None);
    // The fill ends at 0.3 s and the effect is due 0.5 s later, at 0.8 s; the checks at 0.6 s and
    // 0.9 s lie on either side of that moment.
    RunSeconds(0.6);
    EXPECT_EQ(floatingTexts(), 0) << "not before 0.5 s after the end";
    RunSeconds(0.3);
    EXPECT_EQ(floatingTexts(), 1);
    // With it, the reveal animation over the fill.
    EXPECT_TRUE(bar->_filledBar->gameObjectPtr()->FindChild("Progbar_reveal")) << "the reveal plays over the fill";
}

// A bar that grows shows the shipped splash where its fill ends (unless the call says no or the
// growth is too small) and the shipped flash towards the end of the fill; ShowAnimation plays a
// named animation over the fill once.
TEST_F(ProgressBarTest, GrowingShowsTheEndSplashAndTheFlash) {
    vx::ObjectRef<Vexlings::Game::Battlefield::AnimatedGuiImage> splash;
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {200, 40}, [&](ProgressBar& b) {
        b._showEndOfProgressEffect = true;
        b._showFlashEffect = true;
        // The splash is created and assigned while the bar is still inactive, so it is in place
        // when the bar wakes and hands it its frames.
        auto effect = Element("Splash", b.gameObjectPtr(), {40, 40});
        effect->gameObject()->AddComponent<Engine::Image>();
        splash = effect->gameObject()->AddComponent<Vexlings::Game::Battlefield::AnimatedGuiImage>();
        b._endOfProgressEffect = splash;
    });
    ASSERT_TRUE(splash->Animation().alive()) << "the bar gives its splash the shipped frames";
    EXPECT_FALSE(splash->IsPlaying());

    bar->SetPercentage(0.5f, 0.5f, ProgressSoundType::None);
    ASSERT_TRUE(bar->FlashEffect().alive()) << "the flash is made at its first need";
    // As a child of the fill image the flash also lies under the mask, which clips it to the
    // filled part of the bar.
    EXPECT_EQ(bar->FlashEffect()->gameObjectPtr()->parentPtr(), bar->_filledBar->gameObjectPtr());
    EXPECT_TRUE(bar->FlashEffect()->Animation().alive());
    bool flashed = false;
    // Looks at each frame and remembers a hit, because the flash may be over by the time the fill
    // stops. The limit of 60 frames keeps an animation that never ends from blocking the test.
    for (int frame = 0; frame < 60 && bar->IsAnimating(); ++frame) {
        game->RunFrame();
        flashed = flashed || bar->FlashEffect()->IsPlaying();
    }
    EXPECT_TRUE(flashed) << "the flash plays before the fill ends";
    EXPECT_TRUE(splash->IsPlaying()) << "the splash plays once the fill has grown";
    // The point is measured from the bar's centre over its width of 200: (0.5 - 0.5) * 200 = 0, so
    // at half fill the splash belongs in the middle.
    const Engine::Vector3 end = bar->gameObjectPtr()->transform().TransformPoint({(bar->GetFillAmount(0.5f) - 0.5f) * 200.0f, 0, 0});
    EXPECT_NEAR(splash->gameObjectPtr()->transform().position().x, end.x, 0.5f) << "where the fill ends";
    RunSeconds(3.0);
    // The first splash must be over, or the checks below could not tell a new one from the old.
    ASSERT_FALSE(splash->IsPlaying());

    // Told not to, or for a growth below the threshold, no splash.
    bar->SetPercentage(0.8f, 0.3f, ProgressSoundType::None, false);
    RunSeconds(0.5);
    EXPECT_FALSE(splash->IsPlaying());
    // Here the call leaves the choice to the bar, and the growth of 0.002 is what holds the splash
    // back.
    bar->SetPercentage(0.802f, 0.3f, ProgressSoundType::None);
    RunSeconds(0.5);
    EXPECT_FALSE(splash->IsPlaying());

    const auto shown = bar->ShowAnimation("Progbar_reveal");
    ASSERT_TRUE(shown.alive());
    EXPECT_TRUE(shown->IsPlaying());
    // The overlay exists for a single playback, so it has to remove itself when it stops;
    // otherwise overlays would pile up on the fill.
    EXPECT_TRUE(shown->DestroyOnStop);
}

TEST_F(ProgressBarTest, AFadingBarDimsItsBackgroundAtZeroAndHidesTheFillAfterTheFade) {
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {200, 40}, [](ProgressBar& b) {
        b._fadeWhenZero = true;
        b._percentage = 0.5f;
    });
    auto mask = bar->ProgressMask()->gameObject();
    // The start value of 0.5 makes this a real change to zero. The mask is checked at 0.3 s, while
    // the 0.5 s fade still runs, and at 0.6 s, after it has ended.
    bar->SetPercentage(0.0f, 0.5f, ProgressSoundType::None);
    RunSeconds(0.3);
    EXPECT_TRUE(mask->activeSelf());
    RunSeconds(0.3);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_NEAR(bar->EmptyBar()->color().a, ProgressBar::FADED_BACKGROUND_ALPHA, 1e-4f);
    bar->SetPercentage(0.2f, 0.5f, ProgressSoundType::None);
    game->RunFrame();
    EXPECT_TRUE(mask->activeSelf()) << "leaving zero shows the fill at once";
    // The mask came back in the first frame, whereas the background needs the whole duration to
    // regain its full alpha.
    RunSeconds(0.6);
    EXPECT_NEAR(bar->EmptyBar()->color().a, 1.0f, 1e-4f);
}

TEST_F(ProgressBarTest, ColouredBarsTintByMeaningOrColourAndShareTheirMaterials) {
    auto health = MakeBar<ColoredBar>(ProgressBarSize::Large, {200, 40}, [](ColoredBar& b) { b._meaning = ProgressBarMeaning::Health; });
    const auto healthColor = ResourceManager::Singleton()->ProgressBarResources->BackgroundBarColors.at(ProgressBarMeaning::Health);
    EXPECT_EQ(health->BarColor(), healthColor);
    const auto& bases = ResourceManager::Singleton()->UiColorShaderMaterials;
    // Comparing pointers works because GetMaterial returns the same instance for the same colour
    // and shader. Bars of one colour therefore share a material whatever their size, and changing
    // it in place for one bar would recolour the others.
    EXPECT_EQ(health->FilledBar()->material().get(), GuiExtensions::GetMaterial(healthColor, ColorShader::Hsv, true, bases).get());
    auto other = MakeBar<ColoredBar>(ProgressBarSize::Small, {100, 20}, [](ColoredBar& b) { b._meaning = ProgressBarMeaning::Health; });
    EXPECT_EQ(other->FilledBar()->material().get(), health->FilledBar()->material().get());

    // An explicit colour, white for none, and the colour of negative values.
    health->SetBarColor(Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(health->CurrentlyAppliedColor(), Engine::Color(0, 0, 1, 1));
    health->SetBarColor(Engine::Color::white());
    // White stands for no tint: the fill image is left without a material instead of getting one
    // with neutral settings, although the bar still has a meaning.
    EXPECT_FALSE(health->FilledBar()->material().alive());

    auto damage = MakeBar<ColoredBar>(ProgressBarSize::Powerbar, {200, 40}, [](ColoredBar& b) {
        b._barColor = Engine::Color(0, 1, 0, 1);
        b._canBeNegative = true;
        b._customColorIfNegative = true;
        b._colorIfNegative = Engine::Color(1, 0, 0, 1);
        b._reduceColorBrightnessWhenCompleted = true;
    });
    damage->SetPercentage(-0.4f, 0.0f, ProgressSoundType::None);
    // The negative colour goes before _barColor while the value is below zero, and the next
    // positive value brings the bar colour back.
    EXPECT_EQ(damage->CurrentlyAppliedColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_NEAR(damage->Percentage(), 0.4f, 1e-6f);
    damage->SetPercentage(1.0f);
    EXPECT_EQ(damage->CurrentlyAppliedColor(), Engine::Color(0, 1, 0, 1));
    RunSeconds(0.6);
    damage->SetPercentage(1.0f);
    // Darkening takes 0.35 from each channel with no lower limit, so green (0, 1, 0) becomes
    // (-0.35, 0.65, -0.35). The expected material has to be requested with these exact numbers,
    // since a clamped colour would be a different one.
    EXPECT_EQ(damage->FilledBar()->material().get(),
              GuiExtensions::GetMaterial(Engine::Color(-0.35f, 0.65f, -0.35f, 1), ColorShader::Hsv, true, bases).get())
        << "a complete bar darkens its fill";
}

TEST_F(ProgressBarTest, APreviewShowsTheComingValueBehindTheFillAndHidesWhenTheValueArrives) {
    auto bar = MakeBar<ColoredBar>(ProgressBarSize::Powerbar, {200, 40}, [](ColoredBar& b) {
        b._showPreview = true;
        b._meaning = ProgressBarMeaning::Weight;
        b._percentage = 0.4f;
    });
    auto preview = bar->PreviewMask();
    ASSERT_TRUE(preview.alive());
    EXPECT_EQ(preview->gameObject()->name(), "PreviewMask");
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_EQ(preview->gameObject()->GetSiblingIndex() + 1, bar->ProgressMask()->gameObject()->GetSiblingIndex())
        << "just behind the bar's own fill";
    // The translucency sits in the image's colour and not in the material, which is the same
    // instance as the fill's.
    EXPECT_FLOAT_EQ(bar->PreviewBar()->color().a, 0.3f);
    EXPECT_EQ(bar->PreviewBar()->material().get(), bar->FilledBar()->material().get()) << "tinted like the fill";

    bar->SetPreview(0.7f, 0.5f);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_NEAR(preview->fillAmount(), 0.4f, 1e-5f) << "from the bar's current fill";
    // Unlike the fill, which moves while the game is paused, the preview must stand still at time
    // scale 0 and finish its 0.5 s only once game time runs again.
    Engine::Time::SetTimeScale(0);
    RunSeconds(0.6);
    EXPECT_NEAR(preview->fillAmount(), 0.4f, 1e-5f) << "the preview runs on game time";
    Engine::Time::SetTimeScale(1);
    RunSeconds(0.6);
    EXPECT_NEAR(preview->fillAmount(), 0.7f, 1e-5f);

    // The preview jumps to 0.9 within the call while the fill needs 0.3 s to get there; once both
    // agree it has nothing left to show and is hidden.
    bar->SetPercentage(0.9f, 0.3f, ProgressSoundType::None);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_NEAR(preview->fillAmount(), 0.9f, 1e-5f) << "during an animation the preview shows the target";
    RunSeconds(0.4);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
}

TEST_F(ProgressBarTest, APictureOfABarShowsTheMeaningsColourUpToTheValueAndTheBackgroundBeyond) {
    Engine::Renderer::Attach();
    auto bar = MakeBar<ColoredBar>(ProgressBarSize::Powerbar, {400, 40}, [this](ColoredBar& b) {
        b._meaning = ProgressBarMeaning::Fire;
        b._progressFormat = ""; // no label over the sampled pixels
        // The fill's art is a flat dark red, which the bar's tint has to turn into the colour of
        // the meaning.
        b._filledBar->SetSprite(Plain(Engine::Color(0.5f, 0.0f, 0.0f, 1.0f)));
    });
    bar->SetPercentage(0.5f, 0.0f, ProgressSoundType::None);
    game->RunFrames(2);
    Engine::Renderer::RenderNow();
    auto screen = Engine::Renderer::screenTexture();
    auto rect = Engine::UiAutomation::ScreenRect(*bar->gameObjectPtr());
    ASSERT_TRUE(rect.has_value());
    const int y = static_cast<int>(rect->center().y);
    auto at = [&](float fraction) { return screen->GetPixel32(static_cast<int>(rect->xMin() + fraction * rect->width), y); };
    const Engine::Color32 fire = Engine::Color32(
        ResourceManager::Singleton()->ProgressBarResources->BackgroundBarColors.at(ProgressBarMeaning::Fire));
    auto near = [](Engine::Color32 c, Engine::Color32 e) {
        return std::abs(c.r - e.r) <= 3 && std::abs(c.g - e.g) <= 3 && std::abs(c.b - e.b) <= 3;
    };
    // A Powerbar has no margins, so at 0.5 the colour ends at half the width. The samples on both
    // sides stay 0.05 away from that edge.
    for (float f : {0.05f, 0.25f, 0.45f}) {
        const auto c = at(f);
        EXPECT_TRUE(near(c, fire)) << f << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    for (float f : {0.55f, 0.75f, 0.95f}) {
        const auto c = at(f);
        // The template's background is 0.1 per channel, and 0.1 * 255 = 25.5 gives 26.
        EXPECT_TRUE(near(c, Engine::Color32(26, 26, 26, 255))) << f << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The picture is written only when the variable names a directory, and no check depends on it.
    // Binary mode keeps the PNG bytes from being changed by line-end translation on Windows.
    if (const char* keep = std::getenv("VX_SCREENSHOT_DIR")) {
        auto png = Engine::ReadPixels(*screen, Engine::Rect(0, 0, 960, 540))->EncodeToPNG();
        std::ofstream(std::string(keep) + "/bar.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

TEST_F(ProgressBarTest, StepMarksOverlayTheBarInsideItsMarginsUntilHidden) {
    auto bar = MakeBar<ProgressBar>(ProgressBarSize::Powerbar, {300, 30});
    bar->ShowSteps(5, std::nullopt, true);
    const auto lines = bar->BarLines();
    ASSERT_TRUE(lines.alive());
    auto* object = lines->gameObjectPtr();
    EXPECT_EQ(object->name(), "ProgressLines");
    // The marks lie next to the mask and not inside it, so they are not clipped to the fill, and
    // the higher sibling index draws them over it.
    EXPECT_EQ(object->GetSiblingIndex(), bar->ProgressMask()->gameObjectPtr()->GetSiblingIndex() + 1);
    EXPECT_EQ(lines->type(), Engine::Image::Type::Simple);
    EXPECT_FALSE(bar->_innerText->gameObjectPtr()->activeSelf()) << "the label hides on request";
    ASSERT_TRUE(lines->sprite().alive());
    const auto& texture = *lines->sprite()->texture();
    // The texture has one column for each unit of the bar's width, which lets the loop below find
    // the marks by column.
    EXPECT_EQ(texture.width(), 300);
    // Four marks in the default step colour dividing the bar into five steps.
    int marks = 0;
    // Counts the changes from a transparent to a visible pixel along one row, so a mark several
    // columns wide counts once. The loop starts at 1 because it looks at the column to the left.
    for (int column = 1; column < texture.width(); ++column)
        marks += texture.GetPixel(column, 0).a > 0.0f && texture.GetPixel(column - 1, 0).a == 0.0f ? 1 : 0;
    EXPECT_EQ(marks, 4);

    // Marks again reuse the image; hiding them removes it and shows the label.
    bar->ShowSteps(std::optional<Engine::Color>(Engine::Color(1, 0, 0, 1)), false, {0.25f});
    EXPECT_EQ(bar->BarLines().get(), lines.get());
    EXPECT_TRUE(bar->_innerText->gameObjectPtr()->activeSelf());
    bar->HideSteps();
    EXPECT_FALSE(bar->BarLines().alive());
    // BarLines is already empty after HideSteps; the image itself is checked a few frames later,
    // which leaves time for a deferred destruction.
    RunSeconds(0.05);
    EXPECT_FALSE(lines.alive());
}

} // namespace
