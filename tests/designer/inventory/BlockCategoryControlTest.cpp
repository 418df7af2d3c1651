/*
 * Checks the tabs of a category bar by clicking them in a test scene and comparing the sprites
 * they show. The fixture builds the bar with its selection group, and Tab assembles each tab under
 * it from a button, label and two nested images. A click on one tab reaches the others through the
 * group, so both tabs are checked after each click. Copies are checked separately, because a copy
 * that still pointed at the first tab's images would change the wrong tab.
 */
#include "designer/inventory/BlockCategoryControl.h"

#include "models/staticdata/BlockCategory.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::Controls::EntityMapped::BlockCategoryControl;
using Vexlings::Models::BlockCategory;

// Each call makes a new sprite. The tests compare sprites by identity, so the sizes play no part
// in telling them apart.
vx::ObjectRef<Engine::Sprite> Art(int size) {
    return Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(size, size), Engine::Rect(0, 0, size, size));
}

// The inventory's category bar: tabs placed in a container with a selection group, clicked by the
// player.
class BlockCategoryControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        bar = Element("Bar", nullptr, {600, 80});
        bar->gameObject()->AddComponent<GUI::EntityRelatedRadioGroup>();
    }

    // Tabs are 150 wide, and the tests place them at -160 and 160, so they do not overlap and a
    // click can hit only one. The name also becomes the object's name and thereby the last part of
    // the path that Click takes.
    vx::ObjectRef<BlockCategoryControl> Tab(int id, const std::string& name, float x) {
        auto category = std::make_shared<BlockCategory>();
        category->SetId(id);
        category->SetName(name);
        auto tabImage = Panel(name, bar->gameObjectPtr(), {150, 60}, {x, 0});
        // The tree is assembled while inactive and activated only when the fields are set, so the
        // control does not become active with its button or images still empty.
        tabImage->gameObject()->SetActive(false);
        tabImage->SetSprite(tabSprite);
        auto button = tabImage->gameObject()->AddComponent<GUI::VexlingsButton>();
        Engine::SpriteState sprites;
        // Only the highlighted sprite is supplied. The default look is the sprite the image
        // already has, which a tab must find again when it is left.
        sprites.highlightedSprite = litTabSprite;
        button->SetSpriteState(sprites);
        auto iconBackground = Panel("IconBackground", tabImage->gameObjectPtr(), {50, 50});
        iconBackground->SetSprite(iconBackgroundSprite);
        // The background, the icon and the label lie over the tab. With raycasts off they let the
        // click through to the tab image, which carries the button.
        iconBackground->SetRaycastTarget(false);
        auto icon = Panel("Icon", iconBackground->gameObjectPtr(), {40, 40});
        icon->SetRaycastTarget(false);
        auto text = Element("Label", tabImage->gameObjectPtr(), {150, 20})->gameObject()->AddComponent<Engine::Text>();
        text->SetRaycastTarget(false);

        auto tab = tabImage->gameObject()->AddComponent<BlockCategoryControl>();
        tab->SelectOnClick = true;
        tab->_button = button;
        tab->_text = text;
        tab->_iconBackground = iconBackground;
        tab->_icon = icon;
        tab->_selectedIconBackground = selectedIconBackgroundSprite;
        tabImage->gameObject()->SetActive(true);
        // The entity comes after activation. The label is filled from it, as the first test sees
        // when it reads "Walls" from the text.
        tab->SetRelatedEntity(category);
        return tab;
    }
    // Both the button image and the icon background must have changed. A tab with only one of them
    // switched is neither highlighted nor default, so the two helpers are not opposites and a
    // half-finished change fails either check.
    static bool ShowsHighlighted(const vx::ObjectRef<BlockCategoryControl>& tab) {
        return tab->_button->image()->sprite().get() == litTabSprite.get() &&
               tab->_iconBackground->sprite().get() == selectedIconBackgroundSprite.get();
    }
    static bool ShowsDefault(const vx::ObjectRef<BlockCategoryControl>& tab) {
        return tab->_button->image()->sprite().get() == tabSprite.get() &&
               tab->_iconBackground->sprite().get() == iconBackgroundSprite.get();
    }

    static inline vx::ObjectRef<Engine::Sprite> tabSprite, litTabSprite, iconBackgroundSprite, selectedIconBackgroundSprite;
    static void SetUpTestSuite() {
        tabSprite = Art(4);
        litTabSprite = Art(6);
        iconBackgroundSprite = Art(8);
        selectedIconBackgroundSprite = Art(10);
    }
    // The sprites are static and shared by the suite. They are released here, so they do not
    // linger until the statics are destroyed at program exit.
    static void TearDownTestSuite() { tabSprite = litTabSprite = iconBackgroundSprite = selectedIconBackgroundSprite = {}; }

    vx::ObjectRef<Engine::RectTransform> bar;
};

