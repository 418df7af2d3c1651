// The decisions of the hub's start-up notices over the sample static data: when the free races of
// the week are announced and what the device records of them, and which invalid fortresses are
// named again after their history.

#include "menus/mainmenu/FreeRacesPopup.h"
#include "menus/mainmenu/InvalidFortressesPanel.h"

#include "backend/AuthenticationManager.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "utils/prefs/Prefs.h"
#include "tests/support/data/SampleContentTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::FreeRacesPopup;
using Vexlings::Game::Menu::InvalidFortressesPanel;
using Vexlings::Game::Utils::PrefString;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Models::FortressFull;
using Vexlings::Models::FortressServerSideValidationOutcome;
using Vexlings::Models::PlayerFull;
using Decision = FreeRacesPopup::Decision;

// The player is made in memory and set as the logged-in one, with no server. The tests change it
// through the member, which is the same object that AuthenticationManager was given.
class StartUpPopupsTest : public Vexlings::Testing::SampleContentTest {
protected:
    void SetUp() override {
        SampleContentTest::SetUp();
        player = std::make_shared<PlayerFull>();
        // The fortress test relies on this id: owner 5 is the player, owner 6 is someone else.
        player->SetId(5);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    // The logged-in player and the two preferences are shared beyond the fixture, so they are
    // cleared for the next test. An empty value reads as a device that has recorded nothing yet.
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        Prefs::Set(PrefString::FreeRaces_LastShown, "");
        Prefs::Set(PrefString::Workshop_InvalidFortressesNotificationHistory, "");
        SampleContentTest::TearDown();
    }
    std::shared_ptr<PlayerFull> player;
};

// Races 1 and 2 are in the sample data, 999 is not.
TEST_F(StartUpPopupsTest, TheFreeRacesAreAnnouncedOncePerSetToAPlayerWhoLacksOne) {
    // lastShown is the set recorded before the decision and recorded the one expected after it, as
    // ids joined by a bar. free and owned are the player's lists of race ids.
    struct Row {
        const char* name;
        std::string lastShown;
        int level;
        std::vector<std::int32_t> free, owned;
        bool force;
        Decision decision;
        std::string recorded;
    };
    // With "3|4" recorded and races 1 and 2 free, the set is new, so it is shown and "1|2" is
    // written. At level 1 the answer is Nothing and "3|4" stays, so the set can still be announced
    // once the player reaches level 2. The same holds for the other refusals: a set that was not
    // announced is not recorded. The forced row shows although the set is old, the level too low
    // and both races are owned.
    const Row rows[] = {
        {"the first set a device sees is recorded silently", "", 5, {1, 2}, {}, false, Decision::RecordedSilently, "1|2"},
        {"the same set again", "1|2", 5, {1, 2}, {}, false, Decision::Nothing, "1|2"},
        {"a new set", "3|4", 5, {1, 2}, {}, false, Decision::Show, "1|2"},
        {"a player who owns one of them", "3|4", 5, {1, 2}, {2}, false, Decision::Show, "1|2"},
        {"a player below level 2", "3|4", 1, {1, 2}, {}, false, Decision::Nothing, "3|4"},
        {"a player who owns both", "3|4", 5, {1, 2}, {1, 2}, false, Decision::Nothing, "3|4"},
        {"one free race", "3|4", 5, {1}, {}, false, Decision::Nothing, "3|4"},
        {"three free races", "3|4", 5, {1, 2, 3}, {}, false, Decision::Nothing, "3|4"},
        {"a race the static data do not know", "3|4", 5, {1, 999}, {}, false, Decision::Nothing, "3|4"},
        {"forced, the same set", "1|2", 1, {1, 2}, {1, 2}, true, Decision::Show, "1|2"},
    };
    for (const Row& row : rows) {
        Prefs::Set(PrefString::FreeRaces_LastShown, row.lastShown);
        // The level is not stored by itself here: it is set through the experience points that
        // LevelToXp gives for it.
        player->ExperiencePoints = Vexlings::Models::Player::LevelToXp(static_cast<std::int16_t>(row.level));
        player->FreeRacesIds = row.free;
        player->UnlockedRacesIds = row.owned;
        EXPECT_EQ(FreeRacesPopup::Decide(*player, row.force), row.decision) << row.name;
        // Read after Decide, because the decision itself writes the preference.
        EXPECT_EQ(Prefs::Get(PrefString::FreeRaces_LastShown, std::string()), row.recorded) << row.name;
    }
}

