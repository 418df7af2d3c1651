// Rewarded videos through the local advertising SDK against the development backend: a video
// skipped before its time earns nothing; one watched to its end is rewarded by the server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/AdsManager.h"
#include "backend/AuthenticationManager.h"
#include "base/time/DateTime.h"
#include "data/Cache.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/BuildSettings.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

namespace {

using Engine::AdShowResult;
using Vexlings::Game::ApiProxy::AdsManager;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;

// A null value removes the variable, so TearDown can clear settings through the same helper. The
// last argument of setenv lets a later case overwrite the value an earlier one left.
void SetSetting(const std::string& key, const char* value) {
    const std::string name = Engine::BuildSettings::EnvironmentVariableName(key);
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
}

// The environment, the clock provider and the SDK instance are shared by the whole process, so
// whatever SetUp or a test puts there must be undone in TearDown, or the next test would inherit
// it.
class AdsManagerTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        SetSetting(AuthenticationManager::kDeviceAccountNameSetting, "Pilot");
        SetSetting("LocalAdsEnabled", "true");
        withRemoteConfig = true;
        BackendTest::SetUp();
        Engine::AdsSdk::SetInstance(std::make_shared<Engine::LocalAdsSdk>());
    }
    // The clock is reset here as well, because an exception out of ShowAd would skip the reset in
    // the test body.
    void TearDown() override {
        vx::DateTime::SetUtcNowProvider(nullptr);
        Vexlings::Models::Caching::Cache::Clear();
        Engine::AdsSdk::SetInstance(nullptr);
        BackendTest::TearDown();
        for (const char* key : {AuthenticationManager::kDeviceAccountNameSetting, "LocalAdsEnabled", "LocalAdResult"})
            SetSetting(key, nullptr);
    }
    // Waits for both conditions, as a player may count as logged in while the attempt is still
    // running. Returns false if the wait runs out.
    bool LogInAsTheGameDoes() {
        AuthenticationManager::Singleton()->StartLoginProcess();
        return RunUntil([] { return AuthenticationManager::IsLoggedIn() && !AuthenticationManager::Singleton()->IsTryingToLogin(); }) &&
               AuthenticationManager::IsLoggedIn();
    }
};

TEST_F(AdsManagerTest, OnlyAVideoWatchedForItsTimeIsRewarded) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    // `secondsWatched` is the step of the fake clock; a null `boxTitle` means the case must end
    // without anyone pressing a button.
    struct Case {
        const char* name;
        const char* reported;
        double secondsWatched;
        AdShowResult result;
        const char* boxTitle;
    };
    // The first two cases report the same "Skipped", so only the elapsed time, 29 s against 31 s,
    // can make one Skipped and the other Finished.
    const Case cases[] = {
        {"skipped after 29 s", "Skipped", 29, AdShowResult::Skipped, "Video skipped"},
        {"reported skipped after 31 s", "Skipped", 31, AdShowResult::Finished, nullptr},
        {"no video to show", "Failed", 0, AdShowResult::Failed, "No videos to show"},
    };
    auto* popups = Ostrel::PopupManager::Singleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the reward request of the second case would still be counted in the third.
        backend->Captured().Clear();
        SetSetting("LocalAdResult", c.reported);
        // Each reading of the clock is `secondsWatched` later than the one before: the video ends
        // that long after it was asked to show.
        auto now = std::make_shared<vx::DateTime>(vx::DateTime::UtcNow());
        // The time sits behind a shared pointer because a lambda that is not mutable cannot change
        // its own copies. From a start of T, two readings give T+31 and T+62, which are 31 s
        // apart.
        vx::DateTime::SetUtcNowProvider([now, step = c.secondsWatched] {
            *now = now->AddSeconds(step);
            return *now;
        });
        std::optional<AdShowResult> result;
        auto callbacks = std::make_shared<Callbacks<AdShowResult>>([&result](AdShowResult r) { result = r; });
        AdsManager::ShowAd(callbacks, AdsManager::MANUAL_AD_PLACEMENT);
        // The stepping clock must be gone before the waits below, where every further reading
        // would jump ahead again.
        vx::DateTime::SetUtcNowProvider(nullptr);
        if (c.boxTitle) {
            ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
            const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Title, c.boxTitle);
            popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
        }
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        // `result` stays empty if the callback never delivered one, and an empty optional equals
        // none of the expected values.
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(AdsManager::IsWatchingAd());
        EXPECT_EQ(backend->Captured().Requests("POST", "/api/purchase/redeemmanualadrewards").size(),
                  c.result == AdShowResult::Finished ? 1u : 0u);
    }
}

} // namespace
