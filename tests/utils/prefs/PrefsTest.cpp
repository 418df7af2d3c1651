/*
 * Exercises typed preferences end to end: how a member's name becomes its stored key, which form
 * and which of two stores a value goes to, and what reads, player changes and log-outs do to it.
 * Three layers hold a value: the cache behind Prefs, the plain and protected stores in memory, and
 * their files in the test's folder. Tests write through one layer and look at another, and they
 * restart the engine run when a read has to come from the files. The key tables near the top are
 * the expected results that the helpers and the wipe tests share.
 */
#include "utils/prefs/Prefs.h"
#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferenceStores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Stand-ins for the enumerations that screens keep in PrefEnum members, one per width and kind. In a
// named namespace, so that the helpers the tests do not call are not unused internal functions.
namespace prefstest {
// Numbered from zero, so a stored 1 is Newest and 2 is Cheapest.
VX_ENUM(Sorting, std::uint8_t, TopSellers, Newest, Cheapest);
// All is the union of the declared bits: 1 + 2 + 4 = 7.
VX_FLAGS_ENUM(Categories, std::uint8_t, (None, 0), (Castle, 1), (Tower, 2), (Bunker, 4), (All, 7));
// Last takes bit 30, the highest one below the sign bit, so a combination with it is still a
// positive 32-bit number.
VX_FLAGS_ENUM(Hints, std::int32_t, (None, 0), (Aim, 1), (Power, 2), (Last, 1 << 30));
} // namespace prefstest

