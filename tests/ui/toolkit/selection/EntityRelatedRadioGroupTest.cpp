/*
 * Exercises a radio group whose members stand for entities: selecting by entity, by id or by
 * click, removing, sorting, and showing a placeholder when the list is empty. The fixture puts one
 * group on a list and writes the group's and the buttons' changes into one shared log, so tests
 * can check which events came and in what order. TakeEvents reads and empties that log, and is
 * also used to discard the events of a test's preparation. Buttons join the group as they are
 * enabled, and selection by SafeSelectById needs running frames to finish.
 */
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "ui/toolkit/controls/EntityMappedControl.h"
#include "ui/toolkit/selection/EntityRelatedRadioButton.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/exceptions/ElementNotFoundException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::EntityRelatedRadioButton;
using GUI::EntityRelatedRadioGroup;
using Vexlings::Models::Player;
using Vexlings::Models::Race;

// A second kind of member beside the radio button, needed where removal has to tell kinds of view
// apart. Its own selection changes are not logged.
class PlayerCard final : public Engine::ComponentBase<PlayerCard, GUI::EntityMappedControl<Player>> {};

std::shared_ptr<Player> MakePlayer(int id, std::string name) {
    auto player = std::make_shared<Player>();
    player->SetId(id);
    player->SetName(std::move(name));
    return player;
}

// Keeps the list, the group on it and the shared event log. Each test starts with an empty group
// that is already enabled.
class EntityRelatedRadioGroupTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        list = Element("List", nullptr, {400, 400});
        group = list->gameObject()->AddComponent<EntityRelatedRadioGroup>();
        group->SelectionChanged().Add(vx::Delegate<void(Engine::RectTransform*)>::FromCallable(
            "log", [this](Engine::RectTransform* rect) {
                // A null element means that the selection was cleared and is logged as "none".
                events.push_back("group element " + (rect ? rect->gameObject()->name() : std::string("none")));
            }));
        group->SelectedEntityChanged().Add(vx::Delegate<void(std::shared_ptr<Vexlings::Models::VexlingsEntity>)>::FromCallable(
            "log", [this](std::shared_ptr<Vexlings::Models::VexlingsEntity> entity) {
                // An entity without a name is logged with an empty name, which keeps it distinct
                // from "none" for no entity at all.
                events.push_back("group entity " + (entity ? entity->Name().value_or("") : std::string("none")));
            }));
    }

    // A radio button for the entity, joined to the group as it is enabled.
    vx::ObjectRef<EntityRelatedRadioButton> Button(std::shared_ptr<Vexlings::Models::VexlingsEntity> entity,
                                                   Engine::SceneObject* parent = nullptr) {
        // The name is copied here because the entity is moved into the button further down, and
        // the event handler needs it after this method has returned.
        const std::string name = entity->Name().value_or("Button");
        // The count is read before the new button joins, so the buttons stand at y = 0, 50, 100
        // and so on. At a height of 40 they do not overlap, and a click hits just one of them.
        auto rect = Element(name, parent ? parent : list->gameObjectPtr(), {200, 40}, {0, 50.0f * group->ButtonsCount()});
        // Entity and group are set while the object is inactive, so the button has both by the
        // time it is enabled and joins.
        rect->gameObject()->SetActive(false);
        rect->gameObject()->AddComponent<Engine::Image>();
        rect->gameObject()->AddComponent<Engine::Button>();
        auto button = rect->gameObject()->AddComponent<EntityRelatedRadioButton>();
        button->SetRelatedEntity(std::move(entity));
        button->SetRadioGroup(group.get());
        button->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "log", [this, name](bool on) { events.push_back(name + (on ? " selected" : " deselected")); }));
        rect->gameObject()->SetActive(true);
        return button;
    }
    vx::ObjectRef<PlayerCard> Card(std::shared_ptr<Player> player) {
        auto rect = Element(player->Name().value_or("Card"), list->gameObjectPtr(), {200, 40});
        auto card = rect->gameObject()->AddComponent<PlayerCard>();
        card->SetRelatedEntity(player);
        // Unlike a button, the card sits on an object that is never switched off here, so setting
        // the group comes after the entity.
        card->SetRadioGroup(group.get());
        return card;
    }
    // Returns the log and leaves it empty in one step, so the next check sees new events alone.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    vx::ObjectRef<Engine::RectTransform> list;
    vx::ObjectRef<EntityRelatedRadioGroup> group;
    std::vector<std::string> events;
};

