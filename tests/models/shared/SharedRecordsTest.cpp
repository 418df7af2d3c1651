/*
 * Checks small shared records: the wrapping of time zone offsets in TimeZoneRange, and the reading
 * of several records from JSON whose member names begin in lower case.
 */
#include <gtest/gtest.h>

#include "models/json/Json.h"
#include "models/shared/BetaRequest.h"
#include "models/shared/CrowdfundingDetails.h"
#include "models/shared/Log.h"
#include "models/shared/MailContact.h"
#include "models/shared/TimeZoneRange.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

TEST(SharedRecordsTest, TimeZonesAreKeptWithinOneDayAroundUtc) {
    struct Case {
        int minutes;
        int expected;
    };
    // Whole days of 1440 minutes are added or taken away until the offset lies above -720 and at
    // most 720. So -720 becomes 720, 2161 - 2880 gives -719, and -100000 + 69 * 1440 gives -640.
    const Case cases[] = {{-720, 720}, {-721, 719}, {721, -719}, {1440, 0}, {720, 720}, {0, 0},
                          {-2160, 720}, {2161, -719}, {-100000, -640}};
    for (const Case& c : cases) EXPECT_EQ(TimeZoneRange::EnsureProperRange(c.minutes), c.expected) << c.minutes;

    // Both ends wrap on their own: -780 + 1440 = 660 and 780 - 1440 = -660. The minimum then lies
    // above the maximum, and AdvanceToNextDay() reports true for this range.
    const TimeZoneRange wrapping(-780, 780);
    EXPECT_EQ(wrapping.MinTimeZone, 660);
    EXPECT_EQ(wrapping.MaxTimeZone, -660);
    EXPECT_TRUE(wrapping.AdvanceToNextDay());
    EXPECT_FALSE(wrapping.IsSingleTimeZone());
    EXPECT_TRUE(TimeZoneRange(60).IsSingleTimeZone());
    EXPECT_FALSE(TimeZoneRange(60).AdvanceToNextDay());
    EXPECT_EQ(ToJson(TimeZoneRange(-60, 120)), R"({"MinTimeZone":-60,"MaxTimeZone":120})");
}

TEST(SharedRecordsTest, CarriedRecordsReadTheServersForm) {
    const auto contact = ParseJson<MailContact>(
        R"({"type": 9, "mailAddress": "backer@example.org", "crowdfundingId": "3f2504e0-4f89-11d3-9a0c-0305e82c3301"})");
    // The number 9 carries two flags at once, so the value is compared with their combination.
    EXPECT_EQ(contact.Type, MailContact::ContactType::IngameAccount | MailContact::ContactType::CrowdfundingBacker);
    EXPECT_EQ(contact.MailAddress, "backer@example.org");
    EXPECT_TRUE(contact.CrowdfundingId.has_value());
    EXPECT_FALSE(contact.PlayerId.has_value());

    const auto request = ParseJson<BetaRequest>(R"({"id": 4, "pledge": 12.50, "platforms": 288, "language": 2})");
    EXPECT_EQ(request.Id(), 4);
    // The pledge is compared as a decimal, exactly, with no tolerance for rounding.
    EXPECT_EQ(request.Pledge, vx::Decimal::Parse("12.50"));
    // 288 is 256 + 32, two platform flags in one number.
    EXPECT_EQ(request.Platforms, Vexlings::ClientType::Android_Intel_64 | Vexlings::ClientType::Android_Arm_32);
    EXPECT_EQ(request.Language, Language::Italian);

    const auto backer = ParseJson<CrowdfundingDetails>(R"({"boostedCapsReward": {"coins": 500}, "patronTitle": true})");
    EXPECT_EQ(backer.BoostedCapsReward.Coins(), vx::Decimal(500));
    EXPECT_TRUE(backer.PatronTitle);

    const auto line = ParseJson<Log>(R"({"date": "2024-03-01T10:00:00Z", "level": "ERROR", "message": "boom"})");
    EXPECT_EQ(line.Level, "ERROR");
    EXPECT_EQ(line.Date.Year(), 2024);
}

} // namespace
