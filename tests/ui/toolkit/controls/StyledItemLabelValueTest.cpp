/*
 * Populates one item from a name and id pair, from a race and from a bare number, and checks the
 * kept name and id along with the label text. The label is attached after the first populate, so
 * the item is shown to work both without a label and with one.
 */
#include "ui/toolkit/controls/StyledItemLabelValue.h"

#include "models/staticdata/Race.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::NameIdPair;
using Vexlings::Game::Battlefield::GUI::StyledItemLabelValue;

class StyledItemLabelValueTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(StyledItemLabelValueTest, AnItemShowsTheNameAndKeepsTheId) {
    auto item = Element("Item")->gameObject()->AddComponent<StyledItemLabelValue>();
    item->Populate(NameIdPair("Goats", 4));
    EXPECT_EQ(item->Name(), "Goats") << "without a label the pair is still kept";

    item->TextCtrl = Element("Label", item->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
    Vexlings::Models::Race race;
    race.SetId(9);
    race.SetName("Pandas");
    item->Populate(NameIdPair(race));
    EXPECT_EQ(item->Id(), 9);
    EXPECT_EQ(item->GetText()->text(), "Pandas");

    // A bare number becomes the name as text and resets the id to -1, so the race's 9 does not
    // linger from the earlier call.
    item->Populate(7);
    EXPECT_EQ(item->Name(), "7");
    EXPECT_EQ(item->Id(), -1);
    EXPECT_EQ(item->GetText()->text(), "7");
}

} // namespace
