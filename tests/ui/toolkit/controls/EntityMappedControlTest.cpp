/*
 * Checks how controls draw an entity and how they behave as list rows, scrolling cards and
 * purchase offers, and how the click event counts its listeners. A row owes a refresh until its
 * view has started; after that, setting a changed entity draws it at once through named mappings
 * and automatically assigned fields. Rows join the group found on their list, and selection passes
 * between row and group in a fixed order. Rows and group write to one shared event log, which lets
 * the tests compare that order.
 */
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/controls/EntityMappedControlImprovedClickability.h"
#include "ui/toolkit/controls/ListItemControl.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/controls/PurchasableEntityControl.h"
#include "ui/toolkit/TrackedUiEvent.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/labels/LabelWithIcon.h"

#include "base/errors/Exception.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/text/RichTextMarkup.h"
#include "engine/ui/controls/ScrollRect.h"
#include "models/player/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::EntityMappedControl;
using Vexlings::Game::Battlefield::GUI::IManipulableSelectableUiCollection;
using Vexlings::Game::Battlefield::GUI::ISelectableEntityRelatedUiElement;
using Vexlings::Game::Battlefield::GUI::ListItemControl;
using Vexlings::Models::Player;

// Rows and group append to the same list, so it records the order between them. It is shared by
// the tests of this file and cleared in SetUp.
std::vector<std::string> g_events;

// A selection collection as a radio group keeps one: the old element hears first.
class TestGroup final : public Engine::ComponentBase<TestGroup>, public IManipulableSelectableUiCollection {
public:
    Engine::RectTransform* SelectedElement() const override { return _selected ? _selected->ElementTransform() : nullptr; }
    void SetSelectedElement(Engine::RectTransform*) override {}
    ISelectableEntityRelatedUiElement* SelectedButton() const override { return _selected; }
    // Returns at once for the element already selected, so a call that repeats the selection has
    // no effect. The new value is stored before the old element is told, so during its deselection
    // the group already answers with the new one. The new element is not told; marking it selected
    // is left to the caller.
    void SetSelectedButton(ISelectableEntityRelatedUiElement* value) override {
        if (value == _selected) return;
        ISelectableEntityRelatedUiElement* old = _selected;
        _selected = value;
        if (old) old->SetSelected(false);
        g_events.push_back("group selected " + std::string(value ? "one" : "none"));
    }
    std::shared_ptr<Vexlings::Models::VexlingsEntity> SelectedEntity() const override {
        return _selected ? _selected->RelatedVexlingsEntity() : nullptr;
    }
    void SetSelectedEntity(std::shared_ptr<Vexlings::Models::VexlingsEntity>) override {}
    vx::Event<Engine::RectTransform*>& SelectionChanged() override { return _changed; }
    bool CheckForPlaceholderNeed() override { return members.empty(); }
    void AddButton(ISelectableEntityRelatedUiElement* element) override { members.push_back(element); }
    // Takes the element off the list, then clears the selection through SetSelectedButton if it
    // was the selected one, which also deselects it and logs "group selected none".
    void RemoveButton(ISelectableEntityRelatedUiElement* element) override {
        std::erase(members, element);
        if (_selected == element) SetSelectedButton(nullptr);
    }
    bool IsActive() const override { return true; }

    std::vector<ISelectableEntityRelatedUiElement*> members;

private:
    ISelectableEntityRelatedUiElement* _selected = nullptr;
    vx::Event<Engine::RectTransform*> _changed;
};

// A list row that adds two mappings to those of its base: one shows the experience and can be made
// to fail, the other names a child that Row does not create.
class PlayerRow final : public Engine::ComponentBase<PlayerRow, ListItemControl<Player>> {
public:
    int refreshes = 0;
    bool failMapping = false;

protected:
    void SetupMappings() override {
        ListItemControl<Player>::SetupMappings();
        AddMapping<Engine::Text>("Experience", std::function<void(Engine::Text&)>([this](Engine::Text& t) {
            if (failMapping) throw vx::InvalidOperationException("no experience today");
            t.SetText(std::to_string(RelatedEntity()->ExperiencePoints) + " xp");
        }));
        AddMapping<Engine::Text>("Missing", std::function<void(Engine::Text&)>([](Engine::Text&) { g_events.push_back("never"); }));
    }
    void PerformAdditionalMappings() override {
        ListItemControl<Player>::PerformAdditionalMappings();
        // Counts the refreshes that got past the mappings: one that throws ends the refresh before
        // this step, so the count stays where it was.
        ++refreshes;
    }
};