TEST_F(EntityRelatedRadioGroupTest, ASelectionMadeThroughTheGroupRunsOldBeforeNewAndTheSameOneRaisesNothing) {
    auto anna = MakePlayer(1, "Anna");
    auto bert = MakePlayer(2, "Bert");
    Button(anna);
    Button(bert);
    group->SetSelectedEntity(anna);
    // With nothing selected before, there is no "deselected" entry. The button reports first, then
    // the group's element, then its entity.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Anna selected", "group element Anna", "group entity Anna"}));
    group->SetSelectedId(2);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Anna deselected", "Bert selected", "group element Bert",
                                                      "group entity Bert"}));
    EXPECT_EQ(group->SelectedId(), 2);
    // The question is answered by the entity's id: this player is a new object with another name.
    EXPECT_TRUE(group->IsSelected(MakePlayer(2, "another object of the same player")));
    group->SetSelectedEntity(bert);
    group->SetSelectedId(2);
    EXPECT_TRUE(TakeEvents().empty()) << "selecting the selected element again raises nothing";

    // A button clicked by the player selects itself and tells the group once.
    auto bertButton = dynamic_cast<EntityRelatedRadioButton*>(group->GetButton(1, true));
    // The flag is set on the button with id 1, Anna's, which is the one clicked next.
    bertButton->SelectOnClick = true;
    ui->Click("Canvas/List/Anna");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Bert deselected", "Anna selected", "group element Anna",
                                                      "group entity Anna"}));
}

// The group answers a missing element in three ways: selecting by entity logs a message,
// SetSelectedId throws and TrySelectId returns false. In each case the old selection stays and no
// event is raised.
TEST_F(EntityRelatedRadioGroupTest, AnEntityOrIdWithoutElementChangesNothingAndIsReportedAsAsked) {
    auto anna = MakePlayer(1, "Anna");
    Button(anna);
    group->SetSelectedEntity(anna);
    TakeEvents();

    group->SetSelectedEntity(MakePlayer(9, "Nobody"));
    EXPECT_TRUE(game->Log().Contains(
        "Unable to select entity \"Nobody\" because there is no RadioButton associated with. List has 1 elements."));
    EXPECT_THROW(group->SetSelectedId(9), vx::InvalidOperationException);
    EXPECT_FALSE(group->TrySelectId(9));
    EXPECT_EQ(group->SelectedId(), 1);
    EXPECT_TRUE(TakeEvents().empty());

    // The same id on another kind of entity is not the same entity, but is found by id.
    auto race = std::make_shared<Race>();
    race->SetId(1);
    EXPECT_EQ(group->GetButton(race, false), nullptr);
    EXPECT_NE(group->GetButton(1, false), nullptr);
    // The second argument decides what a failed search does: false gives null, as above, and true
    // throws.
    EXPECT_THROW(group->GetButton(race, true), Vexlings::Exceptions::ElementNotFoundException);
    // The exception is caught by hand because its text is compared as well as its type.
    try {
        group->GetButton(42, true);
        ADD_FAILURE() << "an id without element is not found";
    } catch (const Vexlings::Exceptions::ElementNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Cannot find any Ui Element related to an entity with id 42");
    }
    // A null entity is a wrong argument rather than a failed search, so it throws even where the
    // caller asked for null on failure.
    EXPECT_THROW(group->GetButton(nullptr, false), vx::ArgumentNullException);
    EXPECT_THROW(group->IsSelected(nullptr), vx::ArgumentNullException);

    // No id is a valid request to clear the selection, so it counts as a success, unlike an id
    // that has no element.
    EXPECT_TRUE(group->TrySelectId(std::nullopt));
    EXPECT_EQ(group->SelectedEntity(), nullptr);
}