namespace {

using Vexlings::Game::Menu::MultipleSelectorCategories;
using namespace Vexlings::Game::Utils;
using prefstest::Categories;
using prefstest::Hints;
using prefstest::Sorting;

// Every member with its stored key.
const std::map<std::string, std::string> kStoredKeys = {
    {"News_ShowUnreadOnly", "Prefs||News||ShowUnreadOnly"},
    {"Workshop_LeftHanded", "Prefs||Workshop||LeftHanded"},
    {"Ranked_AutomaticSearching", "Prefs||Ranked||AutomaticSearching"},
    {"WeaponsSelection_UseGridView", "Prefs||WeaponsSelection||UseGridView"},
    {"FortressSelection_FavoritesOnly", "Prefs||FortressSelection||FavoritesOnly"},
    {"Battlefield_ShowDetailedIngameMissionRecap", "Prefs||Battlefield||ShowDetailedIngameMissionRecap"},
    {"Bazaar_FortressPriceFilter", "Prefs||Bazaar||FortressPriceFilter"},
    {"Workshop_LastEdited", "Prefs||Workshop||LastEdited"},
    {"Workshop_SelCategory", "Prefs||Workshop||SelCategory"},
    {"Bazaar_SelectedScene", "Prefs||Bazaar||SelectedScene"},
    {"Workshop_SelectedScene", "Prefs||Workshop||SelectedScene"},
    {"Ranked_LastDisplayedStatus", "Prefs||Ranked||LastDisplayedStatus"},
    {"DeviceId", "device_id"},
    {"Timezone", "timezone"},
    {"LastPlayerId", "last_player_id"},
    {"Bazaar_SelectedPanel", "Prefs||Bazaar||SelectedPanel"},
    {"Workshop_SelectedPanel", "Prefs||Workshop||SelectedPanel"},
    {"Data_RowVersion", "Prefs||Data||RowVersion"},
    {"LastRunVersion", "last_run_version"},
    {"Options_SfxVolume", "Prefs||Options||SfxVolume"},
    {"Options_BgmVolume", "Prefs||Options||BgmVolume"},
    {"Options_VocalVolume", "Prefs||Options||VocalVolume"},
    {"CpuHash", "cpu_hash"},
    {"FreeRaces_LastShown", "Prefs||FreeRaces||LastShown"},
    {"VideoRecording_SavePath", "Prefs||VideoRecording||SavePath"},
    {"Workshop_InvalidFortressesNotificationHistory", "Prefs||Workshop||InvalidFortressesNotificationHistory"},
    {"RaceSkinSelection_LastSelectedSkins", "Prefs||RaceSkinSelection||LastSelectedSkins"},
    {"LastOsVersion", "last_os_version"},
    {"PushNotificationsId", "push_notifications_id"},
    {"AccessToken", "access_token"},
    {"IotToken", "iot_token"},
    {"RefreshToken", "refresh_token"},
    {"PlayerName", "player_name"},
    {"DeviceGuid", "device_guid"},
    {"Api_SasBlob", "Prefs||Api||SasBlob"},
    {"Workshop_RecentBlocks", "Prefs||Workshop||RecentBlocks"},
    {"AppleUserId", "apple_user_id"},
    {"SpecialOfferStartTime", "special_offer_start_time"},
    {"DevicePassword", "device_password"},
    {"Data_CacheDigests", "Prefs||Data||CacheDigests"},
    {"StoreRatingsPrompt_NextPrompt", "Prefs||StoreRatingsPrompt||NextPrompt"},
    {"AccountProtection_LastPasswordAssignPrompt", "Prefs||AccountProtection||LastPasswordAssignPrompt"},
    {"MainMenu_LastTipOfTheDayShown", "Prefs||MainMenu||LastTipOfTheDayShown"},
    {"News_SelectedFilters", "Prefs||News||SelectedFilters"},
    {"Bazaar_FortressSorting", "Prefs||Bazaar||FortressSorting"},
    {"Bazaar_FortressCategoryFilters", "Prefs||Bazaar||FortressCategoryFilters"},
    {"Tutorial_ShownHints", "Prefs||Tutorial||ShownHints"},
    {"ClientType", "client_type"},
    {"Friends_LastGameMode", "Prefs||Friends||LastGameMode"},
};

// A value under one of these keys must be in the protected store and absent from the plain one;
// for the other text members it is the reverse.
const std::set<std::string> kCredentialKeys = {"access_token", "iot_token",       "refresh_token",
                                               "Prefs||Api||SasBlob", "device_guid", "device_password"};

// Kept when another player logs in: the volumes, the video folder, the client type, the last player
// id and the authentication group.
const std::set<std::string> kKeptOnPlayerChange = {
    "Prefs||Options||SfxVolume", "Prefs||Options||BgmVolume", "Prefs||Options||VocalVolume",
    "Prefs||VideoRecording||SavePath", "client_type", "last_player_id",
    "access_token", "iot_token", "refresh_token", "player_name", "device_id", "push_notifications_id",
    "device_password",
};
// Not the same group as the credentials: the three tokens are in both, but the player name, device
// id and push id are plain values, while the SAS blob, device guid and device password are
// credentials that a log-out leaves alone.
const std::set<std::string> kAuthenticationKeys = {"access_token", "iot_token",  "refresh_token",
                                                   "player_name",  "device_id", "push_notifications_id"};

// Returns the raw bytes of a file; one that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test runs over its own data folder; a restart ends the engine run (the stores save and
// forget, the cache empties) and starts a new one over the same folder.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-typed-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process may have had the same id and left files behind, so the folder is
        // cleared before anything can load from it.
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // Both stores drop what they hold after the variable names the new folder and before a
        // driver starts, so that no values from an earlier test's folder carry over.
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        driver = std::make_unique<Engine::HeadlessDriver>();
        Restart(); // forgets whatever an earlier test cached
    }
    void TearDown() override {
        // The driver goes first: ending the run saves the stores, and that save still needs the
        // variable and the folder. Done last, it could write to another place or bring the folder
        // back.
        driver.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    void Restart() {
        // The old driver is destroyed before the new one is built. A plain assignment from
        // make_unique would construct the second while the first was still alive, and the save at
        // the end of the old run would come after the new start.
        driver.reset();
        driver = std::make_unique<Engine::HeadlessDriver>();
    }
    // Whether the key is present in either store.
    static bool Stored(const std::string& key) {
        return Engine::Prefs::HasKey(key) || Engine::ProtectedPrefs::HasKey(key);
    }

    std::filesystem::path dir;
    // Owns the current engine run; resetting it is what ends the run.
    std::unique_ptr<Engine::HeadlessDriver> driver;
    // As a member of the fixture it captures from before SetUp until after TearDown, so messages
    // logged during restarts are included.
    Vexlings::Testing::ScopedLogCapture log;
};

