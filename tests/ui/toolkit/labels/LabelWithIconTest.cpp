/*
 * Checks a label that finds its text among its children and its icon in an image it is given. The
 * first test runs the same reads and writes over each mix of plain and rich text children, and the
 * second covers the icon with and without an image.
 */
#include "ui/toolkit/labels/LabelWithIcon.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::LabelWithIcon;

class LabelWithIconTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(LabelWithIconTest, ReadsAndWritesWhicheverTextItHasAndPrefersThePlainOne) {
    enum class Kind { Plain, Rich, Both, None };
    for (Kind kind : {Kind::Plain, Kind::Rich, Kind::Both, Kind::None}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto root = Element("Label");
        auto label = root->gameObject()->AddComponent<LabelWithIcon>();
        // Both references stay empty unless the current kind creates the child, so alive() tells
        // the later checks which texts exist.
        vx::ObjectRef<Engine::Text> plain;
        vx::ObjectRef<Engine::RichText> rich;
        if (kind == Kind::Rich || kind == Kind::Both) {
            auto child = Element("Rich", root->gameObjectPtr());
            child->gameObject()->SetActive(false);
            rich = child->gameObject()->AddComponent<Engine::RichText>();
            rich->SetText("rich");
        }
        if (kind == Kind::Plain || kind == Kind::Both) {
            plain = Element("Plain", root->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
            plain->SetText("plain");
        }
        if (kind == Kind::None) {
            // No text to write to: the text is lost, and none appears.
            EXPECT_FALSE(label->Text().has_value());
            label->SetText("lost");
            EXPECT_FALSE(label->Text().has_value());
            EXPECT_FALSE(root->gameObject()->GetComponentInChildren<Engine::Text>(true).alive());
            EXPECT_FALSE(root->gameObject()->GetComponentInChildren<Engine::RichText>(true).alive());
            continue;
        }
        // With both children present the plain text wins, so this expects "plain" although the
        // rich child was created first.
        EXPECT_EQ(label->Text(), plain.alive() ? "plain" : "rich");
        label->SetText("12 000");
        EXPECT_EQ(label->Text(), "12 000");
        if (plain.alive()) {
            EXPECT_EQ(plain->text(), "12 000");
        }
        if (rich.alive()) {
            // A write reaches one text: with both present the rich one keeps "rich", and alone it
            // takes "12 000" even though its object is inactive.
            EXPECT_EQ(rich->text(), plain.alive() ? "rich" : "12 000") << "an inactive label is found too";
        }
    }
}

TEST_F(LabelWithIconTest, TheIconIsTheImagesSprite) {
    auto root = Element("Label");
    auto label = root->gameObject()->AddComponent<LabelWithIcon>();
    EXPECT_FALSE(label->Icon().alive()) << "no image, no icon";
    // With no image set, the call has nowhere to put the sprite and must simply return.
    label->SetIcon(Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4)));
    label->_iconImage = Panel("Icon", root->gameObjectPtr());
    // A second sprite, distinct from the one set before the image existed, so the pointer checks
    // below cannot pass on the earlier one.
    const auto sprite = Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    label->SetIcon(sprite);
    EXPECT_EQ(label->Icon().get(), sprite.get());
    EXPECT_EQ(label->_iconImage->sprite().get(), sprite.get());
}

} // namespace
