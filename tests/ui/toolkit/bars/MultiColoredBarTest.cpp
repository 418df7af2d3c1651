/*
 * Checks bars made of several coloured segments by their amounts, by the fill of their masks and,
 * in one case, by rendered pixels. Each segment's mask fills from the left up to the sum of its
 * own amount and those before it, and earlier segments are drawn over later ones, so just the last
 * stretch of each stays visible. The fixture builds the bar template, and its helpers pull one
 * number per segment out of the parts for comparison once the animation time has passed.
 */
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarResources.h"
#include "assets/looks/ProgressBarSize.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/bars/ResistancesBar.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::ColorShader;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::MultiColoredBar;
using Vexlings::Game::Battlefield::GUI::ProgressBarMeaning;
using Vexlings::Game::Battlefield::GUI::ProgressBarSize;
using Vexlings::Game::Battlefield::GUI::ResistancesBar;

class MultiColoredBarTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The bar template: a dark track holding a filled mask with its fill image.
    template <class Bar>
    vx::ObjectRef<Bar> MakeBar(ProgressBarSize size, Engine::Vector2 extent = {300, 30}) {
        auto track = Panel("Bar", nullptr, extent);
        track->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
        // The track is inactive while it is put together, so the bar component wakes with its size
        // set and the mask and fill already in place.
        track->gameObject()->SetActive(false);
        auto maskRect = Element("Mask", track->gameObjectPtr(), extent);
        // Anchors at the corners with no size delta stretch the child over its parent, so mask and
        // fill follow the size of the track.
        maskRect->SetAnchorMin({0, 0});
        maskRect->SetAnchorMax({1, 1});
        maskRect->SetSizeDelta({0, 0});
        auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
        mask->SetType(Engine::Image::Type::Filled);
        mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        mask->SetFillAmount(1.0f);
        maskRect->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
        auto fillRect = Element("Fill", maskRect->gameObjectPtr(), extent);
        fillRect->SetAnchorMin({0, 0});
        fillRect->SetAnchorMax({1, 1});
        fillRect->SetSizeDelta({0, 0});
        fillRect->gameObject()->AddComponent<Engine::Image>();
        auto bar = track->gameObject()->AddComponent<Bar>();
        bar->_size = size;
        track->gameObject()->SetActive(true);
        return bar;
    }
    static std::vector<float> Amounts(const MultiColoredBar& bar) {
        std::vector<float> amounts;
        for (const auto& part : bar.Parts()) amounts.push_back(part.Amount);
        return amounts;
    }
    // These are running totals from the left, unlike Amounts, which holds each segment's own
    // width.
    static std::vector<float> Fills(const MultiColoredBar& bar) {
        std::vector<float> fills;
        for (const auto& part : bar.Parts()) fills.push_back(part.Mask->fillAmount());
        return fills;
    }
    // ASSERT_EQ needs a void function and leaves only this helper, so on a size mismatch no
    // element is indexed, while the calling test goes on.
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "segment " << i;
    }
    static Engine::Color MeaningColor(ProgressBarMeaning meaning) {
        return ResourceManager::Singleton()->ProgressBarResources->BackgroundBarColors.at(meaning);
    }
};

TEST_F(MultiColoredBarTest, ResistancesOwnAThirdEachStackedFromTheLeftAndAnimateThere) {
    auto bar = MakeBar<ResistancesBar>(ProgressBarSize::Powerbar);
    bar->_useEmptyBars = true;
    bar->SetResistances(0.5f, 1.0f, 0.0f, false);
    // Each resistance has a third, split into a filled and an empty part: fire 0.5 gives 1/6 and
    // 1/6, electric 1 gives 1/3 and 0, explosion 0 gives 0 and 1/3.
    ExpectNear(Amounts(*bar), {1 / 6.0f, 1 / 6.0f, 1 / 3.0f, 0, 0, 1 / 3.0f});
    std::vector<ProgressBarMeaning> meanings;
    for (const auto& part : bar->Parts()) meanings.push_back(part.Meaning);
    EXPECT_EQ(meanings, (std::vector<ProgressBarMeaning>{ProgressBarMeaning::Fire, ProgressBarMeaning::EmptyFire,
                                                         ProgressBarMeaning::Electric, ProgressBarMeaning::EmptyElectric,
                                                         ProgressBarMeaning::Explosion, ProgressBarMeaning::EmptyExplosion}));
    EXPECT_EQ(bar->Parts()[0].Mask->gameObject()->name(), "Fire Bar");
    EXPECT_EQ(bar->Parts()[5].Mask->gameObject()->name(), "EmptyExplosion Bar");
    EXPECT_EQ(bar->Parts()[5].Mask->gameObject()->GetSiblingIndex(), 0) << "later segments are drawn behind";
    // Game time stands still here, so the fills can arrive only if they run on unscaled time.
    Engine::Time::SetTimeScale(0);
    RunSeconds(0.6);
    Engine::Time::SetTimeScale(1);
    // Each entry adds the segment's amount to the total before it: 1/6, then 1/6 + 1/6 = 1/3, then
    // 1/3 + 1/3 = 2/3, unchanged by the two segments without width, and 1 at the end.
    ExpectNear(Fills(*bar), {1 / 6.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f, 2 / 3.0f, 1.0f});

    // Each segment takes its meaning's colour through the shared HSV materials.
    const auto& bases = ResourceManager::Singleton()->UiColorShaderMaterials;
    EXPECT_EQ(bar->Parts()[2].Fill->material().get(),
              GuiExtensions::GetMaterial(MeaningColor(ProgressBarMeaning::Electric), ColorShader::Hsv, true, bases).get());
    EXPECT_EQ(bar->Parts()[2].Fill->sprite().get(),
              ResourceManager::Singleton()->ProgressBarResources->FilledBarSpritesHsv.at(ProgressBarSize::Powerbar).get());

    // Setting a meaning again changes its amount only and re-stacks the others behind it.
    bar->SetValue(0.1f, ProgressBarMeaning::Fire, true);
    EXPECT_EQ(bar->Parts().size(), 6u);
    RunSeconds(0.6);
    // SetValue takes a share of the whole bar, not of a third: fire now has 0.1 instead of 1/6, so
    // the later totals shrink by the same difference and the bar ends at 0.1 + 5/6, short of full.
    ExpectNear(Fills(*bar), {0.1f, 0.1f + 1 / 6.0f, 0.1f + 0.5f, 0.1f + 0.5f, 0.1f + 0.5f, 0.1f + 5 / 6.0f});
}

