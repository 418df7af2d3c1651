/*
 * Builds a link by hand, with two circles joined by a filled line, and drives it through
 * Initialize, Show and Hide against two items in separate containers. SetUp lays out the geometry
 * that the expected length, angle and insets are worked out from. Initialize places the link and
 * leaves it collapsed, Show grows its parts over time and moves the items into the circles, and
 * Hide undoes both. Time advances only through the frames the tests run, so each check depends on
 * how many seconds were run before it.
 */
#include "ui/toolkit/controls/UiLink.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Engine::RectTransform;
using Engine::Vector2;

// A link on the canvas between a fortress card and a weapon card, each in a container of its own.
class UiLinkTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        auto root = Element("Link", nullptr, {10, 10});
        // The link's object is inactive while its fields are filled in, so the component does not
        // wake with empty references. Initialize is what switches the object on.
        root->gameObject()->SetActive(false);
        uiLink = root->gameObject()->AddComponent<GUI::UiLink>();
        uiLink->startCircle = Panel("StartCircle", root->gameObjectPtr(), {10, 10});
        // Both anchors sit on the middle of the left edge, and the end circle's on the middle of
        // the right edge. The circles therefore stay at the two ends when Initialize changes the
        // link's width.
        uiLink->startCircle->GetComponent<RectTransform>()->SetAnchorMin({0.0f, 0.5f});
        uiLink->startCircle->GetComponent<RectTransform>()->SetAnchorMax({0.0f, 0.5f});
        uiLink->endCircle = Panel("EndCircle", root->gameObjectPtr(), {10, 10});
        uiLink->endCircle->GetComponent<RectTransform>()->SetAnchorMin({1.0f, 0.5f});
        uiLink->endCircle->GetComponent<RectTransform>()->SetAnchorMax({1.0f, 0.5f});
        uiLink->link = Panel("Line", root->gameObjectPtr(), {0, 10});
        uiLink->link->SetType(Engine::Image::Type::Filled);
        auto line = uiLink->link->GetComponent<RectTransform>();
        // Stretched from the left edge to the right, the line has horizontal offsets that are
        // insets from the link's ends, while sizeDelta's y is still its own height.
        line->SetAnchorMin({0.0f, 0.5f});
        line->SetAnchorMax({1.0f, 0.5f});
        auto pattern = Panel("Pattern", uiLink->link->gameObjectPtr(), {10, 10});
        // The 24 high sprite accounts for the line height of 24 expected after Initialize; the
        // line and the pattern panel are both created 10 high.
        pattern->SetSprite(Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(16, 24), Engine::Rect(0, 0, 16, 24)));
        // The items sit at the centres of their boxes, so the link has to run from (-250, 0) to
        // (250, 100): 500 across and 100 up.
        fortressBox = Element("Fortresses", nullptr, {300, 300}, {-250, 0});
        weaponBox = Element("Weapons", nullptr, {300, 300}, {250, 100});
        fortress = Element("Fortress", fortressBox->gameObjectPtr(), {100, 100});
        weapon = Element("Weapon", weaponBox->gameObjectPtr(), {100, 100});
        // A scale other than 1 shows whether Hide restores the item's own scale or merely resets
        // it.
        weapon->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
        // One frame runs before any test reads positions, so the new hierarchy has been through an
        // update.
        game->RunFrame();
    }
    Engine::Vector3 WorldOf(const vx::ObjectRef<RectTransform>& rect) const { return rect->transform().position(); }
    float Scale(const vx::ObjectRef<Engine::Image>& circle) const { return circle->transform().localScale().x; }

    vx::ObjectRef<GUI::UiLink> uiLink;
    vx::ObjectRef<RectTransform> fortressBox, weaponBox, fortress, weapon;
};