class PlayerCard final : public Engine::ComponentBase<PlayerCard,
                                                      Vexlings::Game::Battlefield::GUI::EntityMappedControlImprovedClickability<Player>> {};

std::shared_ptr<Player> MakePlayer(int id, std::string name, int experience = 0) {
    auto player = std::make_shared<Player>();
    player->SetId(id);
    player->SetName(std::move(name));
    player->ExperiencePoints = experience;
    return player;
}

class EntityMappedControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        g_events.clear();
        list = Element("List", nullptr, {400, 400});
        group = list->gameObject()->AddComponent<TestGroup>();
    }
    // Builds the row on an inactive object, so its backgrounds, mapped child and fields exist by
    // the time it wakes under the list. With withFields false there is no Name label, which leaves
    // the drawing to the mappings.
    vx::ObjectRef<PlayerRow> Row(const std::string& name, bool withFields = true) {
        auto rect = Element(name, list->gameObjectPtr(), {400, 60});
        rect->gameObject()->SetActive(false);
        auto background = Panel("Background", rect->gameObjectPtr());
        auto selected = Panel("Selected", rect->gameObjectPtr());
        selected->gameObject()->SetActive(false);
        Element("Experience", rect->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
        auto row = rect->gameObject()->AddComponent<PlayerRow>();
        row->_background = background;
        row->_selectedBackground = selected;
        if (withFields) {
            auto nameLabel = Element("Name", rect->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
            row->AutomaticallyAssignedFields().emplace_back(nameLabel.get());
        }
        // The name is copied into the handler: a refresh renames the object after its entity, but
        // logged events keep the name given here.
        row->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "log", [name](bool on) { g_events.push_back(name + (on ? " selected" : " deselected")); }));
        rect->gameObject()->SetActive(true);
        return row;
    }

    vx::ObjectRef<Engine::RectTransform> list;
    vx::ObjectRef<TestGroup> group;
};

TEST_F(EntityMappedControlTest, AnEntityIsDrawnOnceTheViewHasStartedAndOnlyAgainWhenItChanges) {
    auto row = Row("Row");
    int refreshed = 0;
    row->Refreshed().Add(vx::Delegate<void()>::FromCallable("count", [&] { ++refreshed; }));
    auto anna = MakePlayer(7, "Anna", 1200);
    row->SetRelatedEntity(anna);
    EXPECT_EQ(row->refreshes, 0) << "before the view's first frame start it only owes a refresh";
    EXPECT_TRUE(row->NeedsRefresh());
    game->RunFrame();
    EXPECT_EQ(row->refreshes, 1) << "drawn at the first late update after the start";
    EXPECT_EQ(row->gameObject()->name(), "Anna");
    EXPECT_EQ(ui->TextOf("Canvas/List/Anna/Experience"), "1200 xp");
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(row->Id(), 7);

    // After the start, setting an entity draws without waiting for a frame, but only if the object
    // is a different one or a refresh is owed.
    row->SetRelatedEntity(anna);
    EXPECT_EQ(row->refreshes, 1) << "the same object again changes nothing";
    row->Invalidate();
    row->SetRelatedEntity(anna);
    EXPECT_EQ(row->refreshes, 2);
    row->SetRelatedEntity(nullptr);
    EXPECT_EQ(refreshed, 2) << "no entity: the view keeps what it shows";
    EXPECT_EQ(ui->TextOf("Canvas/List/Anna/Experience"), "1200 xp");
}

