/*
 * Checks that a component shows or hides its listed objects by the screen's aspect ratio, and
 * looks at the ratio again only when its own rectangle changes. Each step therefore sets the
 * resolution, resizes the area to match and runs a frame before reading the result.
 */
#include "ui/toolkit/visuals/AspectRatioBasedHide.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::Controls::AspectRatioBasedHide;

class AspectRatioBasedHideTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(AspectRatioBasedHideTest, ObjectsShowOnWideScreensAndHideOnNarrowOnesWhenTheRectangleChanges) {
    // A screen-sized area, resized with the screen as a full-screen panel's layout does.
    auto area = Element("Area", nullptr, {960, 540});
    auto extra = Panel("Extra", nullptr, {50, 50});
    area->gameObject()->SetActive(false);
    auto hide = area->gameObject()->AddComponent<AspectRatioBasedHide>();
    hide->_objectsToHide = {extra->gameObject()};
    area->gameObject()->SetActive(true);
    EXPECT_TRUE(extra->gameObject()->activeSelf()) << "16:9 is 1.7778, above the default threshold";
    struct Case {
        int width, height;
        bool shown;
    };
    // The ratios are 1.3333, 1.7778, 1.3333 and 2.1667. Hidden and shown alternate, so each step
    // has to flip the state left by the one before.
    for (const Case& c : {Case{800, 600, false}, Case{1280, 720, true}, Case{1024, 768, false}, Case{2340, 1080, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetResolution(c.width, c.height, false);
        area->SetSizeDelta({static_cast<float>(c.width), static_cast<float>(c.height)});
        game->RunFrame();
        EXPECT_EQ(extra->gameObject()->activeSelf(), c.shown);
    }
    // The object is showing after 2340x1080, and 800x600 would hide it, but the area keeps its
    // size.
    Engine::Screen::SetResolution(800, 600, false);
    game->RunFrames(2);
    EXPECT_TRUE(extra->gameObject()->activeSelf()) << "only a change of the rectangle is looked at";
}

} // namespace