// Every member, with a value of its kind that no default matches; `Check` reads it back.
struct MemberValues {
    // The index is the member's position within its kind: the third integer member gets 102.
    // Writer and checker must therefore walk the members in the same order.
    static int IntOf(int index) { return 100 + index; }
    // Below the 32-bit range, so a value cut to an int on its way would not compare equal.
    static std::int64_t LongOf(int index) { return -9'000'000'000LL - index; }
    // A quarter is exact in binary, so 0.25, 1.25 and 2.25 can be compared with plain equality
    // after a trip through text or memory.
    static float FloatOf(int index) { return 0.25f + static_cast<float>(index); }
    static std::string TextOf(PrefString pref) { return "value of " + ToString(pref); }
    // Consecutive days from 5 April 2023. The 900 milliseconds are there to show where fractions
    // survive and where they are lost.
    static vx::DateTime DateOf(int index) { return vx::DateTime(2023, 4, 5 + index, 6, 7, 8, 900, vx::DateTimeKind::Utc); }
    // Starts at bit 3, which Hints does not declare: index 0 gives 8, index 4 gives 128. Reading
    // these back also shows that undeclared flags are kept. An index above 27 would reach the sign
    // bit.
    static Hints EnumOf(int index) { return static_cast<Hints>(1 << (index + 3)); }

    // Writes every member through Prefs. The counter starts again at zero for each kind, and the
    // checking loops have to do the same. The last player id is overwritten too, so a test that
    // depends on it must set it again afterwards.
    static void SetAll() {
        for (PrefBool pref : vx::GetValues<PrefBool>()) Prefs::Set(pref, true);
        int i = 0;
        for (PrefInt pref : vx::GetValues<PrefInt>()) Prefs::Set(pref, IntOf(i++));
        i = 0;
        for (PrefLong pref : vx::GetValues<PrefLong>()) Prefs::Set(pref, LongOf(i++));
        i = 0;
        for (PrefFloat pref : vx::GetValues<PrefFloat>()) Prefs::Set(pref, FloatOf(i++));
        for (PrefString pref : vx::GetValues<PrefString>()) Prefs::Set(pref, TextOf(pref));
        i = 0;
        for (PrefDate pref : vx::GetValues<PrefDate>()) Prefs::Set(pref, DateOf(i++));
        i = 0;
        for (PrefEnum pref : vx::GetValues<PrefEnum>()) Prefs::Set(pref, EnumOf(i++));
    }
};

// Appends the stored key of each member of one kind, after comparing it with the table. The list
// is an out parameter because a fatal gtest assertion needs a function that returns void. Such a
// failure leaves only this function, so a member without a table entry ends its kind early and the
// caller goes on with a shorter list.
template <class E>
void CollectKeys(std::vector<std::string>& keys) {
    for (E pref : vx::GetValues<E>()) {
        auto it = kStoredKeys.find(ToString(pref));
        ASSERT_NE(it, kStoredKeys.end()) << ToString(pref);
        EXPECT_EQ(Prefs::GetPrefName(pref), it->second);
        keys.push_back(it->second);
    }
}

// Keys of all seven kinds, grouped by kind; the tests use it to ask about every member without
// knowing its type.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    CollectKeys<PrefBool>(keys);
    CollectKeys<PrefInt>(keys);
    CollectKeys<PrefLong>(keys);
    CollectKeys<PrefFloat>(keys);
    CollectKeys<PrefString>(keys);
    CollectKeys<PrefDate>(keys);
    CollectKeys<PrefEnum>(keys);
    return keys;
}

TEST(PrefsKeyRuleTest, NamesGiveTheirStoredKeys) {
    // An underscore anywhere in the name selects the path form: "Prefs||" in front and each
    // underscore turned into "||", so the two in "A__B" give four bars. A name without one becomes
    // snake case, where a run of capitals stays together except for its last letter when a
    // lowercase one follows: "ABCDefGHIjk" splits as ABC, Def, GH, Ijk. A digit never starts a new
    // word, but a capital after a digit does, as in "level10_boss" and "2_fast".
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Workshop_LeftHanded", "Prefs||Workshop||LeftHanded"},
        {"Item_With_HTTPCode", "Prefs||Item||With||HTTPCode"}, // never snake-cased
        {"A__B", "Prefs||A||||B"},
        {"_Leading", "Prefs||||Leading"},
        {"LastPlayerId", "last_player_id"},
    {"Bazaar_SelectedPanel", "Prefs||Bazaar||SelectedPanel"},
    {"Workshop_SelectedPanel", "Prefs||Workshop||SelectedPanel"},
        {"CpuHash", "cpu_hash"},
        {"ClientType", "client_type"},
        {"HTTPServer", "http_server"},
        {"getHTTPResponseCode", "get_http_response_code"},
        {"ABCDefGHIjk", "abc_def_gh_ijk"},
        {"IOStream", "io_stream"},
        {"ABC", "abc"},
        {"X", "x"},
        {"aB", "a_b"},
        {"Level10Boss", "level10_boss"},
        {"HTTP2Server", "http2_server"},
        {"2Fast", "2_fast"},
        {"Area51", "area51"},
        {"Snake-Case Name", "snake_case_name"},
        {"Tab\tName", "tab_name"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Prefs::GetPrefName(c.name), c.key) << c.name;
}

