/*
 * Checks a group that ties clickable selectors to sets of target panels: a click on a selector
 * selects its targets and deselects those of the previous one. Selectors and targets are made
 * first, then linked through the group's associations, and the group is activated last so that it
 * wakes with everything in place. The single test runs the same clicks twice, once with selectors
 * that clear on a second click and once with selectors that do not. Sounds and change events are
 * counted as well, because a switch between selectors must count as one change.
 */
#include "ui/toolkit/exclusion/MutualGroup.h"

#include "utils/audio/AudioPlayer.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/visuals/ClickSelector.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::ClickSelector;
using GUI::MutualGroup;
using GUI::MutuallyExclusive;

class MutualGroupTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The result is dropped: the call is there so that the audio player exists before a group
        // plays its first sound.
        Vexlings::Game::Utils::AudioPlayer::Singleton();
    }
    vx::ObjectRef<ClickSelector> Selector(const std::string& name, Engine::Vector2 position, bool deselectOnSecondClick) {
        auto image = Panel(name, nullptr, {100, 60}, position);
        auto selector = image->gameObject()->AddComponent<ClickSelector>();
        selector->_deselectOnSecondClick = deselectOnSecondClick;
        return selector;
    }
    // A target panel, each in a group of its own so that only the mutual group links them.
    vx::ObjectRef<MutuallyExclusive> Target(const std::string& name) {
        auto rect = Element(name, nullptr, {50, 50}, {0, -150});
        rect->gameObject()->SetActive(false);
        auto target = rect->gameObject()->AddComponent<MutuallyExclusive>();
        // Targets that shared an exclusion group would deselect one another, and LeftA and LeftB
        // could then never be selected together.
        target->ExclusionGroup = "MutualGroupTest " + name;
        rect->gameObject()->SetActive(true);
        return target;
    }
    // Counts the sources still playing the clip, so a sound started twice gives 2. The tones last
    // two seconds, long enough to be still playing when they are counted.
    static int Playing(const vx::ObjectRef<Engine::AudioClip>& clip) {
        int n = 0;
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() == clip && source->isPlaying()) ++n;
        return n;
    }
};

TEST_F(MutualGroupTest, ClickingASelectorSelectsItsTargetsAndASecondClickClearsOnlyWhenTheSelectorSaysSo) {
    // Both passes build in the same scene, so objects from the first remain during the second. The
    // tag keeps names and clips apart, and the rows at y 100 and 200 keep the 60 high selectors
    // from overlapping: they span 70 to 130 and 170 to 230.
    for (bool deselectOnSecondClick : {true, false}) {
        SCOPED_TRACE(deselectOnSecondClick ? "deselects on a second click" : "keeps on a second click");
        const std::string tag = deselectOnSecondClick ? "A" : "B";
        const float y = deselectOnSecondClick ? 100.0f : 200.0f;
        auto left = Selector("Left" + tag, {-200, y}, deselectOnSecondClick);
        auto right = Selector("Right" + tag, {200, y}, deselectOnSecondClick);
        auto leftA = Target("LeftA" + tag), leftB = Target("LeftB" + tag), rightA = Target("RightA" + tag);
        auto holder = Element("Group" + tag);
        // Handlers are added while the group is inactive; added after activation, they would miss
        // the Enabled event expected once below.
        holder->gameObject()->SetActive(false);
        auto group = holder->gameObject()->AddComponent<MutualGroup>();
        using Objects = std::vector<vx::ObjectRef<Engine::SceneObject>>;
        group->_associations = {{left->gameObject(), Objects{leftA->gameObject(), leftB->gameObject()}},
                                {right->gameObject(), Objects{rightA->gameObject()}}};
        group->_onSound = Engine::AudioClip::CreateTone("on" + tag, 440, 2.0f);
        group->_offSound = Engine::AudioClip::CreateTone("off" + tag, 220, 2.0f);
        int changes = 0, enabled = 0;
        group->SelectionChanged().Add(vx::Delegate<void()>::FromCallable("count", [&] { ++changes; }));
        group->Enabled().Add(vx::Delegate<void()>::FromCallable("count", [&] { ++enabled; }));
        holder->gameObject()->SetActive(true);
        EXPECT_EQ(enabled, 1);
        // ASSERT stops the test here if the count is wrong, since the next line indexes the list.
        ASSERT_EQ(group->Selectors().size(), 2u);
        // Selectors keep the order of the associations.
        EXPECT_EQ(group->Selectors()[0]->Name(), "Left" + tag);

        ui->Click(*left->gameObject());
        EXPECT_EQ(group->CurrentSelection(), left.get());
        EXPECT_TRUE(leftA->Selected());
        EXPECT_TRUE(leftB->Selected());
        EXPECT_FALSE(rightA->Selected());
        ASSERT_NE(group->CurrentlySelectedTargets(), nullptr);
        EXPECT_EQ(group->CurrentlySelectedTargets()->size(), 2u);
        EXPECT_EQ(Playing(group->_onSound), 1);

        // Going from left to right raises a single change, giving 2 in total and not 3 with a
        // separate deselection.
        ui->Click(*right->gameObject());
        EXPECT_FALSE(leftA->Selected());
        EXPECT_TRUE(rightA->Selected());
        EXPECT_EQ(changes, 2);

        // The right selector is already current, so this is the second click that the flag
        // governs. With the flag set the selection becomes null and the count reaches 3; without
        // it nothing changes and the count stays at 2.
        ui->Click(*right->gameObject());
        EXPECT_EQ(rightA->Selected(), !deselectOnSecondClick);
        EXPECT_EQ(group->CurrentSelection() == nullptr, deselectOnSecondClick);
        EXPECT_EQ(group->CurrentlySelectedTargets() == nullptr, deselectOnSecondClick);
        // A count of 0 in the keeping pass also shows that the earlier switch from left to right
        // made no off sound.
        EXPECT_EQ(Playing(group->_offSound), deselectOnSecondClick ? 1 : 0);
        EXPECT_EQ(changes, deselectOnSecondClick ? 3 : 2);
        EXPECT_FALSE(leftA->Selected());
    }
}

} // namespace
