/*
 * Drives toggles, a slider, text fields and a scroll view with simulated pointer and key input,
 * then checks the state and the notifications that come out. The tests place controls on the
 * fixture's canvas, run frames so they settle, queue input and flush it before reading a result.
 * Listeners append to vectors or bump counters, so the order and the absence of events can be
 * checked as well as final values. The scroll tests share a prepared list whose height comes from
 * layout, which is why its SetUp runs frames before anything is measured.
 */
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

#include "engine/core/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class ControlsTest : public UiTest::UiTestScene {
protected:
    // The InputField lives on the background panel, and its text is a child that takes no
    // raycasts, so a press over the letters still lands on the object that carries the field.
    vx::ObjectRef<InputField> Field(const std::string& name, Vector2 position = {}) {
        auto background = Panel(name, nullptr, {240, 40}, position);
        auto field = background->gameObject()->AddComponent<InputField>();
        auto textRect = Element("Text", background->gameObjectPtr(), {220, 30});
        auto text = textRect->gameObject()->AddComponent<RichText>();
        text->SetFontSize(20);
        text->SetRaycastTarget(false);
        field->SetTextComponent(text);
        return field;
    }
    // Flushes what it queues, so a test can read the field on the next line. One call may carry
    // many characters.
    void Type(std::string_view text) {
        UiAutomation::QueueText(text);
        Flush();
    }
    // One press and one flush per call, so pressing Backspace eight times in a loop removes eight
    // characters.
    void Press(KeyCode key) {
        UiAutomation::QueueKeyPress(key);
        Flush();
    }
};