TEST(PrefsKeyRuleTest, EveryMemberHasItsOwnStoredKey) {
    std::vector<std::string> keys = AllKeys();
    // The number of members over all kinds. A new member needs an entry in the key table and a
    // higher count here.
    EXPECT_EQ(keys.size(), 49u);
    // A set drops duplicates, so equal sizes mean that no two members share a key, even across
    // kinds. They must not, since kinds share a store and one would overwrite the other.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

TEST_F(PrefsTest, EveryMemberIsWrittenInItsFormUnderItsKeyAndReadBackAfterARestart) {
    MemberValues::SetAll();
    // The written forms, member by member.
    for (PrefBool pref : vx::GetValues<PrefBool>()) EXPECT_EQ(Engine::Prefs::GetInt(Prefs::GetPrefName(pref), -1), 1);
    // Same member order and same start as in SetAll, so position i has to hold the value for i.
    int i = 0;
    for (PrefInt pref : vx::GetValues<PrefInt>())
        EXPECT_EQ(Engine::Prefs::GetInt(Prefs::GetPrefName(pref)), MemberValues::IntOf(i++));
    // Longs are kept as decimal text. These two members are the first and second of their kind,
    // hence the offsets 0 and 1.
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||Data||RowVersion"), "-9000000000");
    EXPECT_EQ(Engine::Prefs::GetString("last_run_version"), "-9000000001");
    i = 0;
    for (PrefFloat pref : vx::GetValues<PrefFloat>())
        EXPECT_EQ(Engine::Prefs::GetFloat(Prefs::GetPrefName(pref)), MemberValues::FloatOf(i++));
    for (PrefString pref : vx::GetValues<PrefString>()) {
        std::string key = Prefs::GetPrefName(pref);
        bool credential = kCredentialKeys.contains(key);
        EXPECT_EQ(credential ? Engine::ProtectedPrefs::GetString(key) : Engine::Prefs::GetString(key),
                  MemberValues::TextOf(pref))
            << key;
        // Looks in the opposite store: a credential must have left no plain copy, and an ordinary
        // text must not end up among the protected ones.
        EXPECT_FALSE(credential ? Engine::Prefs::HasKey(key) : Engine::ProtectedPrefs::HasKey(key)) << key;
    }
    // Month, day, year, with the fraction dropped. This is the member at index 0, so 5 April; the
    // next one checked is at index 2, so 7 April.
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||StoreRatingsPrompt||NextPrompt"), "04/05/2023 06:07:08");
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||MainMenu||LastTipOfTheDayShown"), "04/07/2023 06:07:08");
    // The client type is the fifth enumeration member, index 4, so its bit is 4 + 3 = 7.
    EXPECT_EQ(Engine::Prefs::GetInt("client_type"), 1 << 7);
    // In the same run the cache answers with the values as written, fractions of a second included.
    EXPECT_EQ(Prefs::Get(PrefDate::StoreRatingsPrompt_NextPrompt, vx::DateTime::MinValue), MemberValues::DateOf(0));

    // Empties the cache and makes the stores load their files again; without it the reads below
    // would only repeat what was just set.
    Restart();
    // From here on each default differs from the value written, so a lost value cannot pass as a
    // stored one.
    for (PrefBool pref : vx::GetValues<PrefBool>()) EXPECT_TRUE(Prefs::Get(pref, false));
    i = 0;
    for (PrefInt pref : vx::GetValues<PrefInt>()) EXPECT_EQ(Prefs::Get(pref, 0), MemberValues::IntOf(i++));
    i = 0;
    for (PrefLong pref : vx::GetValues<PrefLong>()) EXPECT_EQ(Prefs::Get(pref, 0), MemberValues::LongOf(i++));
    i = 0;
    for (PrefFloat pref : vx::GetValues<PrefFloat>()) EXPECT_EQ(Prefs::Get(pref, 0.0f), MemberValues::FloatOf(i++));
    for (PrefString pref : vx::GetValues<PrefString>()) EXPECT_EQ(Prefs::Get(pref, ""), MemberValues::TextOf(pref));
    i = 0;
    for (PrefDate pref : vx::GetValues<PrefDate>()) {
        vx::DateTime read = Prefs::Get(pref, vx::DateTime::MinValue);
        vx::DateTime written = MemberValues::DateOf(i++);
        // Written at 8.900 seconds, read at 8.000.
        EXPECT_EQ(read, written.AddMilliseconds(-900)); // to the whole second
        // The stored text has no place for the kind, so a UTC date comes back without one.
        EXPECT_EQ(read.Kind(), vx::DateTimeKind::Unspecified);
    }
    i = 0;
    for (PrefEnum pref : vx::GetValues<PrefEnum>()) EXPECT_EQ(Prefs::Get(pref, Hints::None), MemberValues::EnumOf(i++));
}

TEST_F(PrefsTest, ReadsFollowTheRulesOfTheirKind) {
    // Booleans: the default is never written; any non-zero number is true.
    EXPECT_TRUE(Prefs::Get(PrefBool::Workshop_LeftHanded, true));
    EXPECT_FALSE(Engine::Prefs::HasKey("Prefs||Workshop||LeftHanded"));
    Engine::Prefs::SetInt("Prefs||News||ShowUnreadOnly", 0);
    Engine::Prefs::SetInt("Prefs||Ranked||AutomaticSearching", 5);
    // A stored zero is a value, not an absence: it wins over the default of true.
    EXPECT_FALSE(Prefs::Get(PrefBool::News_ShowUnreadOnly, true));
    EXPECT_TRUE(Prefs::Get(PrefBool::Ranked_AutomaticSearching, false));

    // Integers: with the flag, a value equal to the default is written back; another value is not.
    EXPECT_EQ(Prefs::Get(PrefInt::Timezone, 7, true), 7);
    // The fallback of -1 would show if the default had not been written.
    EXPECT_EQ(Engine::Prefs::GetInt("timezone", -1), 7);
    Engine::Prefs::SetInt("Prefs||Workshop||SelCategory", 3);
    // The stored 3 wins, and the flag does not replace it with the default.
    EXPECT_EQ(Prefs::Get(PrefInt::Workshop_SelCategory, 7, true), 3);
    // The first default used sticks in the cache until the value is written.
    EXPECT_EQ(Prefs::Get(PrefInt::Bazaar_FortressPriceFilter, 5), 5);
    // The second call names another default and still gets the 5 that the first one cached,
    // although the store has no such key.
    EXPECT_EQ(Prefs::Get(PrefInt::Bazaar_FortressPriceFilter, 9), 5);
    EXPECT_FALSE(Engine::Prefs::HasKey("Prefs||Bazaar||FortressPriceFilter"));
    Prefs::Set(PrefInt::Bazaar_FortressPriceFilter, 9);
    EXPECT_EQ(Prefs::Get(PrefInt::Bazaar_FortressPriceFilter, 5), 9);

    // Longs: text that is not a whole number reads as the default, written back only with the flag.
    Engine::Prefs::SetString("Prefs||Data||RowVersion", "123a");
    // Twenty digits, while the largest signed 64-bit number has nineteen, so this overflows. The
    // text above fails for its trailing letter: leading digits alone are not enough.
    Engine::Prefs::SetString("last_run_version", "99999999999999999999");
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, 4), 4);
    // Without the flag the unreadable text stays as it was.
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||Data||RowVersion"), "123a");
    EXPECT_EQ(Prefs::Get(PrefLong::LastRunVersion, 6, true), 6);
    EXPECT_EQ(Engine::Prefs::GetString("last_run_version"), "6");

    // Texts: never null.
    Prefs::Set(PrefString::FreeRaces_LastShown, {});
    // The fallback tells a stored empty text from a missing key.
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||FreeRaces||LastShown", "absent"), "");
    EXPECT_EQ(Prefs::Get(PrefString::DeviceGuid, {}), "");

    // Dates: unreadable text reads as the default; with the flag it is replaced by the default.
    const vx::DateTime fallback(2024, 2, 29, 23, 59, 58);
    // Has the right shape, but month 13, day 45 and hour 99 are out of range.
    Engine::Prefs::SetString("Prefs||MainMenu||LastTipOfTheDayShown", "13/45/2020 99:00:00");
    EXPECT_EQ(Prefs::Get(PrefDate::MainMenu_LastTipOfTheDayShown, fallback), fallback);
    EXPECT_EQ(Prefs::Get(PrefDate::AccountProtection_LastPasswordAssignPrompt, vx::DateTime::MinValue, true),
              vx::DateTime::MinValue);
    EXPECT_EQ(Engine::Prefs::GetString("Prefs||AccountProtection||LastPasswordAssignPrompt"), "01/01/0001 00:00:00");

    Restart();
    // A different fallback than before, so the minimum date can only come from the stored text.
    EXPECT_EQ(Prefs::Get(PrefDate::AccountProtection_LastPasswordAssignPrompt, fallback), vx::DateTime::MinValue);
    // The 7 that was written back as a default earlier outlasts the run and wins over the new
    // default.
    EXPECT_EQ(Prefs::Get(PrefInt::Timezone, 1500), 7);
}

