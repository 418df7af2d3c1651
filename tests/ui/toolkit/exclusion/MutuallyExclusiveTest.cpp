/*
 * Exercises exclusion groups, where members that share a group name allow one selection at a time
 * and show or hide their objects to match. Members join on waking, so the helper fills in their
 * fields while they are inactive. The tests follow the order of the change events, the sounds that
 * accompany them, and what becomes of the group when a member is destroyed. The lookups and the
 * clearing are static and go by group name, so they need no member at hand.
 */
#include "ui/toolkit/exclusion/MutuallyExclusive.h"

#include "utils/audio/AudioPlayer.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::MutuallyExclusive;

class MutuallyExclusiveTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Game::Utils::AudioPlayer::Singleton();
        // Groups are reached through static calls by name, so the running test's name is added to
        // keep one test's members out of another's group.
        group = "Panels " + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // A member that wakes with its template fields set, as a copy of a template would.
    vx::ObjectRef<MutuallyExclusive> Member(const std::string& name, bool initiallySelected = false) {
        auto rect = Element(name, nullptr, {100, 100});
        rect->gameObject()->SetActive(false);
        auto member = rect->gameObject()->AddComponent<MutuallyExclusive>();
        member->ExclusionGroup = group;
        member->InitiallySelected = initiallySelected;
        // Each member has clips of its own, which lets a test tell whose sound is playing.
        member->_onSound = Engine::AudioClip::CreateTone(name + " on", 440, 2.0f);
        member->_offSound = Engine::AudioClip::CreateTone(name + " off", 220, 2.0f);
        // All members write to one list, which makes the order between them visible. The name is
        // captured by copy because the handler is called long after this function has returned.
        member->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "log", [this, name](bool on) { events.push_back(name + (on ? " on" : " off")); }));
        // Waking applies the selection to the object, so a member that is not initially selected
        // is inactive again when this returns.
        rect->gameObject()->SetActive(true);
        return member;
    }
    // Counts sources that are playing the clip at this moment; the two second tones outlast the
    // checks.
    static int Playing(const vx::ObjectRef<Engine::AudioClip>& clip) {
        int n = 0;
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() == clip && source->isPlaying()) ++n;
        return n;
    }

    std::string group;
    std::vector<std::string> events;
};

TEST_F(MutuallyExclusiveTest, SelectingAMemberHidesTheOtherOldBeforeNewWithOnlyTheNewSound) {
    auto first = Member("First", true);
    auto second = Member("Second");
    EXPECT_TRUE(first->Selected());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(Playing(first->_onSound), 0) << "initialisation is silent";
    // Waking may already have logged events, and the comparison below must contain just those of
    // the switch.
    events.clear();
    // The old member must report off before the new one reports on. A listener then never sees two
    // members selected at once.
    second->SetSelected(true);
    EXPECT_EQ(events, (std::vector<std::string>{"First off", "Second on"}));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(MutuallyExclusive::GetSelected(group, true), second.get());
    // A switch plays one sound, the incoming member's. The off sound is kept for when nothing
    // takes over, as in the clearing below.
    EXPECT_EQ(Playing(second->_onSound), 1);
    EXPECT_EQ(Playing(first->_offSound), 0) << "the outgoing member stays silent";

    // Deselecting the only selected member sounds its off sound; clearing an empty group does nothing.
    MutuallyExclusive::ClearSelection(group);
    EXPECT_FALSE(second->Selected());
    EXPECT_EQ(Playing(second->_offSound), 1);
    events.clear();
    // The group still has members but no selection, while the next call names a group that was
    // never made; neither may raise an event.
    MutuallyExclusive::ClearSelection(group);
    MutuallyExclusive::ClearSelection("No such group");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(MutuallyExclusive::GetSelected("No such group", false), nullptr);
}

TEST_F(MutuallyExclusiveTest, AnInitiallySelectedMemberHidesThoseBeforeItAndDestroyedMembersLeaveTheGroup) {
    auto first = Member("First");
    // Selected from code after waking, so the next member finds a selection already made.
    first->SetSelected(true);
    auto second = Member("Second", true);
    EXPECT_FALSE(first->Selected()) << "initialised later and initially selected, it takes over";
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Taking over while waking counts as initialisation, so neither the outgoing nor the incoming
    // member is heard.
    EXPECT_EQ(Playing(first->_offSound), 0);
    EXPECT_EQ(Playing(second->_onSound), 0);

    // The selected member is destroyed on purpose, and the frame lets the destruction take effect
    // before the group is queried.
    Engine::Destroy(second->gameObject());
    game->RunFrame();
    EXPECT_EQ(MutuallyExclusive::GetSelected(group, false), nullptr);
    // The group has to keep working after the loss: a new member can join, be selected, and be
    // replaced by one that was there before.
    auto third = Member("Third");
    third->SetSelected(true);
    first->SetSelected(true);
    EXPECT_FALSE(third->Selected());
    EXPECT_EQ(MutuallyExclusive::GetSelected(group, false), first.get());
}

} // namespace
