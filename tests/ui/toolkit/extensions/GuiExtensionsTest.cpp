/*
 * Checks the general scene helpers: switching objects on and off, clearing containers, moving
 * anchors, fitting to the screen and enabling buttons. Each test builds a small tree with the
 * scene fixture, calls the helpers and reads the objects' state back. They differ in how they take
 * missing input: some answer false, others throw, and callers depend on which. Screen resolution
 * and the cached canvas scale are state shared between steps, so the order inside the screen test
 * matters.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::GuiExtensions;

using GuiExtensionsTest = Vexlings::Testing::ToolkitTestScene;

TEST_F(GuiExtensionsTest, ActivationAnswersForMissingObjectsWithoutTouchingThem) {
    auto parent = Element("Parent");
    auto child = Element("Child", parent->gameObjectPtr());
    // The result is the state the object ends in, not a sign of success: switching off a living
    // object returns false, just like a missing one.
    EXPECT_TRUE(GuiExtensions::ActivateGameObject(child.get(), true));
    EXPECT_FALSE(GuiExtensions::ActivateGameObject(child.get(), false));
    EXPECT_FALSE(child->gameObject()->activeSelf());
    child->gameObject()->SetActive(true);
    // With the parent off, the child is still active by its own flag but not in the hierarchy,
    // which is the one case where the two modes disagree.
    parent->gameObject()->SetActive(false);
    EXPECT_TRUE(GuiExtensions::IsGameObjectActive(child.get(), GuiExtensions::GameObjectActiveMode::Self));
    EXPECT_FALSE(GuiExtensions::IsGameObjectActive(child.get(), GuiExtensions::GameObjectActiveMode::InHierarchy));
    EXPECT_THROW(GuiExtensions::IsGameObjectActive(child.get(), static_cast<GuiExtensions::GameObjectActiveMode>(7)),
                 vx::NotSupportedException);

    // The raw pointer stays non-null after this, so the helpers must ask whether the component is
    // alive; a plain null check would let it through.
    Engine::Destroy(child->gameObject());
    EXPECT_FALSE(GuiExtensions::ActivateGameObject(child.get(), true)) << "a destroyed component is missing";
    EXPECT_FALSE(GuiExtensions::IsGameObjectActive(child.get()));
    EXPECT_FALSE(GuiExtensions::ActivateGameObject(static_cast<Engine::SceneObject*>(nullptr), true));
}

// Names are matched by containment: "Header" also keeps "HeaderBig" and "MyHeader", while both
// rows and the footer go. The empty string in the list must be ignored, because it is contained in
// each name and would keep all six children.
TEST_F(GuiExtensionsTest, ClearingAContainerKeepsTheNamedChildrenAndCountsAtOnce) {
    auto list = Element("List");
    for (const char* name : {"Header", "Row", "HeaderBig", "Row", "MyHeader", "Footer"}) Element(name, list->gameObjectPtr());
    GuiExtensions::RemoveAllChildren(list->gameObjectPtr(), {"Header", ""});
    // No frame runs between the removal and this count, so children still waiting for their
    // destruction must already be detached from the list.
    ASSERT_EQ(list->gameObject()->childCount(), 3) << "already in this frame";
    std::vector<std::string> kept;
    for (const auto& c : list->gameObject()->children()) kept.push_back(c->name());
    EXPECT_EQ(kept, (std::vector<std::string>{"Header", "HeaderBig", "MyHeader"}));
    GuiExtensions::RemoveAllChildren(list.get());
    EXPECT_EQ(list->gameObject()->childCount(), 0) << "no exceptions keep nothing";
}

// The panel's centre lies at (200 + 50, 100 + 25) = (250, 125) in its 400 x 200 parent. It spans
// 200 to 300 across and 100 to 150 up, so the anchors become 200 / 400 = 0.5 and 300 / 400 = 0.75,
// and the same in height.
TEST_F(GuiExtensionsTest, AnchorsMoveOntoTheCornersOrTheCentreKeepingTheArea) {
    auto parent = Element("Parent", nullptr, {400, 200});
    auto panel = Element("Panel", parent->gameObjectPtr(), {100, 50}, {50, 25});
    auto before = panel->GetWorldCorners();
    GuiExtensions::SetAnchorsToCorners(panel.get());
    auto after = panel->GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_TRUE(GuiExtensions::IsAnchoredOnCorners(*panel));
    EXPECT_EQ(panel->anchorMin(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(panel->anchorMax(), Engine::Vector2(0.75f, 0.75f));

    // Here the anchors leave the corners again, so the helper must write the 100 x 50 size back
    // for the panel to keep its area.
    GuiExtensions::SetAnchorsToCenter(panel.get());
    EXPECT_EQ(panel->rect().size(), Engine::Vector2(100, 50));

    // Anchors are fractions of the parent's size, and a width of 0 has none. The helper must log
    // this and leave the element where it was; a null element throws instead.
    auto flat = Element("Flat", nullptr, {0, 100});
    auto inside = Element("Inside", flat->gameObjectPtr(), {10, 10}, {3, 3});
    GuiExtensions::SetAnchorsToCorners(inside.get());
    EXPECT_TRUE(game->Log().Contains("Unable to set Anchors to Corners for Inside, since one of it's dimensions is 0"));
    EXPECT_EQ(inside->anchoredPosition(), Engine::Vector2(3, 3));
    EXPECT_THROW(GuiExtensions::SetAnchorsToCorners(nullptr), vx::ArgumentNullException);
}

TEST_F(GuiExtensionsTest, ScreenRatiosMarginsAndTheScaledRect) {
    // 16:9 is the reference ratio, where nothing is stretched. At 1800 x 900 the ratio is 2, and 2
    // / (16 / 9) = 1.125; the flag true divides by that factor instead of multiplying.
    Engine::Screen::SetResolution(1600, 900, false);
    EXPECT_FLOAT_EQ(GuiExtensions::StretchAccordingToScreenRatio(1), 1);
    Engine::Screen::SetResolution(1800, 900, false);
    EXPECT_FLOAT_EQ(GuiExtensions::StretchAccordingToScreenRatio(1), 1.125f);
    EXPECT_FLOAT_EQ(GuiExtensions::StretchAccordingToScreenRatio(1.125f, true), 1);

    auto label = Element("Label")->gameObject()->AddComponent<Engine::RichText>();
    GuiExtensions::SetMargin(label.get(), 12, GuiExtensions::TmpMargin::Up);
    // Setting one side must leave the others alone, so the 12 from the call before is still there.
    GuiExtensions::SetMargin(label.get(), 5, GuiExtensions::TmpMargin::Left);
    EXPECT_EQ(label->margin(), Engine::Vector4(5, 12, 0, 0));
    // Flipping mirrors the text through a negative x scale and swaps the left and right margins,
    // so the 5 moves from the first to the third place.
    GuiExtensions::FlipTextOrientation(label.get());
    EXPECT_EQ(label->margin(), Engine::Vector4(0, 12, 5, 0));
    EXPECT_FLOAT_EQ(label->transform().localScale().x, -1);
    GuiExtensions::EnsureNoFlip(label.get());
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);

    // A scaler matching the height (0.5 counts as height): 1080 reference on a 900-high screen.
    auto scaled = Element("Scaled")->gameObject();
    auto scaler = SceneCanvas()->AddComponent<Engine::CanvasScaler>();
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The screen is still 1800 x 900 from above. The scale is 900 / 1080 = 1 / 1.2, so the width
    // of 200 becomes about 166.7.
    Engine::Rect r = GuiExtensions::GetScreenScaledRect(scaled->GetComponent<Engine::RectTransform>().get(), true);
    EXPECT_FLOAT_EQ(r.width, 200.0f / 1.2f);
    // Computed once in a scene: a changed scaler is seen only when forced.
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(GuiExtensions::GetScreenScaledRect(scaled->GetComponent<Engine::RectTransform>().get()).width, 200.0f / 1.2f);
    // Now the width is matched: 1800 / 1920 = 0.9375, and 200 x 0.9375 = 187.5. The unforced call
    // before it still gave the old 166.7.
    EXPECT_FLOAT_EQ(GuiExtensions::GetScreenScaledRect(scaled->GetComponent<Engine::RectTransform>().get(), true).width,
                    200.0f / (1920.0f / 1800.0f));
    EXPECT_THROW(GuiExtensions::GetScreenScaledRect(nullptr), vx::ArgumentException);
}

TEST_F(GuiExtensionsTest, EnablingAButtonSetsItsTextFirstAndNeedsAPlainTextForIt) {
    auto button = Panel("Button")->gameObject()->AddComponent<Engine::Button>();
    // The button has no text below it yet. The text must be set before the flag, so that a failed
    // call leaves the button as it was and not half changed.
    EXPECT_THROW(GuiExtensions::Enable(button.get(), false, std::string("Go")), Engine::MissingComponentException);
    EXPECT_TRUE(button->interactable()) << "the flag is not set after the failure";
    auto label = Element("Label", button->gameObjectPtr())->gameObject();
    // The label is switched off to show that the search for the text includes inactive children.
    label->SetActive(false);
    auto text = label->AddComponent<Engine::Text>();
    GuiExtensions::Enable(button.get(), false, std::string("Go"));
    EXPECT_EQ(text->text(), "Go");
    EXPECT_FALSE(button->interactable());
    EXPECT_THROW(GuiExtensions::Enable(nullptr, true), vx::ArgumentNullException);
}

} // namespace
