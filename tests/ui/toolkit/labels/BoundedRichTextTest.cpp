/*
 * Checks that a rich text reports its preferred size to layouts cut to its maximum width and
 * height. An ordinary rich text with the same title supplies the uncut width to compare with.
 */
#include "ui/toolkit/labels/BoundedRichText.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::BoundedRichText;

class BoundedRichTextTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(BoundedRichTextTest, LayoutsSeeThePreferredSizeCappedAtTheMaximum) {
    const std::string title = "A title far too long for the signboard it is written on, and longer still";
    auto plain = Element("Plain")->gameObject()->AddComponent<Engine::RichText>();
    plain->SetText(title);
    const float wanted = plain->preferredWidth();
    // The title must want well over the later 200 limit, or the capped width would prove nothing.
    ASSERT_GT(wanted, 300.0f);

    auto bounded = Element("Bounded")->gameObject()->AddComponent<BoundedRichText>();
    bounded->SetText(title);
    EXPECT_FLOAT_EQ(bounded->preferredWidth(), wanted) << "unbounded by default";
    bounded->maxWidth = 200.0f;
    bounded->maxHeight = 5.0f;
    // Reading through the layout interface shows that the cap also holds for callers that do not
    // know the concrete type.
    const Engine::ILayoutElement& asLayout = *bounded;
    EXPECT_FLOAT_EQ(asLayout.preferredWidth(), 200.0f);
    EXPECT_FLOAT_EQ(asLayout.preferredHeight(), 5.0f);
    EXPECT_EQ(bounded->gameObject()->GetComponent<Engine::RichText>().get(), bounded.get()) << "it is the object's text";

    // A copy keeps its bounds.
    auto copy = Engine::Instantiate(*bounded->gameObjectPtr());
    EXPECT_FLOAT_EQ(copy->GetComponent<BoundedRichText>()->preferredWidth(), 200.0f);
}

} // namespace
