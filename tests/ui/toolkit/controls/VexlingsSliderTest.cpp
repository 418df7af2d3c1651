/*
 * Builds a slider from a background, a fill and a handle, then moves its value to zero and back to
 * check the handle's material and the background's opacity. Both looks are read after 0.3 seconds,
 * which leaves the fade time to finish.
 */
#include "ui/toolkit/controls/VexlingsSlider.h"

#include "assets/ResourceManager.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::AssetsDatabase::ResourceManager;

class VexlingsSliderTest : public Vexlings::Testing::ToolkitTestScene {};

// A volume slider at zero shows a grey handle and a faint background; pressing it back up gives
// them their colours again.
TEST_F(VexlingsSliderTest, AtZeroTheHandleGreysAndTheBackgroundFades) {
    auto root = Element("Volume", nullptr, {400, 40});
    // Inactive until the fill and handle are set, so the slider wakes with its parts in place.
    root->gameObject()->SetActive(false);
    auto background = Panel("Background", root->gameObjectPtr(), {400, 40});
    auto fill = Element("Fill", root->gameObjectPtr(), {400, 40});
    auto handle = Panel("Handle", root->gameObjectPtr(), {40, 40});
    auto slider = root->gameObject()->AddComponent<GUI::VexlingsSlider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle->GetComponent<Engine::RectTransform>());
    root->gameObject()->SetActive(true);
    game->RunFrame();
    // Neither image is assigned here; the slider has to find both by itself once active.
    EXPECT_EQ(slider->HandleImage, handle);
    EXPECT_EQ(slider->BackgroundImage, background);
    const auto grey = ResourceManager::Singleton()->UiGrayscaleMaterial;

    slider->SetValue(0.0f);
    RunSeconds(0.3);
    EXPECT_EQ(handle->material(), grey);
    EXPECT_NEAR(background->color().a, 0.2f, 1e-4);

    // The click lands near the middle of the 400 wide slider, hence a value of about 0.5. The
    // tolerance of 0.05 stands for 20 units if the whole width is the range.
    ui->Click(*root->gameObject());
    EXPECT_NEAR(slider->value(), 0.5f, 0.05f);
    RunSeconds(0.3);
    // No material of its own means that the handle is drawn with the default one, in colour.
    EXPECT_FALSE(handle->material().alive());
    EXPECT_NEAR(background->color().a, 1.0f, 1e-4);
}

} // namespace