// The link lies between the two items, its circles sized by their radii; shown, it grows circle,
// line and circle in turn and takes the items into its circles where they stood; hidden, it gives
// them back with their scales.
TEST_F(UiLinkTest, LinksTwoItemsAndPullsThemIntoItsCircles) {
    // The empty reference is the start item here; the call must throw and leave the link usable
    // for the proper Initialize that follows.
    EXPECT_THROW(uiLink->Initialize({}, weapon), vx::ArgumentNullException);
    uiLink->Initialize(fortress, weapon, 40.0f, 30.0f);
    auto self = uiLink->GetComponent<RectTransform>();
    EXPECT_TRUE(uiLink->gameObject()->activeSelf());
    // The length is the square root of 500² + 100², about 509.9. The midpoint of the two centres
    // is (0, 50), and the tilt is atan2(100, 500), about 11.31 degrees; 57.29578 turns radians
    // into degrees.
    EXPECT_NEAR(self->sizeDelta().x, std::sqrt(500.0f * 500.0f + 100.0f * 100.0f), 0.01f);
    EXPECT_NEAR(self->anchoredPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(self->anchoredPosition().y, 50.0f, 0.01f);
    EXPECT_NEAR(self->transform().localEulerAngles().z, std::atan2(100.0f, 500.0f) * 57.29578f, 0.01f);
    // Radii of 40 and 30 become diameters of 80 and 60.
    EXPECT_EQ(uiLink->startCircle->GetComponent<RectTransform>()->sizeDelta(), Vector2(80, 80));
    EXPECT_EQ(uiLink->endCircle->GetComponent<RectTransform>()->sizeDelta(), Vector2(60, 60));
    auto line = uiLink->link->GetComponent<RectTransform>();
    // The line begins nine tenths of a radius in from each end, 0.9 × 40 = 36 and 0.9 × 30 = 27,
    // so it reaches slightly under the edge of each circle and no gap opens. The right inset is
    // negative because offsetMax is measured from the right anchor.
    EXPECT_NEAR(line->offsetMin().x, 36.0f, 0.01f);
    EXPECT_NEAR(line->offsetMax().x, -27.0f, 0.01f);
    EXPECT_NEAR(line->sizeDelta().y, 24.0f, 0.01f);
    EXPECT_EQ(Scale(uiLink->startCircle), 0.0f);
    EXPECT_EQ(uiLink->link->fillAmount(), 0.0f);

    // World positions are taken before Show, because afterwards the items have new parents and
    // only a world position can prove that they did not move on screen.
    const auto fortressAt = WorldOf(fortress), weaponAt = WorldOf(weapon);
    uiLink->Show();
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Scale(uiLink->startCircle), 1.0f);
    EXPECT_FLOAT_EQ(Scale(uiLink->endCircle), 1.0f);
    EXPECT_FLOAT_EQ(uiLink->link->fillAmount(), 1.0f);
    EXPECT_EQ(fortress->gameObject()->parentPtr(), uiLink->startCircle->gameObjectPtr());
    EXPECT_EQ(weapon->gameObject()->parentPtr(), uiLink->endCircle->gameObjectPtr());
    EXPECT_NEAR((WorldOf(fortress) - fortressAt).magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR((WorldOf(weapon) - weaponAt).magnitude(), 0.0f, 0.01f);

    uiLink->Hide();
    RunSeconds(0.5);
    EXPECT_FALSE(uiLink->Visible());
    EXPECT_FLOAT_EQ(Scale(uiLink->startCircle), 0.0f);
    EXPECT_FLOAT_EQ(Scale(uiLink->endCircle), 0.0f);
    EXPECT_FLOAT_EQ(uiLink->link->fillAmount(), 0.0f);
    EXPECT_EQ(fortress->gameObject()->parentPtr(), fortressBox->gameObjectPtr());
    // Each item must return to its own former container, which is why the two do not share one.
    EXPECT_EQ(weapon->gameObject()->parentPtr(), weaponBox->gameObjectPtr());
    EXPECT_FLOAT_EQ(weapon->transform().localScale().x, 0.8f);
}

// Hidden during the wait before its end circle, the link never grows that circle and leaves both
// items in their containers.
TEST_F(UiLinkTest, HidingBeforeTheEndCircleStopsIt) {
    uiLink->Initialize(fortress, weapon);
    uiLink->Show();
    // At 0.3 seconds the start circle has already taken the fortress but the end circle has not
    // begun to grow. A change to the timings of Show has to keep this moment between the two
    // steps, or the test no longer covers the wait.
    RunSeconds(0.3);
    EXPECT_EQ(fortress->gameObject()->parentPtr(), uiLink->startCircle->gameObjectPtr());
    EXPECT_EQ(Scale(uiLink->endCircle), 0.0f);
    uiLink->Hide();
    // One second is as long as the whole of Show gets in the test above, so an end circle step
    // still pending after Hide would have run by now and shown up in the scale.
    RunSeconds(1.0);
    EXPECT_EQ(Scale(uiLink->endCircle), 0.0f);
    EXPECT_EQ(fortress->gameObject()->parentPtr(), fortressBox->gameObjectPtr());
    EXPECT_EQ(weapon->gameObject()->parentPtr(), weaponBox->gameObjectPtr());
}

} // namespace