TEST_F(ControlsTest, TogglesOfAGroupExcludeEachOtherAndTheLastOneStaysOn) {
    auto groupObject = Element("Group", nullptr, {10, 10});
    auto group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    std::vector<vx::ObjectRef<Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto toggle = Panel("Toggle", nullptr, {60, 40}, {-100.0f + 100.0f * i, 0})->gameObject()->AddComponent<Toggle>();
        auto mark = Panel("Mark", toggle->gameObjectPtr(), {20, 20});
        toggle->SetGraphic(mark);
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the listener runs.
        // Entries read as index and new state, such as "2+" for the third toggle going on.
        toggle->onValueChanged().AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    driver.RunFrame();
    // Drops the notifications from the setup, so the next check sees the click alone.
    changes.clear();
    Click(*toggles[2]->gameObject());
    // The old toggle reports off before the new one reports on; the vector comparison fixes that
    // order too.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    changes.clear();
    Click(*toggles[2]->gameObject());
    EXPECT_TRUE(changes.empty()) << "the only toggle on cannot be switched off";
    // The same click that did nothing a moment ago now switches the toggle off and leaves the
    // group with none on.
    group->SetAllowSwitchOff(true);
    Click(*toggles[2]->gameObject());
    EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAlongItsTrack) {
    auto track = Panel("Slider", nullptr, {200, 20});
    auto slider = track->gameObject()->AddComponent<Slider>();
    auto fillArea = Element("Fill Area", track->gameObjectPtr(), {200, 20});
    // The track behind takes the presses.
    track->SetRaycastTarget(true);
    auto fill = Element("Fill", fillArea->gameObjectPtr());
    fill->gameObject()->AddComponent<Image>();
    // With no size of its own the fill is exactly as large as its anchors span, so moving the
    // anchors is enough to show the value.
    fill->SetSizeDelta({0, 0});
    auto handleArea = Element("Handle Area", track->gameObjectPtr(), {200, 20});
    auto handle = Element("Handle", handleArea->gameObjectPtr(), {20, 20});
    handle->gameObject()->AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    driver.RunFrame();

    // The track is 200 wide and centred on the canvas, so its ends lie at -100 and 100.
    Vector2 left = Screen({-100, 0}), right = Screen({100, 0});
    // The press at half the track gives 5 on the 0 to 10 range, and the release at 0.8 gives 8.
    UiAutomation::QueueDrag(Vector2::Lerp(left, right, 0.5f), Vector2::Lerp(left, right, 0.8f), 3);
    Flush();
    EXPECT_FLOAT_EQ(slider->value(), 8);
    ASSERT_FALSE(values.empty());
    // The first notification comes from the press position, so the slider jumps to the pointer
    // instead of waiting for it to move.
    EXPECT_FLOAT_EQ(values.front(), 5);
    // The value 8 of 10 becomes the anchor 0.8 for both the fill's far edge and the handle.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.8f);
    // Values set from code are held to the range as well: 42 ends at the maximum of 10.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(ControlsTest, ATextFieldTakesTypedTextAtItsCaretThroughBothValidations) {
    auto field = Field("Name");
    std::vector<std::string> ended, submitted;
    field->onEndEdit().AddListener([&](std::string t) { ended.push_back(t); });
    field->onSubmit().AddListener([&](std::string t) { submitted.push_back(t); });
    driver.RunFrame();

    Click(*field->gameObject());
    ASSERT_TRUE(field->isFocused());
    Type("Ann<b>a</b>");
    EXPECT_EQ(field->text(), "Ann<b>a</b>");
    // Typed markup shows as written.
    EXPECT_FALSE(field->textComponent()->richText());
    EXPECT_EQ(field->textComponent()->GetParsedText(), "Ann<b>a</b>");

    // "<b>a</b>" is eight characters long, so eight presses leave "Ann". Each markup character
    // counts as an ordinary one.
    for (int i = 0; i < 8; ++i) Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Ann");
    Press(KeyCode::Home);
    Type("J");
    EXPECT_EQ(field->text(), "JAnn");
    EXPECT_EQ(field->caretPosition(), 1);
    // The caret stands after the J, so Delete takes the A behind it and leaves the J alone.
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text(), "Jnn");

    // The field's own rule first, then its owner's, under the character limit.
    field->SetText("");
    field->SetCharacterValidation(InputField::CharacterValidation::Alphanumeric);
    // Returning 0 drops the character; any other result is what gets inserted.
    field->onValidateInput = [](const std::string&, int, char32_t c) { return c == U'x' ? char32_t(0) : c; };
    field->SetCharacterLimit(6);
    // The alphanumeric rule drops the space and the dash, the callback drops the x, and
    // "abcd9ef1234" is cut at six characters to "abcd9e". Dropped characters do not count towards
    // the limit, or fewer than six would remain.
    Type("ab c-dx9ef1234");
    EXPECT_EQ(field->text(), "abcd9e");

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"abcd9e"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"abcd9e"}));

    // Escape ends the edit with the text it started with.
    Click(*field->gameObject());
    // The field already holds its six characters, so typing changes nothing.
    Type("zz");
    EXPECT_EQ(field->text(), "abcd9e");
    // This shortens the text to "abcd9", which gives Escape a real change to take back.
    Press(KeyCode::Backspace);
    Press(KeyCode::Escape);
    EXPECT_EQ(field->text(), "abcd9e");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ControlsTest, TheCaretBlinksOnTheRealClockEvenWhileTheGameIsPaused) {
    auto field = Field("Field");
    driver.RunFrame();
    Click(*field->gameObject());
    ASSERT_TRUE(field->caret().alive());
    // Stops game time, so a caret timed by it would stay in one state for the whole loop.
    Time::SetTimeScale(0);
    int visible = 0, hidden = 0;
    for (int i = 0; i < 60; ++i) {
        driver.RunFrame();
        (field->IsCaretVisible() ? visible : hidden)++;
    }
    // The bounds are loose on purpose of the check: both states must turn up in 60 frames,
    // whatever the exact blink rate.
    EXPECT_GT(visible, 10);
    EXPECT_GT(hidden, 10);
    // The time scale is global state. The expectations above do not leave the test when they fail,
    // so this line is still reached and later tests run at normal speed.
    Time::SetTimeScale(1);
    // Moving away ends the edit and hides the caret.
    ClickAt(Screen({150, 120}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->IsCaretVisible());
}

// A 200x100 viewport showing a column of twenty 40-high rows (800 high).
class ScrollRectTest : public ControlsTest {
protected:
    // Order matters here: the base SetUp must come first because it prepares the scene that Panel
    // and Element build on.
    void SetUp() override {
        ControlsTest::SetUp();
        auto view = Panel("Scroll View", nullptr, {200, 100});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        view->gameObject()->AddComponent<RectMask2D>();
        content = Element("Content", view->gameObjectPtr(), {200, 0});
        // Anchored across the top edge of the view, with the pivot on the same edge, the content
        // grows downwards and its anchored y reads directly as the distance scrolled.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        // Once the anchors stretch sideways, a size delta of 0 means as wide as the view; the 200
        // given at creation would be added to the view's width.
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The rows keep their preferred 40, so the fitter arrives at 20 * 40 = 800.
        column->SetChildForceExpandHeight(false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i)
            Panel("Row", content->gameObjectPtr())->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged().AddListener([this](Vector2 p) { positions.push_back(p.y); });
        // Lets the layout size the content before a test drags it; until then its height is not
        // the 800 the tests count on.
        driver.RunFrames(2);
    }
    float Offset() const { return content->anchoredPosition().y; }

    vx::ObjectRef<ScrollRect> scroll;
    vx::ObjectRef<RectTransform> content;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, AFlickKeepsTheContentMovingAndSlowingUntilItStops) {
    EXPECT_FLOAT_EQ(content->rect().height, 800);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Vector2 center = Screen({0, 0});
    // An upward drag moves the content up and so raises the offset.
    UiAutomation::QueueDrag(center, center + Vector2(0, 120), 4);
    Flush(0);
    float released = Offset();
    EXPECT_GT(released, 90);
    EXPECT_GT(scroll->velocity().y, 100) << "the drag's speed carries on";
    // No input is queued from here on, so further movement can only come from the velocity left by
    // the drag.
    driver.RunFrames(3);
    float coasting = Offset();
    EXPECT_GT(coasting, released);
    // Long enough for the speed to reach exactly 0, after which ten more frames must not move the
    // content at all.
    driver.RunFrames(300);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float rest = Offset();
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(Offset(), rest);
    // The furthest offset is 800 - 100 = 700; the half unit is tolerance.
    EXPECT_LE(rest, 700.5f);
    ASSERT_FALSE(positions.empty());
    // Below 1 means that the last position reported is no longer the top.
    EXPECT_LT(positions.back(), 1.0f);
}

TEST_F(ScrollRectTest, PastTheEndsElasticPullsBackAndClampedStops) {
    Vector2 center = Screen({0, 0});
    // Dragged down from the top: the content follows less, then springs back.
    UiAutomation::QueueDrag(center, center - Vector2(0, 80), 4);
    Flush(0);
    // Negative offsets lie above the top end. The content must give way visibly, yet by less than
    // the 80 the pointer travelled.
    EXPECT_LT(Offset(), -5);
    EXPECT_GT(Offset(), -80) << "rubber-banded";
    driver.RunFrames(120);
    EXPECT_NEAR(Offset(), 0, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    UiAutomation::QueueDrag(center, center - Vector2(0, 80), 4);
    Flush(30);
    EXPECT_NEAR(Offset(), 0, 0.01f);

    // The wheel scrolls by its steps; the position runs from 1 at the top to 0 at the bottom.
    UiAutomation::QueueScroll(center, {0, -3});
    Flush();
    // Three wheel steps down move the content by 3, one unit for each step at the settings used
    // here.
    EXPECT_NEAR(Offset(), 3, 0.01f);
    scroll->SetVerticalNormalizedPosition(0);
    // Position 0 is the far end, 800 of content less 100 of view.
    EXPECT_NEAR(Offset(), 700, 0.5f);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST_F(ScrollRectTest, ADragOverAButtonInTheListScrollsItAndATapClicksIt) {
    int clicks = 0;
    auto row = content->gameObject()->GetChild(0);
    auto button = row->AddComponent<Button>();
    button->onClick().AddListener([&] { ++clicks; });
    driver.RunFrame();
    // The point is taken before the drag, while the first row is still at the top of the view.
    Vector2 at = CenterOf(*row);
    UiAutomation::QueueDrag(at, at + Vector2(0, 50), 5);
    Flush(0);
    EXPECT_EQ(clicks, 0) << "the press went to the list as a drag";
    EXPECT_GT(Offset(), 30);
    // Lets the coasting die down, then goes back to the top, since the click aims at the row's
    // centre and that must be inside the view to be hit.
    driver.RunFrames(200);
    scroll->SetVerticalNormalizedPosition(1);
    driver.RunFrames(2);
    Click(*row);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine
