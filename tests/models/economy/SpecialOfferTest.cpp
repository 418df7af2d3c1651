#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/text/Parse.h"
#include "base/time/DateTime.h"
#include "engine/prefs/PreferenceStores.h"
#include "utils/prefs/Prefs.h"
#include "models/json/BinarySerializedDictionaryExtensions.h"
#include "models/json/Json.h"
#include "models/economy/SpecialOffer.h"

namespace {

using namespace Vexlings::Models;

TEST(BinarySerializedDictionaryTest, WritesAndReadsKeyedText) {
    const std::map<int, int> two{{1, 10}, {2, 20}};
    EXPECT_EQ(BinarySerializedDictionaryExtensions::BinarySerialize(two), "1#10\xC2\xA7" "2#20");
    EXPECT_EQ(BinarySerializedDictionaryExtensions::BinarySerialize(std::map<int, int>{{7, 8}}), "7#8");
    EXPECT_EQ(BinarySerializedDictionaryExtensions::BinarySerialize(std::map<int, int>{}), "");
    const std::map<std::int32_t, vx::DateTime> dates{{3, vx::DateTime(12345)}};
    EXPECT_EQ(BinarySerializedDictionaryExtensions::BinarySerialize(dates), "3#12345");

    auto parseInt = [](std::string_view t) { return vx::Parse<std::int32_t>(t); };
    const auto back = BinarySerializedDictionaryExtensions::BinaryDeserialize<int, int>("1#10\xC2\xA7" "2#20", parseInt, parseInt);
    EXPECT_EQ(back, two);
    EXPECT_THROW((BinarySerializedDictionaryExtensions::BinaryDeserialize<int, int>("", parseInt, parseInt)), vx::FormatException);
    EXPECT_THROW((BinarySerializedDictionaryExtensions::BinaryDeserialize<int, int>("1#2\xC2\xA7" "1#3", parseInt, parseInt)),
                 vx::ArgumentException);
}

class SpecialOfferTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("vx-special-offer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        ::setenv("VEXLINGS_DATA_DIR", _folder.c_str(), 1);
        Engine::Prefs::Store().Unload();
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefString::SpecialOfferStartTime, "");
        vx::DateTime::SetUtcNowProvider([this] { return _now; });
    }
    void TearDown() override {
        vx::DateTime::SetUtcNowProvider({});
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefString::SpecialOfferStartTime, "");
        Engine::Prefs::Store().Unload();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
    vx::DateTime _now{2024, 5, 1, 12, 0, 0, vx::DateTimeKind::Utc};
};

TEST_F(SpecialOfferTest, StartTimeIsFixedOnFirstSightAndKept) {
    SpecialOffer offer;
    offer.SetId(4);
    offer.StartDateUtc = vx::DateTime(2024, 5, 3, 0, 0, 0, vx::DateTimeKind::Utc);
    bool newly = false;
    EXPECT_EQ(offer.GetStartTime(newly), *offer.StartDateUtc);
    EXPECT_TRUE(newly);
    _now = _now.AddDays(10);
    EXPECT_EQ(offer.GetStartTime(newly), *offer.StartDateUtc);
    EXPECT_FALSE(newly);

    SpecialOffer other;
    other.SetId(9);
    EXPECT_EQ(other.GetStartTime(newly), _now);
    EXPECT_TRUE(newly);
    EXPECT_EQ(Vexlings::Game::Utils::Prefs::Get(Vexlings::Game::Utils::PrefString::SpecialOfferStartTime, {}),
              "4#" + std::to_string(offer.StartDateUtc->Ticks()) + "\xC2\xA7" "9#" + std::to_string(_now.Ticks()));
}

TEST_F(SpecialOfferTest, AvailabilityWindowAndItsJson) {
    SpecialOffer offer;
    EXPECT_TRUE(offer.IsAvailable());
    offer.StartDateUtc = _now.AddHours(1);
    EXPECT_FALSE(offer.IsAvailable());
    offer.StartDateUtc = _now.AddHours(-1);
    offer.EndDateUtc = _now.AddHours(-0.5);
    EXPECT_FALSE(offer.IsAvailable());
    offer.EndDateUtc = _now;
    EXPECT_TRUE(offer.IsAvailable());
    EXPECT_NE(Extensions::ToJson(offer).find(R"("IsAvailable":true)"), std::string::npos);
    const auto read = Extensions::ParseJson<SpecialOffer>(R"({"IsAvailable":false,"IapItem":4,"BonusItems":{"_types":[2]}})");
    EXPECT_EQ(read.IapItem, InAppPurchasedGemsType::GemsHigh);
    ASSERT_TRUE(read.BonusItems.has_value());
    EXPECT_EQ(read.BonusItems->size(), 1u);
}

} // namespace