TEST_F(EntityMappedControlTest, NamedFieldsShowTheEntitysMembersAndOtherPlayersNamesNeverActAsMarkup) {
    auto row = Row("Row");
    auto experience = Element("ExperiencePoints", row->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
    // An automatic field is matched to the entity's member by the name of its object, so
    // ExperiencePoints shows 55 without a mapping.
    row->AutomaticallyAssignedFields().emplace_back(experience.get());
    game->RunFrame();
    const std::string hostile = "<color=red><size=200>Boss</size></color><sprite name=Gem>";
    row->SetRelatedEntity(MakePlayer(9, hostile, 55));
    // The label is looked up from the row, because the refresh has renamed the row's object to the
    // hostile text, slashes included.
    auto name = row->gameObjectPtr()->FindChild("Name")->GetComponent<Engine::RichText>();
    EXPECT_EQ(name->GetParsedText(), hostile) << "shown exactly as the player typed it";
    // Parsed with a base size of 20: had a tag taken effect, some run would carry a colour,
    // another size such as 200, or a kind other than text.
    auto runs = Engine::RichTextMarkup::Parse(name->text(), 20, false, false);
    for (const auto& run : runs) EXPECT_FALSE(run.hasColor || run.size != 20 || run.kind != Engine::RichTextRun::Kind::Text);
    EXPECT_EQ(experience->text(), "55");

    // A labelled field gets its text, and shows only with one.
    auto social = Element("FacebookName", row->gameObjectPtr());
    Element("Text", social->gameObjectPtr())->gameObject()->AddComponent<Engine::Text>();
    auto label = social->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::LabelWithIcon>();
    row->AutomaticallyAssignedFields().emplace_back(label.get());
    auto linked = MakePlayer(11, "Dora", 5);
    linked->FacebookName = "Dora D.";
    row->SetRelatedEntity(linked);
    EXPECT_EQ(label->Text(), "Dora D.");
    EXPECT_TRUE(social->gameObject()->activeSelf());
    row->SetRelatedEntity(MakePlayer(12, "Eve", 5));
    EXPECT_EQ(label->Text(), "");
    EXPECT_FALSE(social->gameObject()->activeSelf());

    // A field of another kind ends the refresh, which stays owed.
    auto picture = Panel("Id", row->gameObjectPtr());
    row->AutomaticallyAssignedFields().emplace_back(picture.get());
    row->Invalidate();
    EXPECT_THROW(row->SetRelatedEntity(MakePlayer(10, "Ben")), vx::NotSupportedException);
    EXPECT_TRUE(row->NeedsRefresh());
}

TEST_F(EntityMappedControlTest, AFailingMappingIsLoggedAndTheRefreshStaysOwed) {
    auto row = Row("Row", false);
    game->RunFrame();
    row->failMapping = true;
    // The failure is logged and also passed on to the caller. The entity stays set, so
    // ForceRefresh can draw it later without being given it again.
    EXPECT_THROW(row->SetRelatedEntity(MakePlayer(1, "Cleo")), vx::InvalidOperationException);
    EXPECT_TRUE(game->Log().Contains("Error invoking handler 'Cleo mapping' in event Refresh"));
    EXPECT_TRUE(row->NeedsRefresh());
    EXPECT_EQ(row->refreshes, 0);
    row->failMapping = false;
    row->ForceRefresh(false);
    EXPECT_EQ(row->refreshes, 1);
    EXPECT_FALSE(row->NeedsRefresh());
    EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "never") == g_events.end()) << "a missing target maps nothing";
}

TEST_F(EntityMappedControlTest, RowsJoinTheirListSelectOldBeforeNewAndLeaveWhenTheirOwnObjectGoes) {
    auto a = Row("A"), b = Row("B"), c = Row("C");
    a->SelectOnClick = b->SelectOnClick = true;
    game->RunFrame();
    EXPECT_EQ(group->members.size(), 3u);
    a->SetRelatedEntity(MakePlayer(1, "A"));
    b->SetRelatedEntity(MakePlayer(2, "B"));
    c->SetRelatedEntity(MakePlayer(3, "C"));
    game->RunFrame();
    // Alternating backgrounds: the first row takes the alternate one.
    auto* resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton();
    EXPECT_EQ(a->_background->sprite(), resources->AlternateListElementBackground);
    EXPECT_EQ(b->_background->sprite(), resources->DefaultListElementBackground);
    EXPECT_EQ(c->_background->sprite(), resources->AlternateListElementBackground);

    a->SetSelected(true);
    g_events.clear();
    b->HandleClick();
    // The group tells A before it logs its own change, and B raises its event only once the group
    // holds the new selection.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A deselected", "group selected one", "B selected"}));
    EXPECT_FALSE(a->_selectedBackground->gameObject()->activeSelf());
    EXPECT_TRUE(b->_selectedBackground->gameObject()->activeSelf());

    g_events.clear();
    // Refreshing the selected row deselects it and selects it again. The group logs before B
    // raises its event, and although the group also calls SetSelected(false) on B, B is reported
    // deselected only once.
    b->ForceRefresh(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"group selected none", "B deselected", "group selected one", "B selected"}));

    // Hiding the list keeps the membership; hiding the row itself leaves the list for good.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(group->members.size(), 3u);
    // B is the selected row, so its leaving also clears the group's selection.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->SelectedButton(), nullptr);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(group->members.size(), 2u) << "it does not look for its list again";
    EXPECT_EQ(b->RadioGroup(), nullptr);
}