TEST_F(PrefsTest, EnumerationsReadAsTheirTypeAllows) {
    // A store that holds exactly this number reads as if the key were missing, so each type falls
    // back to its default.
    constexpr int absent = std::numeric_limits<int>::max();
    const struct {
        int stored;
        Sorting sorting;       // not flags, 8-bit, default Newest
        Categories categories; // flags, 8-bit, default All
        Hints hints;           // flags, 32-bit, default Aim
    } cases[] = {
        {1, Sorting::Newest, Categories::Castle, Hints::Aim},
        {2, Sorting::Cheapest, Categories::Tower, Hints::Power},
        {9, Sorting::Newest, static_cast<Categories>(9), static_cast<Hints>(9)}, // undeclared
        {255, Sorting::Newest, static_cast<Categories>(255), static_cast<Hints>(255)},
        {300, Sorting::Newest, Categories::All, static_cast<Hints>(300)}, // wider than 8 bits
        {-1, Sorting::Newest, Categories::All, static_cast<Hints>(-1)},
        {absent, Sorting::Newest, Categories::All, Hints::Aim}, // the absent marker
    };
    // One number is stored under three keys and read as three types. An enumeration without flags
    // accepts declared values only, so 9 gives its default. Flags accept any bits that fit the
    // width: 9 is kept as 8 + 1, while 300 does not fit in 8 bits and gives All rather than its
    // low byte, 44.
    for (const auto& c : cases) {
        Engine::Prefs::SetInt("Prefs||Bazaar||FortressSorting", c.stored);
        Engine::Prefs::SetInt("Prefs||Bazaar||FortressCategoryFilters", c.stored);
        Engine::Prefs::SetInt("Prefs||Tutorial||ShownHints", c.stored);
        EXPECT_EQ(Prefs::Get(PrefEnum::Bazaar_FortressSorting, Sorting::Newest), c.sorting) << c.stored;
        EXPECT_EQ(Prefs::Get(PrefEnum::Bazaar_FortressCategoryFilters, Categories::All), c.categories) << c.stored;
        EXPECT_EQ(Prefs::Get(PrefEnum::Tutorial_ShownHints, Hints::Aim), c.hints) << c.stored;
        // Otherwise the cache would answer the next row with this row's values.
        Restart();
    }
    // With the flag, a value that reads as absent is replaced by the default.
    Engine::Prefs::SetInt("Prefs||Bazaar||FortressSorting", 9);
    // The stored 9 is undeclared and so counts as absent. The default takes its place in the store
    // as well, as the number 2.
    EXPECT_EQ(Prefs::Get(PrefEnum::Bazaar_FortressSorting, Sorting::Cheapest, true), Sorting::Cheapest);
    EXPECT_EQ(Engine::Prefs::GetInt("Prefs||Bazaar||FortressSorting"), 2);
    // Bits 30 and 0 together, 1073741825, must survive the trip through the file without loss.
    Prefs::Set(PrefEnum::ClientType, Hints::Last | Hints::Aim);
    Restart();
    EXPECT_EQ(Prefs::Get(PrefEnum::ClientType, Hints::None), Hints::Last | Hints::Aim);
}

