// The right side's race of a randomly set-up local match: never the left side's while another race
// is owned, and the left side's own race (rather than an endless draw) when it is the only one.

#include "menus/arena/LocalMatchPanel.h"

#include "models/staticdata/Race.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Vexlings::Game::Menu::LocalMatchPanel;

std::vector<std::shared_ptr<Vexlings::Models::Race>> Races(const std::vector<int>& ids) {
    std::vector<std::shared_ptr<Vexlings::Models::Race>> races;
    for (const int id : ids) {
        races.push_back(std::make_shared<Vexlings::Models::Race>());
        races.back()->SetId(id);
    }
    return races;
}

TEST(LocalMatchPanelTest, TheRightSidesRaceIsAnotherOneWhileThereIsAnother) {
    struct Case {
        std::vector<int> owned;
        int left;
        std::set<int> possible;
    };
    const Case cases[] = {
        {{7}, 7, {7}},
        {{1, 2}, 1, {2}},
        {{1, 2}, 2, {1}},
        {{1, 2, 3}, 2, {1, 3}},
    };
    for (const auto& c : cases) {
        const auto races = Races(c.owned);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(LocalMatchPanel::DrawOtherRace(races, c.left)->Id());
        EXPECT_EQ(drawn, c.possible) << "left race " << c.left << " among " << c.owned.size();
    }
}

} // namespace