TEST_F(EntityMappedControlTest, InAScrollingListOnlyAShortStillTapIsAClick) {
    auto view = Panel("Scroller", nullptr, {400, 200}, {0, -150});
    auto content = Element("Content", view->gameObjectPtr(), {400, 600});
    view->gameObject()->AddComponent<Engine::ScrollRect>()->SetContent(content);
    auto cardImage = Panel("Card", content->gameObjectPtr(), {200, 100});
    auto card = cardImage->gameObject()->AddComponent<PlayerCard>();
    int clicks = 0;
    card->Click().AddListener([&] { ++clicks; });
    game->RunFrame();
    Engine::Vector2 at = *Engine::UiAutomation::ScreenCenter(*card->gameObject());
    struct Case {
        double hold;
        float moved;
        bool clicks;
    };
    // Each case gives the hold in seconds, the movement and whether a click is expected. A hold of
    // 0.35 s still clicks and 0.5 s does not; a movement of 48 still clicks and 60 does not. The
    // limits lie between these values, and the table fixes them no closer.
    const Case cases[] = {{0.1, 0, true}, {0.35, 0, true}, {0.5, 0, false}, {0.1, 48, true}, {0.1, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hold) + " s, " + std::to_string(c.moved) + " units");
        clicks = 0;
        // A drag can scroll the content, so each case puts it back and measures the card's centre
        // again.
        content->SetAnchoredPosition({0, 0});
        game->RunFrames(2);
        at = *Engine::UiAutomation::ScreenCenter(*card->gameObject());
        Engine::UiAutomation::QueuePress(at);
        ui->Settle(0);
        // The hold is game time run between press and release; the release point alone carries the
        // movement.
        RunSeconds(c.hold);
        Engine::UiAutomation::QueueRelease(at + Engine::Vector2(c.moved, 0));
        ui->Settle(2);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        game->RunFrames(40);
    }
}

TEST_F(EntityMappedControlTest, APurchasableCardOpensThePurchaseDialogAndItsButtonWaitsForIt) {
    class Offer final : public Engine::ComponentBase<Offer, Vexlings::Game::Battlefield::GUI::PurchasableEntityControl<Player>> {};
    auto cardImage = Panel("Offer", nullptr, {200, 100}, {0, 150});
    auto card = cardImage->gameObject()->AddComponent<Offer>();
    auto buyImage = Panel("Buy", cardImage->gameObjectPtr(), {80, 40});
    auto buy = buyImage->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>();
    // The button passes itself along, so the card can keep it waiting while the purchase dialog is
    // open.
    buy->onClick().AddListener([&] { card->OpenUnlockItemPanel(buy.get()); });
    card->SetRelatedEntity(MakePlayer(4, "<b>Dana</b>"));
    game->RunFrames(2);
    // The card's object is named after its entity, and the slash inside that name is escaped in
    // the path so that it does not read as a separator.
    EXPECT_EQ(Engine::UiAutomation::PathOf(*buy->gameObject()), "Canvas/<b>Dana<\\/b>/Buy");
    ui->Click("Canvas/<b>Dana<\\/b>/Buy");
    EXPECT_TRUE(buy->IsWaitingForCallback());
    EXPECT_EQ(ui->TextOf("PopupManager/Panel/Content/MessageView/Message"), "<b>Dana</b>");
    ui->Click("PopupManager/Panel/Content/Buttons/ProceedButton");
    EXPECT_FALSE(buy->IsWaitingForCallback());
    EXPECT_FALSE(Ostrel::PopupManager::Singleton()->IsVisible());
}

TEST(TrackedUiEventTest, CountsItsListenersAndInvokesOnlyWithSome) {
    Vexlings::Testing::HeadlessGame game;
    Vexlings::Game::Battlefield::GUI::TrackedUiEvent click;
    int calls = 0;
    EXPECT_FALSE(click.Invoke());
    auto first = click.AddListener([&] { ++calls; });
    click.AddListener<int>([&](int n) { calls += n; }, 10);
    // A null listener gets id 0 and is not counted.
    EXPECT_EQ(click.AddListener(nullptr), 0u);
    EXPECT_EQ(click.ListenersCount(), 2);
    EXPECT_TRUE(click.Invoke());
    // The first listener adds 1 and the second adds its bound argument, 10.
    EXPECT_EQ(calls, 11);
    click.RemoveListener(first);
    // Each RemoveListener call here takes one off the count, even with an id the test did not get
    // from AddListener: 2, 1, 0 and then -1. At -1 the event writes the log line and Invoke
    // returns false.
    click.RemoveListener(first + 100);
    EXPECT_EQ(click.ListenersCount(), 0);
    EXPECT_FALSE(click.HasListeners());
    click.RemoveListener(first + 200);
    EXPECT_EQ(click.ListenersCount(), -1);
    EXPECT_TRUE(game.Log().Contains("TrackedUiEvent listeners count is negative (-1)"));
    EXPECT_FALSE(click.Invoke());
}

} // namespace