TEST_F(PrefsTest, SelectorCategoriesUseTheirSceneMembers) {
    // A selector category is translated to a scene member of the same name, so the value lands
    // under that member's key.
    Prefs::Set(MultipleSelectorCategories::Bazaar, 12);
    EXPECT_EQ(Engine::Prefs::GetInt("Prefs||Bazaar||SelectedScene"), 12);
    EXPECT_EQ(Prefs::Get(MultipleSelectorCategories::Workshop, 4), 4);
    EXPECT_FALSE(Engine::Prefs::HasKey("Prefs||Workshop||SelectedScene"));
    // A number outside the two categories used above; neither a read nor a write may pick some
    // member for it.
    const auto unknown = static_cast<MultipleSelectorCategories>(5);
    EXPECT_THROW(Prefs::Get(unknown, 1), vx::NotSupportedException);
    EXPECT_THROW(Prefs::Set(unknown, 1), vx::NotSupportedException);
}

TEST_F(PrefsTest, AnotherPlayerWipesAllButTheKeptMembers) {
    // With no id stored there is no earlier player to differ from, so nothing is wiped and the
    // result is false.
    EXPECT_FALSE(Prefs::ResetPrefsIfPlayerDiffers(7)); // first log-in: the id is stored
    EXPECT_EQ(Engine::Prefs::GetInt("last_player_id"), 7);
    EXPECT_FALSE(Prefs::ResetPrefsIfPlayerDiffers(7));
    MemberValues::SetAll();
    // SetAll has just replaced the id with its own number of 100 or more. Putting 7 back makes the
    // change, and the message about it, run from 7 to 8.
    Prefs::Set(PrefInt::LastPlayerId, 7);
    EXPECT_TRUE(Prefs::ResetPrefsIfPlayerDiffers(8));
    EXPECT_THAT(log->Messages(), ::testing::Contains("Player has changed (7 -> 8): resetting player prefs"));

    int wiped = 0;
    for (const std::string& key : AllKeys()) {
        bool kept = kKeptOnPlayerChange.contains(key);
        // Holds in both directions: a kept key must still be there, and any other must be gone
        // from both stores.
        EXPECT_EQ(Stored(key), kept) << key;
        wiped += !kept;
    }
    // 49 members less the 13 kept keys.
    EXPECT_EQ(wiped, 36);
    // The key is kept, but its value moves on to the new player.
    EXPECT_EQ(Prefs::Get(PrefInt::LastPlayerId, 0), 8);
    // Wiped members are gone from the cache too; kept ones still read their values.
    EXPECT_EQ(Prefs::Get(PrefInt::Workshop_LastEdited, -5), -5);
    // The default differs from the value set before, so getting it shows that neither the cache
    // nor a store still answers.
    EXPECT_EQ(Prefs::Get(PrefString::Api_SasBlob, "none"), "none");
    EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), MemberValues::TextOf(PrefString::RefreshToken));
    EXPECT_EQ(Prefs::Get(PrefFloat::Options_BgmVolume, -15.0f), MemberValues::FloatOf(1));

    Restart();
    // Asked again after a reload, because a wipe that changed only memory would bring the old
    // values back at the next start.
    for (const std::string& key : AllKeys()) EXPECT_EQ(Stored(key), kKeptOnPlayerChange.contains(key)) << key;
}

TEST_F(PrefsTest, LogOutWipesTheAuthenticationGroupOnly) {
    MemberValues::SetAll();
    Prefs::ClearAuthenticationPrefs();
    EXPECT_THAT(log->Messages(), ::testing::Contains("Resetting authentication prefs"));
    // The reverse of the player test: here the set lists what goes, and every other key stays.
    for (const std::string& key : AllKeys()) EXPECT_EQ(Stored(key), !kAuthenticationKeys.contains(key)) << key;
    EXPECT_EQ(Prefs::Get(PrefInt::DeviceId, 0), 0);
    EXPECT_EQ(Prefs::Get(PrefString::AccessToken, ""), "");
    // A credential, but outside the authentication group, so a log-out must not touch it.
    EXPECT_EQ(Prefs::Get(PrefString::Api_SasBlob, ""), MemberValues::TextOf(PrefString::Api_SasBlob));
}

TEST_F(PrefsTest, CredentialsLiveOnlyInTheOwnerOnlyFile) {
    // Each text is unique, so finding it in a file can only mean that this credential was written
    // there.
    const std::vector<std::pair<PrefString, std::string>> secrets = {
        {PrefString::AccessToken, "secret-access-1"},
        {PrefString::RefreshToken, "secret-refresh-2"},
        {PrefString::IotToken, "secret-iot-3"},
        {PrefString::Api_SasBlob, "secret-sas-4"},
        {PrefString::DevicePassword, "secret-device-5"},
    };
    for (const auto& [pref, value] : secrets) Prefs::Set(pref, value);
    // An ordinary text for contrast: it proves that the plain file was really written and read.
    Prefs::Set(PrefString::PlayerName, "Plain Player");
    // Ending the run saves both stores, so the files can be read below.
    Restart();

    const std::string plain = ReadFile(dir / "prefs.txt");
    const std::string protectedText = ReadFile(dir / "protected-prefs.txt");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "protected-prefs.txt").c_str(), &info), 0);
    // The mask leaves only the permission bits: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(plain.find("Plain Player"), std::string::npos);
    for (const auto& [pref, value] : secrets) {
        EXPECT_EQ(plain.find(value), std::string::npos) << value;
        EXPECT_NE(protectedText.find(value), std::string::npos) << value;
        EXPECT_EQ(Prefs::Get(pref, ""), value);
    }
}

TEST_F(PrefsTest, CredentialLeftInThePlainStoreMovesToTheProtectedOne) {
    // Written straight to the plain store, past Prefs, which would have put them in the protected
    // one.
    Engine::Prefs::SetString("refresh_token", "old-refresh");
    Engine::Prefs::SetString("Prefs||Api||SasBlob", "old-sas");
    Restart();

    // Read: moved on the first read, and off the plain file at once.
    EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), "old-refresh");
    EXPECT_FALSE(Engine::Prefs::HasKey("refresh_token"));
    EXPECT_EQ(Engine::ProtectedPrefs::GetString("refresh_token"), "old-refresh");
    // No restart comes before this, so the move must have saved both files by itself.
    EXPECT_EQ(ReadFile(dir / "prefs.txt").find("old-refresh"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "protected-prefs.txt").find("old-refresh"), std::string::npos);
    // Written before it was ever read: the stale plain copy goes too.
    Prefs::Set(PrefString::Api_SasBlob, "new-sas");
    EXPECT_FALSE(Engine::Prefs::HasKey("Prefs||Api||SasBlob"));
    EXPECT_EQ(ReadFile(dir / "prefs.txt").find("old-sas"), std::string::npos);

    Restart();
    // The plain copies are gone, so after the reload both values can only come from the protected
    // file.
    EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), "old-refresh");
    EXPECT_EQ(Prefs::Get(PrefString::Api_SasBlob, ""), "new-sas");
}

// When the protected store cannot be saved, a credential is never deleted from the plain store:
// the next start would otherwise find no token at all (a silent log-out). Once a save succeeds,
// the plain copy goes.
TEST_F(PrefsTest, ACredentialLeavesThePlainStoreOnlyOnceTheProtectedOneIsSaved) {
    // In the second row the new value lives only in memory while the save fails. The next start
    // finds the plain copy and so reads the old value, which is still better than none.
    const struct {
        const char* name;
        std::function<void()> act; // reads or writes the credential while the protected save fails
        std::string expected;      // what the next start reads
    } cases[] = {
        {"moved on its first read", [] { EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), "old-refresh"); }, "old-refresh"},
        {"written before any read", [] { Prefs::Set(PrefString::RefreshToken, "new-refresh"); }, "old-refresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without files and with a fresh run, so nothing saved or cached for the
        // row before can answer.
        std::filesystem::remove_all(dir);
        Restart();
        Engine::Prefs::SetString("refresh_token", "old-refresh");
        // Saves the plain value and clears the cache, so that the action meets it as a leftover
        // from an earlier run.
        Restart();
        // A folder where the protected store's temporary file goes makes every save of it fail.
        std::filesystem::create_directories(dir / "protected-prefs.txt.tmp" / "inside");
        // The folder just made holds another one, so a simple remove cannot clear it out of the
        // way either.
        c.act();
        EXPECT_TRUE(Engine::Prefs::HasKey("refresh_token"));
        EXPECT_NE(ReadFile(dir / "prefs.txt").find("old-refresh"), std::string::npos);
        EXPECT_TRUE(log->Contains("stays in the plain preferences until the protected store can be saved"));
        EXPECT_FALSE(log->Contains("old-refresh")) << "a credential reached the log";
        Restart(); // the protected store still cannot be saved at quit
        // Reads the surviving plain copy and, as the save still fails, must leave it in place once
        // more.
        EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), c.expected);

        // Saves of the protected store can succeed from here on.
        std::filesystem::remove_all(dir / "protected-prefs.txt.tmp");
        Restart();
        EXPECT_EQ(Prefs::Get(PrefString::RefreshToken, ""), c.expected);
        EXPECT_FALSE(Engine::Prefs::HasKey("refresh_token"));
        // Looks for the word that the key and both values have in common, so neither an entry nor
        // a fragment of one may be left.
        EXPECT_EQ(ReadFile(dir / "prefs.txt").find("refresh"), std::string::npos);
        EXPECT_NE(ReadFile(dir / "protected-prefs.txt").find(c.expected), std::string::npos);
    }
}

} // namespace
