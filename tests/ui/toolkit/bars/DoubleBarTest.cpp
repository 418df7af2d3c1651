/*
 * Checks two kinds of bar by setting values, running frames and reading the fill amounts of their
 * masks. The two-sided bar splits one track between two masks around a gap, while the icon bar
 * animates on unscaled time and tints a material of its own. Images are built in code and written
 * straight into the bars' fields, so those fields must be set before a bar first uses them.
 */
#include "ui/toolkit/bars/DoubleBar.h"

#include "ui/toolkit/bars/BarWithIcon.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::BarWithIcon;
using Vexlings::Game::Battlefield::GUI::DoubleBar;

class DoubleBarTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The mask is a horizontally Filled image, so its fill amount is the share of the width that
    // shows, and the tests read the bars through it.
    vx::ObjectRef<Engine::Image> Mask(const std::string& name, Engine::SceneObject* parent) {
        auto mask = Panel(name, parent, {300, 30});
        mask->SetType(Engine::Image::Type::Filled);
        mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        return mask;
    }

    vx::ObjectRef<Engine::UiMaterial> shared = Engine::UiMaterial::Create("Shared fill");
};

TEST_F(DoubleBarTest, TwoSidesShareTheTrackWithAGapUnlessOneSideIsPracticallyEmpty) {
    auto track = Element("Balance", nullptr, {300, 30});
    auto bar = track->gameObject()->AddComponent<DoubleBar>();
    bar->_leftProgressMask = Mask("Left", track->gameObjectPtr());
    bar->_rightProgressMask = Mask("Right", track->gameObjectPtr());
    bar->_leftFilledBar = Panel("LeftFill", bar->_leftProgressMask->gameObjectPtr());
    bar->_rightFilledBar = Panel("RightFill", bar->_rightProgressMask->gameObjectPtr());
    bar->TimeToAdapt = 0.2f;
    bar->GapWidth = 0.1f;
    struct Case {
        float value, left, right;
    };
    // Away from the ends the gap comes off both sides in proportion: with GapWidth 0.1, a value of
    // 0.02 gives 0.02 * 0.9 = 0.018 on the left and 0.98 * 0.9 = 0.882 on the right. At 0.99 the
    // right side would hold only 0.01, which counts as empty, so the gap is dropped and the fills
    // add up to 1.
    for (const Case& c : {Case{0.5f, 0.45f, 0.45f}, Case{0.99f, 0.99f, 0.01f}, Case{0.02f, 0.018f, 0.882f},
                          Case{0.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.value);
        bar->SetFillAmount(c.value);
        RunSeconds(0.3);
        EXPECT_NEAR(bar->_leftProgressMask->fillAmount(), c.left, 1e-5f);
        EXPECT_NEAR(bar->_rightProgressMask->fillAmount(), c.right, 1e-5f);
    }
    bar->SetLeftBarColor(Engine::Color(1, 0, 0, 1));
    bar->SetRightBarColor(Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(bar->LeftBarColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(bar->_rightFilledBar->color(), Engine::Color(0, 0, 1, 1));
}

TEST_F(DoubleBarTest, ABarWithAnIconFillsOnTheRealClockAndShiftsItsOwnMaterial) {
    // The root stays inactive until the fields are set, because waking applies the stored fill and
    // hue.
    auto makeBar = [this](const std::string& name, float fill, float time) {
        auto root = Element(name, nullptr, {300, 30});
        root->gameObject()->SetActive(false);
        auto bar = root->gameObject()->AddComponent<BarWithIcon>();
        bar->_progressMask = Mask("Mask", root->gameObjectPtr());
        Panel("FilledBar", bar->_progressMask->gameObjectPtr())->SetMaterial(shared);
        bar->_iconImage = Panel("Icon", root->gameObjectPtr(), {30, 30});
        bar->_fillAmount = fill;
        bar->_hue = 90.0f;
        bar->BarUpdateTime = time;
        root->gameObject()->SetActive(true);
        return bar;
    };
    auto first = makeBar("First", 0.25f, 0.5f);
    auto second = makeBar("Second", 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(first->_progressMask->fillAmount(), 0.25f) << "the stored fill applies when the bar wakes";
    auto firstMaterial = first->_progressMask->gameObject()->FindChild("FilledBar")->GetComponent<Engine::Image>()->material();
    auto secondMaterial = second->_progressMask->gameObject()->FindChild("FilledBar")->GetComponent<Engine::Image>()->material();
    ASSERT_TRUE(firstMaterial.alive());
    // Both bars were given the same material, yet each must hold its own instance; otherwise a new
    // saturation on one would recolour the other.
    EXPECT_NE(firstMaterial.get(), shared.get());
    EXPECT_NE(firstMaterial.get(), secondMaterial.get());
    EXPECT_FLOAT_EQ(firstMaterial->hsv.hueShift, 90.0f);
    first->SetSaturation(0.5f);
    first->SetLightness(1.2f);
    EXPECT_FLOAT_EQ(firstMaterial->hsv.saturation, 0.5f);
    EXPECT_FLOAT_EQ(firstMaterial->hsv.value, 1.2f);
    EXPECT_FLOAT_EQ(secondMaterial->hsv.saturation, 1.0f);
    EXPECT_FLOAT_EQ(shared->hsv.hueShift, 0.0f);

    Engine::Time::SetTimeScale(0);
    first->SetFillAmount(1.0f);
    RunSeconds(0.25);
    const float halfway = first->_progressMask->fillAmount();
    EXPECT_GT(halfway, 0.25f);
    EXPECT_LT(halfway, 1.0f);
    // The new target lies below the point reached so far (a steady run would stand at 0.25 + 0.5 *
    // 0.75 = 0.625), so a falling fill shows that the run towards 1 no longer writes to the mask.
    first->SetFillAmount(0.5f);
    RunSeconds(0.1);
    EXPECT_LT(first->_progressMask->fillAmount(), halfway) << "the older fill was cancelled";
    RunSeconds(0.5);
    Engine::Time::SetTimeScale(1);
    EXPECT_NEAR(first->_progressMask->fillAmount(), 0.5f, 1e-5f);
    second->SetFillAmount(0.7f);
    EXPECT_FLOAT_EQ(second->_progressMask->fillAmount(), 0.7f) << "without an update time the fill jumps";

    auto icon = Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    first->SetIcon(icon);
    EXPECT_EQ(first->Icon().get(), icon.get());

    auto broken = Element("Broken", nullptr, {300, 30});
    // Kept inactive so that Awake does not run by itself and its exception comes from the direct
    // call below.
    broken->gameObject()->SetActive(false);
    auto bad = broken->gameObject()->AddComponent<BarWithIcon>();
    bad->_progressMask = Mask("Mask", broken->gameObjectPtr());
    EXPECT_THROW(bad->Awake(), vx::InvalidOperationException) << "a bar without its fill image";
}

} // namespace