TEST_F(MultiColoredBarTest, SegmentsRunBetweenTheMarginsAndNeedTheirArt) {
    auto bar = MakeBar<MultiColoredBar>(ProgressBarSize::Large, {200, 30});
    EXPECT_NEAR(bar->GetFillAmount(0), 0.045f, 1e-6f);
    bar->SetValue(0.5f, ProgressBarMeaning::Health, true);
    // Large keeps 0.045 free at each end of a bar 200 wide, which leaves 0.91 for segments, so a
    // value of 0.5 takes 0.5 * 0.91 = 0.455. The mask then fills to 0.045 + 0.455 = 0.5.
    EXPECT_NEAR(bar->Parts()[0].Amount, 0.455f, 1e-6f);
    RunSeconds(0.6);
    EXPECT_NEAR(bar->Parts()[0].Mask->fillAmount(), 0.5f, 1e-6f);

    EXPECT_THROW(MultiColoredBar::Part({}, bar->Parts()[0].Fill, ProgressBarMeaning::Fire, bar.get()), vx::ArgumentNullException);
    EXPECT_THROW(MultiColoredBar::Part(bar->Parts()[0].Mask, {}, ProgressBarMeaning::Fire, bar.get()), vx::ArgumentNullException);
    EXPECT_THROW(MultiColoredBar::Part(bar->Parts()[0].Mask, bar->Parts()[0].Fill, ProgressBarMeaning::Fire, nullptr),
                 vx::ArgumentNullException);
    EXPECT_THROW(bar->SetValue(0.2f, ProgressBarMeaning::None, true), vx::KeyNotFoundException)
        << "a meaning without a colour in the bar art";
}

TEST_F(MultiColoredBarTest, APictureOfAResistancesBarShowsEachThirdInItsColours) {
    Engine::Renderer::Attach();
    auto bar = MakeBar<ResistancesBar>(ProgressBarSize::Powerbar, {600, 30});
    bar->_useEmptyBars = true;
    // Without an update time the fills need no animation, so two frames are enough before the
    // picture is taken.
    bar->BarUpdateTime = 0.0f;
    bar->SetResistances(0.5f, 1.0f, 0.0f, false);
    game->RunFrames(2);
    Engine::Renderer::RenderNow();
    auto screen = Engine::Renderer::screenTexture();
    auto rect = Engine::UiAutomation::ScreenRect(*bar->gameObjectPtr());
    ASSERT_TRUE(rect.has_value());
    const int y = static_cast<int>(rect->center().y);
    struct Sample {
        float at;
        ProgressBarMeaning meaning;
    };
    // Fire reaches to 1/6, its empty part to 1/3, electric to 2/3, and the empty explosion part
    // covers the rest. The samples keep clear of these borders, and the two segments without width
    // must not show at 0.75.
    for (const Sample& sample : {Sample{0.08f, ProgressBarMeaning::Fire}, Sample{0.25f, ProgressBarMeaning::EmptyFire},
                                 Sample{0.5f, ProgressBarMeaning::Electric}, Sample{0.75f, ProgressBarMeaning::EmptyExplosion},
                                 Sample{0.95f, ProgressBarMeaning::EmptyExplosion}}) {
        const auto c = screen->GetPixel32(static_cast<int>(rect->xMin() + sample.at * rect->width), y);
        const Engine::Color32 e(MeaningColor(sample.meaning));
        EXPECT_TRUE(std::abs(c.r - e.r) <= 3 && std::abs(c.g - e.g) <= 3 && std::abs(c.b - e.b) <= 3)
            << sample.at << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " for " << vx::Format("{0}", sample.meaning);
    }
}

} // namespace