TEST_F(BlockCategoryControlTest, TheClickedTabIsTheHighlightedOne) {
    auto walls = Tab(1, "Walls", -160);
    auto wheels = Tab(2, "Wheels", 160);
    game->RunFrames(2);
    EXPECT_EQ(walls->_text->text(), "Walls");
    EXPECT_EQ(wheels->_text->text(), "Wheels");
    // The control has to remember the background it started with, since selecting the tab replaces
    // that sprite in the image itself.
    EXPECT_EQ(walls->DefaultIconBackground().get(), iconBackgroundSprite.get());
    // Nothing is selected before the first click: the group does not pick a tab by itself.
    EXPECT_TRUE(ShowsDefault(walls));
    EXPECT_TRUE(ShowsDefault(wheels));

    ui->Click("Canvas/Bar/Walls");
    game->RunFrame();
    EXPECT_TRUE(walls->Selected());
    EXPECT_TRUE(walls->IsHighlighted());
    EXPECT_TRUE(walls->_button->Highlighted());
    EXPECT_TRUE(ShowsHighlighted(walls));
    EXPECT_TRUE(ShowsDefault(wheels));

    ui->Click("Canvas/Bar/Wheels");
    game->RunFrame();
    // Nobody deselects the first tab directly. Clicking the second is enough, so this covers the
    // group's part as well as the tab's return to its default sprites.
    EXPECT_FALSE(walls->Selected());
    EXPECT_TRUE(ShowsDefault(walls)) << "the tab left is no longer highlighted";
    EXPECT_TRUE(ShowsHighlighted(wheels));
    EXPECT_FALSE(walls->_button->Highlighted());

    // The icon the designer gives a tab goes into its icon image.
    const auto icon = Art(12);
    wheels->SetIcon(icon);
    EXPECT_EQ(wheels->_icon->sprite().get(), icon.get());
}

// A copy of a tab, as the inventory makes one a category, points at its own button, label and
// images, and keeps the selected icon background.
TEST_F(BlockCategoryControlTest, ACopiedTabPointsIntoItsOwnTree) {
    auto walls = Tab(1, "Walls", -160);
    game->RunFrame();
    // References to objects inside the copied tree must be redirected to the copies, while the
    // sprite, which is not part of the tree, stays shared. The checks follow the nesting: label
    // and background sit directly under the copy, the icon one level deeper.
    const auto copy = Engine::Instantiate(*walls->gameObject(), bar->gameObjectPtr());
    const auto tab = copy->GetComponent<BlockCategoryControl>();
    ASSERT_TRUE(tab.alive());
    EXPECT_EQ(tab->_button->gameObject().get(), copy.get());
    EXPECT_EQ(tab->_text->gameObject()->parent().get(), copy.get());
    EXPECT_EQ(tab->_iconBackground->gameObject()->parent().get(), copy.get());
    EXPECT_EQ(tab->_icon->gameObject()->parent().get(), tab->_iconBackground->gameObject().get());
    EXPECT_EQ(tab->_selectedIconBackground.get(), selectedIconBackgroundSprite.get());
    EXPECT_TRUE(tab->SelectOnClick);
}

} // namespace