TEST_F(EntityRelatedRadioGroupTest, RemovingTheSelectedElementClearsTheSelectionOnlyWhileTheGroupIsEnabled) {
    auto anna = MakePlayer(1, "Anna");
    auto bert = MakePlayer(2, "Bert");
    auto annaButton = Button(anna);
    auto bertButton = Button(bert);
    group->SetSelectedEntity(anna);
    TakeEvents();
    group->RemoveButton(annaButton.get());
    // Removal lets the button report its own deselection before the group reports that nothing is
    // selected.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Anna deselected", "group element none", "group entity none"}));
    EXPECT_EQ(group->ButtonsCount(), 1);

    group->SetSelectedEntity(bert);
    group->SetEnabled(false);
    // Whatever selecting Bert and disabling the group raised is dropped, so that the removal alone
    // is judged.
    TakeEvents();
    group->RemoveButton(bert, true, false);
    EXPECT_TRUE(TakeEvents().empty());
    // The selection can outlive its button: the group still returns Bert although it has no
    // members left.
    EXPECT_EQ(group->SelectedEntity(), bert) << "a disabled group keeps its selection";
    EXPECT_EQ(group->ButtonsCount(), 0);
}

TEST_F(EntityRelatedRadioGroupTest, ThePlaceholderStandsInForAnEmptyList) {
    auto placeholder = Element("Placeholder", nullptr, {400, 100});
    // The group is given the placeholder object but not this label, so the text passed to
    // ShowPlaceholder has to reach the label underneath it.
    auto label = Element("Label", placeholder->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
    placeholder->gameObject()->SetActive(false);
    group->_emptyCollectionPlaceholder = placeholder->gameObject();
    auto anna = MakePlayer(1, "Anna");
    auto button = Button(anna);
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());

    // The last element leaving shows the placeholder; a new one hides it again.
    group->RemoveButton(anna, true, true);
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    EXPECT_TRUE(group->CheckForPlaceholderNeed());
    // Destruction is checked after a frame has run, as the removed object need not be gone at
    // once.
    game->RunFrame();
    EXPECT_FALSE(button.alive()) << "the removed button was destroyed";
    Button(MakePlayer(2, "Bert"));
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());

    group->ShowPlaceholder("No friends online");
    // Asked for directly, the placeholder appears although Bert is still a member, and this time
    // the list itself is hidden.
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "No friends online");
}

