// A side's skin and fortress as the selection scenes write them: the skin brings its race and drops
// the fortress object and the weapons reserved to another race, the same skin changes nothing, and
// the fortress is read back from the cache by its id.

#include "lobby/OpponentSetup.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Race.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/staticdata/Skin.h"
#include "tests/support/battle/OnlineBattle.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::ApiProxy::OpponentSetup;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Caching::Cache;

// The id is 7001 because the rows below put that same id in the composition, so object and id name
// one fortress. A race of std::nullopt makes a fortress that no race is reserved to.
std::shared_ptr<Vexlings::Models::FortressFull> Restricted(std::optional<std::int32_t> race) {
    auto fortress = std::make_shared<Vexlings::Models::FortressFull>();
    fortress->SetId(7001);
    fortress->RestrictedToRaceId = race;
    return fortress;
}

// The rows rely on the sample skins being numbered by race: skin id divided by ten gives the race
// id, so 10 is race 1, 20 is race 2 and 80 is race 8. Both the starting race and the expected one
// are worked out that way.
TEST(OpponentSetupTest, AChosenSkinBringsItsRaceAndDropsWhatIsReservedToAnotherRace) {
    Vexlings::Testing::OnlineBattle online("opponentsetup");
    ASSERT_TRUE(online.LogInWithSampleData());
    MatchSetup match(Vexlings::Testing::HeadlessBattle::HotseatRecord());
    // In the last row the fortress is reserved to race 1 while the side already plays race 8. Its
    // survival shows that choosing the current skin again skips the clean-up altogether, and does
    // not merely find nothing to drop.
    const struct {
        const char* name;
        std::optional<std::int32_t> startingSkin;
        std::optional<std::int32_t> fortressRace;  // none: an unrestricted fortress
        bool fortressObject;                       // false: the fortress is known by its id alone
        std::int32_t chosenSkin;
        bool fortressKept;
        bool sharkWeaponKept;
    } rows[] = {
        {"another race drops a fortress reserved to the old one", 10, 1, true, 80, false, true},
        {"an unrestricted fortress stays", 10, std::nullopt, true, 20, true, false},
        {"a fortress reserved to the new race stays", 10, 8, true, 80, true, true},
        {"a fortress known by its id alone is not touched", 10, 1, false, 80, true, true},
        {"the same skin changes nothing", 80, 1, true, 80, true, true},
    };
    for (const auto& row : rows) {
        auto composition = std::make_shared<Vexlings::Models::Composition>();
        composition->SkinId = row.startingSkin;
        composition->RaceId = *row.startingSkin / 10;
        composition->FortressId = 7001;
        // Without the object there is no RestrictedToRaceId to compare, which is why the row with
        // the bare id expects FortressId to survive a change from race 1 to race 8.
        if (row.fortressObject) composition->Fortress = Restricted(row.fortressRace);
        // Weapon 13 is reserved to the sharks (race 8); weapon 1 to nobody.
        composition->WeaponsIds = std::map<AnimalType, std::int32_t>{{AnimalType::Small, 13}, {AnimalType::Fat, 1}, {AnimalType::Tall, 1}};
        // The side writes through to this same composition object, so the checks below read the
        // result from it directly.
        OpponentSetup side(match, composition, match.Left(), true);
        side.SetSelectedSkin(Cache::Manager().Get<Vexlings::Models::Skin>(row.chosenSkin));
        EXPECT_EQ(composition->SkinId, row.chosenSkin) << row.name;
        EXPECT_EQ(composition->RaceId, row.chosenSkin / 10) << row.name;
        EXPECT_EQ(composition->FortressId.has_value(), row.fortressKept) << row.name;
        // The object is expected only where the row supplied one and it was kept. With the bare id
        // it was null from the start, and changing the skin must not load it.
        EXPECT_EQ(composition->Fortress != nullptr, row.fortressKept && row.fortressObject) << row.name;
        EXPECT_EQ(composition->WeaponsIds->count(AnimalType::Small) == 1, row.sharkWeaponKept) << row.name;
        // The count catches a clean-up that goes too far: of the three entries at most the one for
        // Small may go. Moving from race 1 to race 2 leaves two, while moving to race 8 leaves
        // three.
        EXPECT_EQ(composition->WeaponsIds->size(), row.sharkWeaponKept ? 3u : 2u) << row.name;
        EXPECT_EQ(side.SelectedSkin()->Id(), row.chosenSkin) << row.name;
    }
}

// The id is written straight into the composition first, which forces the getter to resolve it.
// The later steps go through the setter.
TEST(OpponentSetupTest, TheFortressIsReadBackByItsIdAndOnlyAUsableOneIsValid) {
    Vexlings::Testing::OnlineBattle online("opponentfortress");
    ASSERT_TRUE(online.LogInWithSampleData());
    MatchSetup match(Vexlings::Testing::HeadlessBattle::HotseatRecord());
    auto composition = std::make_shared<Vexlings::Models::Composition>();
    OpponentSetup side(match, composition, match.Left(), true);
    EXPECT_EQ(side.SelectedFortress(), nullptr);
    EXPECT_FALSE(side.IsSelectedFortressValid());
    EXPECT_FALSE(side.IsSkinConfigured()) << "nothing chosen";

    // "Training Hut" is public: anyone may play it.
    composition->FortressId = 9002;
    // The composition holds just the id here, so this call has to look the fortress up. It also
    // stores what it found, and the pointer comparison below checks that it is the very same
    // object.
    const auto read = side.SelectedFortress();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name(), "Training Hut");
    EXPECT_EQ(composition->Fortress, read) << "kept in the composition";
    EXPECT_TRUE(side.IsSelectedFortressValid());

    // "Ironwood Keep" is nobody's here and not public.
    side.SetSelectedFortress(Cache::Manager().Get<Vexlings::Models::FortressFull>(9001));
    EXPECT_EQ(composition->FortressId, 9001);
    EXPECT_FALSE(side.IsSelectedFortressValid());
    // Null is a legal choice that clears both the id and the object, so the getter has no stale id
    // to load again.
    side.SetSelectedFortress(nullptr);
    EXPECT_FALSE(composition->FortressId.has_value());
    EXPECT_EQ(composition->Fortress, nullptr);

    const auto me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer();
    const auto races = Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*me);
    // This has to be an ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(races.empty());
    side.SetSelectedSkin(Vexlings::Models::Extensions::ModelNavigationExtensions::GetDefaultSkin(*races.front()));
    EXPECT_TRUE(side.IsSkinConfigured()) << "the default skin of a race the player plays";
}

} // namespace