TEST_F(StartUpPopupsTest, TheInvalidFortressesHistoryReadsPairsAndDropsWhatIsNotOne) {
    struct Row {
        const char* name;
        std::string stored;
        InvalidFortressesPanel::History history;
    };
    // Empty parts are skipped before the rest is paired, so "||7||100||" reads as 7 with 100. In
    // the fourth row "x|5" is dropped as a whole pair, which keeps 8 and 200 together; dropping
    // the x alone would pair 5 with 8. The last row's id is 2 to the power of 32 and must be
    // dropped, not wrapped to 0.
    const Row rows[] = {
        {"empty", "", {}},
        {"two entries", "7|100|8|200|", {{7, 100}, {8, 200}}},
        {"empty parts", "||7||100||", {{7, 100}}},
        {"a pair that is no numbers", "7|100|x|5|8|200|", {{7, 100}, {8, 200}}},
        {"a lone id at the end", "7|100|8", {{7, 100}}},
        {"a negative id", "-3|4|", {{-3, 4}}},
        {"an id past 32 bits", "4294967296|1|7|100|", {{7, 100}}},
    };
    for (const Row& row : rows) EXPECT_EQ(InvalidFortressesPanel::ReadHistory(row.stored), row.history) << row.name;
    // The written form ends with a bar, and it is the same string the second row above reads back
    // into these two entries.
    EXPECT_EQ(InvalidFortressesPanel::WriteHistory({{7, 100}, {8, 200}}), "7|100|8|200|");
}

// The history maps a fortress id to the row version at which it was last named. A fortress is
// named when it is invalid, belongs to the logged-in player and has no entry or a newer version
// than its entry.
TEST_F(StartUpPopupsTest, AnInvalidFortressIsNamedAgainOnlyAtANewerRowVersion) {
    const auto fortress = [](std::int32_t id, std::int32_t owner, bool valid, std::int64_t rowVersion) {
        auto f = std::make_shared<FortressFull>();
        f->SetId(id);
        f->OwnerId = owner;
        f->ServerSideValidation =
            valid ? FortressServerSideValidationOutcome::CorrectlyValidated : FortressServerSideValidationOutcome::ExcessiveValue;
        f->SetRowVersion(rowVersion);
        return f;
    };
    const auto neverNamed = fortress(1, 5, false, 10);
    const auto namedAtThisVersion = fortress(2, 5, false, 10);
    const auto revalidatedSince = fortress(3, 5, false, 11);
    const auto valid = fortress(4, 5, true, 10);
    const auto someoneElses = fortress(5, 6, false, 10);
    const InvalidFortressesPanel::History history{{2, 10}, {3, 10}};
    // Against {2: 10, 3: 10}, fortress 1 has no entry and is named, 2 is still at 10 and is not,
    // and 3 has moved to 11 and is. Fortress 4 is valid and 5 has another owner, so neither counts
    // although they have no entry.
    const auto named =
        InvalidFortressesPanel::ToNotify({neverNamed, namedAtThisVersion, revalidatedSince, valid, someoneElses}, history);
    // Fatal, because the next lines index the result. They also expect the order of the input to
    // be kept.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0]->Id(), 1);
    EXPECT_EQ(named[1]->Id(), 3);

    Prefs::Set(PrefString::Workshop_InvalidFortressesNotificationHistory, "2|10|3|10|");
    // Recording merges into the stored history: 1 is added, 3 goes from 10 to 11, and 2 keeps its
    // entry though it was not named this time. Losing that entry would name fortress 2 again.
    InvalidFortressesPanel::RecordNotified(named);
    EXPECT_EQ(Prefs::Get(PrefString::Workshop_InvalidFortressesNotificationHistory, std::string()), "1|10|2|10|3|11|");
    // The history is read back from the preference, so the whole round of writing, storing and
    // reading has to keep the versions intact.
    const auto again = InvalidFortressesPanel::ToNotify(
        {neverNamed, namedAtThisVersion, revalidatedSince},
        InvalidFortressesPanel::ReadHistory(Prefs::Get(PrefString::Workshop_InvalidFortressesNotificationHistory, std::string())));
    EXPECT_TRUE(again.empty()) << "each is named once a row version";
}

} // namespace