TEST_F(EntityRelatedRadioGroupTest, SafeSelectionWaitsForTheElementAndGivesUpAfterTenAttempts) {
    struct Case {
        const char* name;
        double addAfter;  // seconds after the call; negative: never
        bool userPicks;   // the player picks another element 1.5 s after the call
        bool result;
        double endsAfter; // seconds, within a frame
    };
    // The times fit attempts one second apart, the first at the call. An element added at 2.5 s is
    // missed at 0, 1 and 2 s and found at 3 s. The tenth attempt falls at 9 s and the failure is
    // reported one wait later, at 10 s. A pick at 1.5 s is noticed at 2 s.
    const Case cases[] = {
        {"appears 2.5 s later: selected at the fourth attempt", 2.5, false, true, 3.0},
        {"never appears: false after the tenth attempt", -1.0, false, false, 10.0},
        {"the player picks meanwhile: false at the next check", -1.0, true, false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with id 7 selected. Clearing it and the old children keeps that
        // result out of the next case.
        group->SetSelectedButton(nullptr);
        // The children are copied first, so destroying them does not disturb the loop.
        const auto children = list->gameObject()->children();
        for (const auto& child : children) Engine::Destroy(child);
        game->RunFrame();
        // This member is there from the start: it is what the player picks in the third case, and
        // in the others it shows that the group does not settle for another element.
        auto other = Button(MakePlayer(1, "Other"));
        auto callbacks = std::make_shared<GUI::Callbacks<bool>>();
        // Empty until the handler runs, which tells a call that was never answered from one
        // answered with false.
        std::optional<bool> result;
        callbacks->AddSuccessWithResultHandler([&](bool selected) { result = selected; });
        const double start = Engine::Time::realtimeSinceStartupAsDouble();
        group->SafeSelectById(7, callbacks);
        bool added = false;
        bool picked = false;
        double endedAt = -1.0;
        // The limit of 12 s lies beyond the longest expected wait of 10 s, so a call that never
        // ends fails the checks below instead of looping forever.
        while (Engine::Time::realtimeSinceStartupAsDouble() - start < 12.0 && endedAt < 0) {
            const double elapsed = Engine::Time::realtimeSinceStartupAsDouble() - start;
            // The flag makes the button appear once, in the first frame at or after the chosen
            // time; without it a new one would be added on each following frame.
            if (c.addAfter >= 0 && !added && elapsed >= c.addAfter) {
                Button(MakePlayer(7, "Late"));
                added = true;
            }
            if (c.userPicks && !picked && elapsed >= 1.5) {
                group->SetSelectedEntity(other->RelatedEntity());
                picked = true;
            }
            game->RunFrame();
            if (callbacks->IsEnded()) endedAt = Engine::Time::realtimeSinceStartupAsDouble() - start;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
        EXPECT_NEAR(endedAt, c.endsAfter, 0.1);
        // The reported result must agree with the group: id 7 is selected exactly when the call
        // answered true.
        EXPECT_EQ(group->SelectedId() == 7, c.result);
    }
}

TEST_F(EntityRelatedRadioGroupTest, SortingPlacesTheSortableMembersFromTheStartingIndexInTheOrderGiven) {
    // The decorations are children of the list but not members of the group, so sorting must leave
    // them out. They take the indices 0 to 4 and the buttons 5 to 9.
    for (int i = 0; i < 5; ++i) Element("Decoration" + std::to_string(i), list->gameObjectPtr());
    const std::vector<std::string> names = {"Eve", "Bob", "Dan", "Amy", "Cat"};
    for (std::size_t i = 0; i < names.size(); ++i) Button(MakePlayer(static_cast<int>(i) + 1, names[i]));
    ASSERT_EQ(list->gameObject()->childCount(), 10);
    group->SortElements<Player>(
        [](std::vector<std::shared_ptr<Player>> players) {
            // The names are read without a check, which holds because every player in this test
            // was given one.
            std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return *a->Name() < *b->Name(); });
            return players;
        },
        2);
    std::vector<std::string> order;
    for (const auto& child : list->gameObject()->children()) order.push_back(child->name());
    // Five members placed from index 2 fill the indices 2 to 6, so the range ends before 7. The
    // decorations are pushed to either side of them.
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.begin() + 7),
              (std::vector<std::string>{"Amy", "Bob", "Cat", "Dan", "Eve"}));
}

TEST_F(EntityRelatedRadioGroupTest, RemovingViewsStopsAtTheLastMemberOfAnotherKind) {
    Card(MakePlayer(1, "Anna"));
    Button(MakePlayer(2, "Bert"));
    Card(MakePlayer(3, "Cleo"));
    Card(MakePlayer(4, "Dora"));
    // The condition accepts every player, so what ends the removal is the kind of the view alone.
    const auto all = [](const std::shared_ptr<Player>&) { return true; };
    // The members are card 1, button 2, card 3 and card 4. Going from the end, cards 4 and 3 are
    // removed, and button 2 stops the run before card 1 is reached.
    group->RemoveElements<PlayerCard, Player>(all);
    EXPECT_EQ(group->ButtonsCount(), 2) << "the cards behind the button go, the one before it stays";
    EXPECT_NE(group->GetButton(1, false), nullptr);

    // With a button as the last member nothing is removed.
    Button(MakePlayer(5, "Emil"));
    group->RemoveElements<PlayerCard, Player>(all);
    EXPECT_EQ(group->ButtonsCount(), 3);
}

TEST_F(EntityRelatedRadioGroupTest, EnablingTheGroupClearsItsSelectionWhenAsked) {
    auto anna = MakePlayer(1, "Anna");
    Button(anna);
    group->SetSelectedEntity(anna);
    // Setting the flag on an enabled group does not clear anything by itself; the clearing is tied
    // to the next time the group is enabled.
    group->ClearSelectionOnComponentEnabled = true;
    group->SetEnabled(false);
    // Events from disabling are thrown away, so the three entries expected below must come from
    // enabling the group again.
    TakeEvents();
    group->SetEnabled(true);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Anna deselected", "group element none", "group entity none"}));
}

} // namespace
