/*
 * Checks the rules that combine models with the logged-in player, the static data and the running
 * game: what a player may use or afford, which fortresses can be played, how bots and made-up
 * records are built. The tests come in three layers. The first needs only a fixed clock, the next
 * fills the cache and reads sample players, and the last also boots a headless game on top of
 * that. Login, cache and GameData are shared by the whole process, so the fixtures set them up in
 * a fixed order and undo the login and the cache afterwards. Many results depend on who is logged
 * in, so LogIn has to come before the call being checked.
 */
#include <gtest/gtest.h>

#include "assets/database/RacesDictionary.h"
#include "battle/entities/BattleModelsExtensions.h"
#include "backend/AuthenticationManager.h"
#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Projectile.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "engine/core/scene/SceneObject.h"
#include "lobby/LobbyClient.h"
#include "models/fortress/FortressRatings.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/RuleModifier.h"
#include "tests/support/HeadlessGame.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/settings/GlobalSettings.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"

#include <algorithm>

namespace {

namespace ModelsExtensions = Vexlings::Game::Utils::ModelsExtensions;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::EntityAvailability;
using Vexlings::Models::FortressCategory;
using Vexlings::Models::FortressFull;
using Vexlings::Models::PlayerFull;

TEST(ModelsExtensionsTest, TimeSinceRegistrationOnTheUtcClock) {
    // Fixes the current time so that the difference is exact: from midnight on 1 March to 06:00 on
    // 2 March is 1 day and 6 hours.
    vx::DateTime::SetUtcNowProvider([] { return vx::DateTime(2024, 3, 2, 6, 0, 0, vx::DateTimeKind::Utc); });
    Vexlings::Models::PlayerFull player;
    player.RegistrationDate = vx::DateTime(2024, 3, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    EXPECT_EQ(ModelsExtensions::GetTimeSinceRegistration(&player), vx::TimeSpan(1, 6, 0, 0));
    EXPECT_THROW(ModelsExtensions::GetTimeSinceRegistration(nullptr), vx::ArgumentNullException);
    // The provider applies to the whole process; an empty one takes the fixed time away again for
    // the tests that follow.
    vx::DateTime::SetUtcNowProvider({});
}

// The sample players and static data, one of the players logged in.
class SamplePlayerRulesTest : public ::testing::Test {
protected:
    // Leaves nobody logged in. A test whose rule depends on the player has to call LogIn itself.
    void SetUp() override {
        Vexlings::Testing::FillCacheWithSampleStaticData();
        players = Vexlings::Models::Extensions::ParseJson<std::vector<std::shared_ptr<PlayerFull>>>(
            Vexlings::Testing::ReadSampleFile("PlayerFull"));
    }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        Vexlings::Models::Caching::Cache::Clear();
    }
    // Can be called repeatedly to switch players within a test. An id that no sample player has
    // leaves the current login as it was.
    void LogIn(std::int32_t id) {
        for (const auto& player : players)
            if (player->Id() == id) AuthenticationManager::SetLoggedInPlayer(player);
    }
    // Hands out the entity that the cache holds, not a copy, so a test that wants to alter one has
    // to copy it first.
    template <class T>
    static std::shared_ptr<T> Cached(std::int32_t id) {
        return Vexlings::Models::Caching::Cache::Manager().Get<T>(id);
    }
    std::vector<std::shared_ptr<PlayerFull>> players;
};

constexpr std::int32_t NEWCOMER = 1001;
constexpr std::int32_t VETERAN = 1002;

TEST_F(SamplePlayerRulesTest, RacesAndSkinsAreUsableWhenFreeOwnedOrFreeOfTheWeek) {
    using Vexlings::Models::Race;
    using Vexlings::Models::Skin;
    struct Case {
        std::int32_t player;
        // Chooses whether the id is looked up among the races or the skins.
        bool isRace;
        std::int32_t id;
        bool unlocked;
        bool available;
    };
    // Unlocked means owned, while available also covers what is free at the moment. Race 3 is
    // therefore usable by the newcomer without being unlocked, and race 4 is neither.
    for (const Case& c : {Case{NEWCOMER, true, 3, false, true},  // free of the week, not owned
                          Case{NEWCOMER, true, 4, false, false}, Case{NEWCOMER, true, 1, true, true}, Case{VETERAN, true, 5, true, true},
                          Case{VETERAN, false, 30, true, true},  // the default skin follows race 3, which is owned
                          Case{NEWCOMER, false, 30, false, true}, // ... not owned, but free (a default skin costs nothing)
                          Case{VETERAN, false, 51, false, false}, Case{VETERAN, false, 11, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.player << (c.isRace ? " race " : " skin ") << c.id);
        LogIn(c.player);
        // Race and Skin pointers have no common type for the conditional, so one branch is cast to
        // the interface and the other converts to it. The raw pointer outlives the temporary
        // shared_ptr and relies on the cache to keep the entity alive.
        const Vexlings::Models::IPurchasable* item =
            c.isRace ? static_cast<const Vexlings::Models::IPurchasable*>(Cached<Race>(c.id).get()) : Cached<Skin>(c.id).get();
        EXPECT_EQ(ModelsExtensions::IsUnlocked(item), c.unlocked);
        EXPECT_EQ(ModelsExtensions::IsAvailableForUse(item), c.available);
    }
    // An owned race that is no longer offered cannot be used.
    LogIn(VETERAN);
    // A copy, because changing the availability of the cached race would alter the data behind
    // every other lookup.
    auto deprecated = std::make_shared<Race>(*Cached<Race>(5));
    deprecated->SetAvailability(EntityAvailability::Deprecated);
    EXPECT_TRUE(ModelsExtensions::IsUnlocked(deprecated.get()));
    EXPECT_FALSE(ModelsExtensions::IsAvailableForUse(deprecated.get()));

    AuthenticationManager::SetLoggedInPlayer(nullptr);
    // Ownership has no meaning without a player, so this throws instead of answering false.
    EXPECT_THROW(ModelsExtensions::IsUnlocked(Cached<Race>(4).get()), vx::InvalidOperationException);
    // Nobody is logged in here either, yet the exception is the one for a null argument: the
    // argument is checked first.
    EXPECT_THROW(ModelsExtensions::IsUnlocked(static_cast<const Race*>(nullptr)), vx::ArgumentNullException);
}

TEST_F(SamplePlayerRulesTest, AffordabilityComparesTheBalanceWithThePrice) {
    using Vexlings::Models::Race;
    using Vexlings::Models::Weapon;
    // Races are priced by how many the player owns: the ratio is taken against the current price.
    const auto current = [](const std::shared_ptr<Race>& race, bool gems) {
        const auto price = *race->CurrentPrice();
        return (gems ? *price.Gems() : *price.Coins()).ToSingle();
    };
    // Has to come before the two ratios, because the current price depends on how many races the
    // logged-in player owns.
    LogIn(NEWCOMER);
    const float hippos = 500.0f / current(Cached<Race>(4), false);
    const float lions = 20.0f / current(Cached<Race>(5), true);
    // The ratio is capped at 1, so a price within reach would hide the division. This makes sure
    // that the coin case yields a real fraction.
    ASSERT_LT(hippos, 1.0f);
    struct Case {
        std::int32_t player;
        const char* what;
        std::shared_ptr<Vexlings::Models::IPurchasable> item;
        bool considerGems;
        float ratio;
    };
    // The results form a scale: 0 when the needed currency is not considered, a fraction when the
    // balance falls short, 1 when it suffices, and 2 for an item that is owned or free. The
    // veteran's 340 gems for a price of 60 would be about 5.67 uncapped, and give 1.
    for (const Case& c : {Case{NEWCOMER, "500 coins for a coin price", Cached<Race>(4), false, hippos},
                          Case{NEWCOMER, "no gems considered for a gem price", Cached<Race>(5), false, 0.0f},
                          Case{NEWCOMER, "20 gems for a gem price", Cached<Race>(5), true, lions},
                          Case{VETERAN, "340 gems for 60", Cached<Weapon>(8), true, 1.0f},
                          Case{VETERAN, "owned", Cached<Weapon>(3), false, 2.0f},
                          Case{NEWCOMER, "free", Cached<Weapon>(1), false, 2.0f}}) {
        SCOPED_TRACE(c.what);
        LogIn(c.player);
        EXPECT_NEAR(ModelsExtensions::GetAffordabilityRatio(c.item.get(), c.considerGems), c.ratio, 1e-6);
    }
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    // Unlike IsUnlocked, this answers 0 without a login and does not throw.
    EXPECT_EQ(ModelsExtensions::GetAffordabilityRatio(Cached<Race>(4).get(), true), 0.0f);
}

TEST_F(SamplePlayerRulesTest, PlayableAndBoughtFortresses) {
    LogIn(VETERAN);
    const auto all = Vexlings::Models::Caching::Cache::Manager().GetAll<FortressFull>();
    ASSERT_EQ(all.size(), 3u);
    // Sorts the ids so that the comparisons do not depend on the order in which the cache lists
    // the fortresses.
    const auto ids = [](const std::vector<std::shared_ptr<FortressFull>>& fortresses) {
        std::vector<std::int32_t> out;
        for (const auto& fortress : fortresses) out.push_back(fortress->Id());
        std::sort(out.begin(), out.end());
        return out;
    };
    // 9001 is a bought Keep on sale, 9002 and 9003 public Blockhouses.
    EXPECT_EQ(ids(ModelsExtensions::GetPlayable(&all, FortressCategory::Keep | FortressCategory::Stronghold)), std::vector<std::int32_t>{9001});
    EXPECT_EQ(ids(ModelsExtensions::GetPlayable(&all, FortressCategory::Blockhouse)), (std::vector<std::int32_t>{9002, 9003}));
    // A null list counts as empty here, whereas GetPurchasedFortresses refuses a null player.
    EXPECT_TRUE(ModelsExtensions::GetPlayable(nullptr, FortressCategory::All).empty());
    EXPECT_EQ(ids(ModelsExtensions::GetPurchasedFortresses(AuthenticationManager::LoggedInPlayer().get())), std::vector<std::int32_t>{9001});

    // A fortress the player neither owns nor bought, and one whose sale was revoked, cannot be played.
    LogIn(NEWCOMER);
    EXPECT_EQ(ids(ModelsExtensions::GetPlayable(&all, FortressCategory::All)), (std::vector<std::int32_t>{9002, 9003}));
    // Copied from a cached fortress and then changed, so the shared one keeps its owner and
    // status.
    auto own = std::make_shared<FortressFull>(*all.front());
    own->OwnerId = NEWCOMER;
    // A revoked sale blocks even the owner. With NotSold, ownership alone is enough to play it.
    own->Status = Vexlings::Models::FortressSaleStatus::Revoked;
    EXPECT_FALSE(ModelsExtensions::IsAvailableForUse(own.get()));
    own->Status = Vexlings::Models::FortressSaleStatus::NotSold;
    EXPECT_TRUE(ModelsExtensions::IsAvailableForUse(own.get()));
    EXPECT_FALSE(ModelsExtensions::NeedsUserValidation(own.get()));
    EXPECT_THROW(ModelsExtensions::GetPurchasedFortresses(nullptr), vx::ArgumentNullException);
}

TEST_F(SamplePlayerRulesTest, WeaponScoresAndJointValues) {
    Vexlings::Models::Weapon reloading;
    reloading.ReloadTime = 3;
    EXPECT_FLOAT_EQ(ModelsExtensions::ReloadTimeScore(&reloading), 0.5f);
    EXPECT_EQ(ModelsExtensions::ReloadTimeScore(nullptr), 0.0f);
    // Weapon 2: multiplier 1.2, one shot with no deviation and at most 1 degree of random deviation.
    EXPECT_FLOAT_EQ(ModelsExtensions::AccuracyScore(Cached<Vexlings::Models::Weapon>(2).get()), 1.2f * (1.0f - 2.0f / 20.0f));
    EXPECT_EQ(ModelsExtensions::AccuracyScore(nullptr), 0.0f);
    Vexlings::Models::Joint joint;
    joint.ValueModifier = 1.5f;
    EXPECT_FLOAT_EQ(ModelsExtensions::GetJointValue(&joint), 120.0f);
    EXPECT_TRUE(ModelsExtensions::IsSameEntity(Cached<Vexlings::Models::Weapon>(2).get(), Cached<Vexlings::Models::Weapon>(2).get()));
    // Both have id 2, but a weapon and a race are different kinds of entity, so an equal id is not
    // enough.
    EXPECT_FALSE(ModelsExtensions::IsSameEntity(Cached<Vexlings::Models::Weapon>(2).get(), Cached<Vexlings::Models::Race>(2).get()));
    EXPECT_FALSE(ModelsExtensions::IsSameEntity(nullptr, Cached<Vexlings::Models::Race>(2).get()));
}

// The rules that reach into the running game: the data loader's caches, the lobby's bot profiles
// and battle actors, on a booted headless engine.
class RunningGameRulesTest : public SamplePlayerRulesTest {
protected:
    // The static data is put into the cache directly, without the game's loader, so the status has
    // to be set by hand. Rules that check it, such as GetInfo, would otherwise refuse to answer.
    void SetUp() override {
        SamplePlayerRulesTest::SetUp();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Vexlings::Game::Data::GameData::Singleton()->SetStaticDataStatus(Vexlings::Game::Data::LoadingStatus::FullyLoaded);
    }
    // Runs in the reverse order of SetUp: the game goes first, while the cache and the login it
    // may still use exist.
    void TearDown() override {
        game.reset();
        SamplePlayerRulesTest::TearDown();
    }
    // Held by pointer so that TearDown can end the game before the cache is cleared; a plain
    // member would live until the fixture itself is destroyed.
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(RunningGameRulesTest, LocalAiCopyIsOneCachedRecordRenamedEachTime) {
    LogIn(VETERAN);
    const auto veteran = AuthenticationManager::LoggedInPlayer();
    const auto first = ModelsExtensions::CreateLocalAiCopy(veteran.get(), "Robo");
    const auto second = ModelsExtensions::CreateLocalAiCopy(veteran.get(), "Tutor");
    // Both calls return the same object, so the second one also renames what the first caller
    // holds: first is now called Tutor too.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Id(), -1);
    EXPECT_EQ(second->Name(), "Tutor");
    EXPECT_EQ(second->MainColor, veteran->MainColor);
    EXPECT_EQ(second->SecondaryColor, veteran->SecondaryColor);
    EXPECT_EQ(second->ExperiencePoints, veteran->ExperiencePoints);
    EXPECT_EQ(second->BannerId, veteran->BannerId);
    // The pole is not taken over from the player, although the banner is.
    EXPECT_EQ(second->BannerPole, Vexlings::Models::Rank::None);
    // The copy is registered under its id of -1, so code that looks up an opponent by id finds it
    // as well.
    EXPECT_EQ(Vexlings::Game::Data::GameData::Singleton()->Opponents().GetFromCacheOnly(-1), first);
    EXPECT_THROW(ModelsExtensions::CreateLocalAiCopy(nullptr, "x"), vx::ArgumentNullException);
}

TEST_F(RunningGameRulesTest, OwnRatingsOnlyForFortressesThatHaveThem) {
    using Vexlings::Models::FortressRatings;
    // A reference to the game's own table, so the entry added below is what the helpers see. The
    // presence of an entry, even one with default ratings, decides whether a fortress has ratings.
    auto& stored = Vexlings::Game::Data::GameData::Singleton()->PurchasedFortressRatings;
    FortressFull bought;
    bought.SetId(9100);
    FortressFull other;
    other.SetId(9101);
    stored[9100] = FortressRatings();
    EXPECT_TRUE(ModelsExtensions::GetOwnRatings(&bought).has_value());
    EXPECT_FALSE(ModelsExtensions::GetOwnRatings(&other).has_value());
    FortressRatings changed;
    ModelsExtensions::SetOwnRatings(&bought, &changed);
    try {
        // Setting ratings never creates an entry: fortress 9101 has none, so it is refused. The
        // exception carries two texts, one with the fortress id and one worded for the user.
        ModelsExtensions::SetOwnRatings(&other, &changed);
        ADD_FAILURE() << "ratings set for a fortress that has none";
    } catch (const Vexlings::Exceptions::UnallowedOperationException& e) {
        EXPECT_STREQ(e.what(), "Fortress #9101 does not have any associated user ratings");
        EXPECT_EQ(e.UserMessage(), "You are not allowed to set custom ratings for this fortress");
    }
    EXPECT_THROW(ModelsExtensions::GetOwnRatings(nullptr), vx::ArgumentNullException);
    EXPECT_THROW(ModelsExtensions::SetOwnRatings(&bought, nullptr), vx::ArgumentNullException);
}

TEST_F(RunningGameRulesTest, OnlineBotGetsTheProfileOfItsMatch) {
    using Vexlings::Models::Player;
    LogIn(VETERAN);
    const auto& profiles = Vexlings::GlobalSettings::FakeOpponents();
    // Both values have to be read before the bot is requested. Until then the profile holds a
    // level offset in ExperiencePoints and a color set id in MainColor, and completing it
    // overwrites both in place.
    const std::int32_t offset = profiles[1]->ExperiencePoints;
    const std::int32_t colorSetId = profiles[1]->MainColor;
    const auto colors = Cached<Vexlings::Models::ColorSet>(colorSetId);

    auto standIn = std::make_shared<Player>();
    standIn->SetId(Player::ONLINE_BOT_ID);
    standIn->SetName(std::string(Player::ONLINE_BOT_NAME));
    // Match 16 of 15 profiles: the second one, completed in place once.
    const auto bot = ModelsExtensions::GetCustomizedBotIfNeeded(standIn, 16, false);
    ASSERT_EQ(bot, profiles[1]);
    EXPECT_EQ(bot->Id(), Player::ONLINE_BOT_ID);
    EXPECT_EQ(bot->MainColor, colors->MainColor);
    EXPECT_EQ(bot->SecondaryColor, colors->SecondaryColor);
    // The bot follows the level of the logged-in player, counted up to 85, and never falls below
    // 2. With an offset of -3, for example, a player at level 100 would meet a bot at 85 - 3 = 82.
    const int expectedLevel = std::max(2, offset + std::min<int>(AuthenticationManager::LoggedInPlayer()->Level(), 85));
    EXPECT_EQ(bot->Level(), expectedLevel);
    EXPECT_EQ(Vexlings::Game::ApiProxy::LobbyClient::GetBotPlayer(1), bot);
    // Completing it twice would take the finished experience points for an offset and the finished
    // color for a color set id.
    EXPECT_EQ(bot->Level(), expectedLevel) << "a completed profile is never completed again";

    // A bot that already shows its profile, and any other player, stay as they are.
    EXPECT_EQ(ModelsExtensions::GetCustomizedBotIfNeeded(bot, 3, false), bot);
    // The last argument forces a new choice, so the bot changes to the profile of match 3. It has
    // no effect on a human player or on null.
    EXPECT_EQ(ModelsExtensions::GetCustomizedBotIfNeeded(bot, 3, true), profiles[3]);
    const auto human = std::make_shared<Player>();
    human->SetId(7);
    EXPECT_EQ(ModelsExtensions::GetCustomizedBotIfNeeded(human, 3, true), human);
    EXPECT_EQ(ModelsExtensions::GetCustomizedBotIfNeeded(nullptr, 3, true), nullptr);
    // No match anywhere: the first profile.
    EXPECT_EQ(Vexlings::Game::ApiProxy::LobbyClient::GetBotPlayer(std::nullopt), profiles[0]);
}

TEST_F(RunningGameRulesTest, PortraitsRuleTextsAndMissionTargets) {
    using Vexlings::Models::AnimalType;
    using Vexlings::Models::DamageTarget;
    using Vexlings::Models::MissionCondition;
    using Vexlings::Models::MissionConditionAssignment;
    Vexlings::Models::Player player;
    std::shared_ptr<Vexlings::Models::Skin> skin;
    // Starts with a value that neither lookup should return, so an output left unwritten would
    // show.
    AnimalType animal = AnimalType::Small;
    player.PortraitId = 2;
    ModelsExtensions::GetPortraitIndices(&player, skin, animal);
    EXPECT_EQ(skin, Vexlings::Game::AssetsDatabase::RacesDictionary::GenericSkin());
    EXPECT_EQ(animal, AnimalType::Tall);
    // The results fit a split by ten: 501 gives skin 50 with 1 left for the animal, and 2 above
    // gives skin 0, the generic one, with 2 left.
    player.PortraitId = 501;
    ModelsExtensions::GetPortraitIndices(&player, skin, animal);
    EXPECT_EQ(skin, Cached<Vexlings::Models::Skin>(50));
    EXPECT_EQ(animal, AnimalType::Fat);

    EXPECT_EQ(ModelsExtensions::GetInfo(static_cast<Vexlings::Models::RuleModifiers>(4)), Cached<Vexlings::Models::RuleModifier>(4));
    // Only the status changes and the modifier is still in the cache, so the refusal comes from
    // the status check and not from a failed lookup.
    Vexlings::Game::Data::GameData::Singleton()->SetStaticDataStatus(Vexlings::Game::Data::LoadingStatus::NotLoaded);
    try {
        ModelsExtensions::GetInfo(static_cast<Vexlings::Models::RuleModifiers>(4));
        ADD_FAILURE() << "rule read before the static data";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Unable to get RuleModifier details: static game data is not loaded yet.");
    }

    // Without a parameter the assignment keeps it unset, which is the state that the last list
    // needs.
    auto target = [](MissionCondition condition, std::optional<std::int32_t> parameter) {
        MissionConditionAssignment assignment(condition);
        if (parameter) assignment.SetParameter(parameter);
        return assignment;
    };
    const std::vector<MissionConditionAssignment> none;
    const std::vector<MissionConditionAssignment> fortress{target(MissionCondition::HitTarget, 2), target(MissionCondition::HitTarget, 1)};
    const std::vector<MissionConditionAssignment> unset{target(MissionCondition::HitTarget, std::nullopt)};
    // No condition on the target means no restriction, hence All. A HitTarget without its
    // parameter is an error and does not fall back to All.
    EXPECT_EQ(ModelsExtensions::GetDamageTarget(&none), DamageTarget::All);
    EXPECT_EQ(ModelsExtensions::GetDamageTarget(&fortress), DamageTarget::Fortress);
    EXPECT_THROW(ModelsExtensions::GetDamageTarget(&unset), vx::InvalidOperationException);
    EXPECT_THROW(ModelsExtensions::GetDamageTarget(nullptr), vx::ArgumentNullException);
}

TEST_F(RunningGameRulesTest, ThrownObjectsOfOneKindShareOneMadeUpRecord) {
    using Vexlings::Game::Battlefield::Core::Opponent;
    using Vexlings::Game::Battlefield::Core::Projectile;
    using Vexlings::Models::MaterialType;
    const auto side = Engine::SceneObject::Create("LeftSide Player")->AddComponent<Opponent>();
    const auto first = Engine::SceneObject::Create("Meatball")->AddComponent<Projectile>();
    const auto second = Engine::SceneObject::Create("Meatball")->AddComponent<Projectile>();
    // The first call makes up a record for this name and material, and the second has to find it
    // again. The equal Info pointers below show that the record is shared and not rebuilt.
    ModelsExtensions::InitializeFakeProjectile(first.get(), "Meatball", MaterialType::Organic, side.get());
    ModelsExtensions::InitializeFakeProjectile(second.get(), "Meatball", MaterialType::Organic, side.get());
    ASSERT_NE(first->Info(), nullptr);
    EXPECT_EQ(first->Info(), second->Info());
    EXPECT_EQ(first->Info()->Name(), "Meatball");
    // Modifiers of 1 are neutral, so the thrown object takes its density and durability unchanged
    // from its material.
    EXPECT_EQ(first->Info()->DensityModifier(), 1.0f);
    EXPECT_EQ(first->Info()->DurabilityModifier(), 1.0f);
    // The caller gives only a material type, while the record stores an id, which has to lead to a
    // cached material of that type.
    EXPECT_EQ(Cached<Vexlings::Models::Material>(first->Info()->MaterialId())->Type, MaterialType::Organic);
    EXPECT_EQ(second->OwnerSide.get(), side.get());
    // A null projectile is ignored. The check is simply that the call returns without throwing.
    ModelsExtensions::InitializeFakeProjectile(nullptr, "Meatball", MaterialType::Organic, side.get());
}

} // namespace
