/*
 * Checks how a news item turns bracket markup into styled text, survives JSON, decides whether it
 * can be shown, is built from a special offer and keeps its unread mark. The markup and JSON tests
 * need no setup. The others use a fixture that supplies a data directory, a date source reading
 * its own field and a logged-in player. News reaches the player through the authentication
 * manager, so a test steers the results by changing that player, his list of offers or the date.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/AuthenticationManager.h"
#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PreferenceStores.h"
#include "models/economy/SpecialOffer.h"
#include "models/json/Json.h"
#include "models/news/News.h"
#include "models/player/PlayerFull.h"
#include "tests/support/HeadlessGame.h"
#include "utils/prefs/Prefs.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

// Without an hour this is midnight, so Utc(2024, 6, 1) lies twelve hours before the fixture's
// noon.
vx::DateTime Utc(int year, int month, int day, int hour = 0) {
    return vx::DateTime(year, month, day, hour, 0, 0, vx::DateTimeKind::Utc);
}

TEST(NewsFormatTest, BracketMarkupBecomesRichText) {
    // Link targets lose their quotes and surrounding spaces, and [/LINK] closes [link] despite the
    // different case. A plain tag keeps its case in the style name: [B] gives style=B, not
    // style=b.
    const struct {
        const char* markup;
        const char* richText;
    } rows[] = {
        {"a [b]bold[/b] word", "a <style=b>bold</style> word"},
        {"[link=Bazaar]tap[/link]", "<style=LINK><link=\"Bazaar\">tap</link></style>"},
        {"[link = \"RecapMenu/Missions\" ]go[/LINK]", "<style=LINK><link=\"RecapMenu/Missions\">go</link></style>"},
        {"[b/]", "<style=b></style>"},
        {"[B]x[/B]", "<style=B>x</style>"},
        {"[color=red]x[/color]", "<style=LINK><link=\"red\">x</style>"},
        {"[em]a[/em] and [Coins]5[/Coins]", "<style=em>a</style> and <style=Coins>5</style>"},
        {"no tags at all", "no tags at all"},
    };
    // The markup is added to the message because one line checks the whole table and would not
    // tell which row failed.
    for (const auto& row : rows) EXPECT_EQ(News::Format(row.markup, NewsFormat::RichText), row.richText) << row.markup;
    // The HTML form changes the plain tags only; links keep the rich-text form.
    EXPECT_EQ(News::Format("[b]x[/b] [i/] [link=a]y[/link]", NewsFormat::Html),
              "<span class='b'>x</span> <span class='i'></span> <style=LINK><link=\"a\">y</link></style>");

    // FormattedContent takes no format argument. The check of CurrentFormat below fixes which form
    // it is expected to use here.
    News news;
    news.Content = "[b]Hi[/b]";
    EXPECT_EQ(news.FormattedContent(), "<style=b>Hi</style>");
    EXPECT_EQ(News::CurrentFormat(), NewsFormat::RichText);
}

TEST(NewsTest, JsonFormOfTheServersItem) {
    const auto news = ParseJson<News>(R"({"id": 12, "name": "Goats arrive", "rowVersion": 2001, "availability": 0,
        "publishingDateUtc": "2024-05-01T00:00:00Z", "visibilityEndDateUtc": null, "category": 4,
        "mainImageUrl": "news/goats.png", "callToAction": "Meet them", "callToActionLink": "Bazaar/Races/2",
        "content": "The [b]Goats[/b] are here.", "isCallToActionSpecified": false})");
    EXPECT_EQ(news.RowVersion(), 2001);
    EXPECT_EQ(news.Category, NewsCategory::NewContent);
    EXPECT_FALSE(news.VisibilityEndDateUtc);
    // The input says false, yet true is expected: the flag follows from the item's call to action,
    // and the received value does not override it.
    EXPECT_TRUE(news.IsCallToActionSpecified());
    const std::string text = ToJson(news);
    // Names are written with a capital first letter although the input had a small one, so reading
    // has to accept both spellings for the round trip below to work.
    EXPECT_NE(text.find(R"("IsCallToActionSpecified":true)"), std::string::npos);
    // Values worked out on the device must stay out of the written form.
    EXPECT_EQ(text.find("FormattedContent"), std::string::npos);
    EXPECT_EQ(text.find("Unread"), std::string::npos);
    // Compares text with text, so a field that is written but not read back, or read differently,
    // shows up without a check of its own.
    EXPECT_EQ(ToJson(ParseJson<News>(text)), text);
}

// Gives each test its own directory, date and player, and takes them back afterwards, because the
// date source, the login and the environment variable are shared by the whole process.
class NewsClockTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests apart. Leftovers
        // under the same name are removed before use.
        dir = std::filesystem::temp_directory_path() /
              ("vx-news-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // Comes after the directory variable is set, so that preferences loaded for an earlier
        // directory are not carried into this test.
        Engine::Prefs::Store().Unload();
        // The function reads the field on every call, so assigning to now moves the date. It holds
        // a pointer to the fixture and must be taken out before the fixture is destroyed.
        vx::DateTime::SetUtcNowProvider([this] { return now; });
        player = std::make_shared<PlayerFull>();
        player->SetId(1);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    void TearDown() override {
        // The login would otherwise keep this test's player alive and visible to the next test.
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        vx::DateTime::SetUtcNowProvider({});
        Engine::Prefs::Store().Unload();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    vx::DateTime now = Utc(2024, 6, 1, 12);
    std::shared_ptr<PlayerFull> player;
};

// Walks one item through each condition with the date fixed at noon on June 1. Published at
// midnight it shows, published on June 2 it does not yet, and with an end at 11:00 it is already
// an hour too late.
TEST_F(NewsClockTest, WhichItemsCanBeShown) {
    News item;
    item.SetId(5);
    item.PublishingDateUtc = Utc(2024, 6, 1);
    EXPECT_TRUE(item.CanBeShown()); // no visibility end: shown until hidden
    item.PublishingDateUtc = Utc(2024, 6, 2);
    EXPECT_FALSE(item.CanBeShown());
    item.PublishingDateUtc = Utc(2024, 6, 1);
    item.VisibilityEndDateUtc = Utc(2024, 6, 1, 11);
    EXPECT_FALSE(item.CanBeShown());
    // Clears the past end date first, so that the refusal after Hide can come from the
    // availability alone.
    item.VisibilityEndDateUtc.reset();
    item.Hide();
    EXPECT_EQ(item.Availability(), EntityAvailability::Deprecated);
    EXPECT_FALSE(item.CanBeShown());
    item.SetAvailability(EntityAvailability::Deleted);
    item.Hide(); // only available items are hidden
    EXPECT_EQ(item.Availability(), EntityAvailability::Deleted);
}

// Follows one offer from its first news item through a refresh, two refusals and its own removal.
// The order matters, since later steps rely on the item and the name left by earlier ones.
TEST_F(NewsClockTest, SpecialOffersShownAsNews) {
    auto offer = std::make_shared<SpecialOffer>();
    offer->SetId(7);
    offer->SetName(std::string("Summer pack"));
    offer->Description = "[b]Double[/b] gems";
    // Two ends compete: three days of duration against an end date ten days away. The shorter one
    // has to win.
    offer->DurationInDays = 3;
    offer->EndDateUtc = now.AddDays(10);
    player->AvailableSpecialOffers.push_back(offer);
    // The item's id is the offer's id plus 10000, so offer 7 gives 10007.
    EXPECT_EQ(News::GetNewsId(*offer), 10007);

    Vexlings::Testing::HeadlessGame game;
    Engine::Clock::SetUtcNow(now); // the engine's clock is the date source while it runs
    const auto news = News::SyncWithSpecialOffer(nullptr, *offer);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->Id(), 10007);
    EXPECT_EQ(news->Category, NewsCategory::SpecialOffer);
    EXPECT_EQ(news->Name(), "Summer pack");
    EXPECT_EQ(news->FormattedContent(), "<style=b>Double</style> gems");
    EXPECT_EQ(news->PublishingDateUtc, now);
    // Takes the date from the source now in use, so that the expected ends below and the expired
    // offer further down are reckoned from the same moment.
    now = vx::DateTime::UtcNow();
    // Both end at the earlier end: three days from now.
    EXPECT_EQ(news->VisibilityEndDateUtc, now.AddDays(3));
    // The sync also writes to the offer: its end moves from ten days away to three.
    EXPECT_EQ(offer->EndDateUtc, now.AddDays(3));
    EXPECT_TRUE(news->Unread()); // new to this device
    // Compares pointers: the item has to find the very object in the player's list, not an equal
    // copy.
    EXPECT_EQ(news->RelatedSpecialOffer(), offer);
    EXPECT_TRUE(news->CanBeShown());

    // Refreshing an item keeps its start; a mismatched one is refused.
    offer->SetName(std::string("Summer pack+"));
    EXPECT_EQ(News::SyncWithSpecialOffer(news, *offer)->Name(), "Summer pack+");
    auto other = std::make_shared<News>();
    // 10008 would belong to offer 8, so the id does not fit offer 7 even though the category does.
    other->SetId(10008);
    other->Category = NewsCategory::SpecialOffer;
    EXPECT_THROW(News::SyncWithSpecialOffer(other, *offer), vx::InvalidOperationException);
    // Now the id fits and the category does not. Both refusals throw the same type, so the message
    // is checked to tell them apart.
    other->SetId(10007);
    other->Category = NewsCategory::Tweaks;
    try {
        News::SyncWithSpecialOffer(other, *offer);
        ADD_FAILURE() << "no exception";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("news is not of Special Offer category"), std::string::npos);
    }

    // An offer that ended gives no item; an item whose offer is gone hides itself.
    SpecialOffer over;
    over.SetId(8);
    // One second past the end is enough for the offer to count as over.
    over.EndDateUtc = now.AddSeconds(-1);
    EXPECT_EQ(News::SyncWithSpecialOffer(nullptr, over), nullptr);
    player->AvailableSpecialOffers.clear();
    // This question changes the item: finding no offer, it marks the item deprecated and logs the
    // removal. The logged name has the plus sign, so the refresh above wrote into this same
    // object.
    EXPECT_FALSE(news->CanBeShown());
    EXPECT_EQ(news->Availability(), EntityAvailability::Deprecated);
    EXPECT_TRUE(game.Log().Contains("Cannot find special offer associated with this news (10007 - Summer pack+)... removing this news"));
}

// An unread item is one whose id is among the player's news favourites: setting it unread adds 3
// to that list, and setting it read takes the mark away.
TEST_F(NewsClockTest, ReadMarksAreThePlayersFavourites) {
    Vexlings::Testing::HeadlessGame game;
    News item;
    item.SetId(3);
    EXPECT_FALSE(item.Unread());
    item.SetUnread(true);
    EXPECT_TRUE(item.Unread());
    EXPECT_EQ(player->GetFavoriteIds<News>(), std::vector<std::int32_t>{3});
    item.SetUnread(false);
    EXPECT_FALSE(item.Unread());
    // With nobody logged in, reading gives false and setting must pass without an exception.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_FALSE(item.Unread());
    item.SetUnread(true); // nobody to mark it for
}

} // namespace
