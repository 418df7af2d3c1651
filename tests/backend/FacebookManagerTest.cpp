#include "backend/FacebookManager.h"

#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/SocialSdkResults.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::FacebookManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Testing::HeadlessGame;

// An SDK whose initialisation fails at once.
class FailingSdk final : public Engine::SocialSdk {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()>) override { throw vx::InvalidOperationException("no network"); }
};

// A logged-in SDK that keeps the graph paths it was asked and answers with the error it is given.
class RecordingSdk final : public Engine::SocialSdk {
public:
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()> done) override { done(); }
    std::string CurrentAccessToken() const override { return "token"; }
    void GraphQuery(const std::string& path, bool, std::function<void(Engine::SocialGraphResult)> onResult) override {
        Paths.push_back(path);
        onResult({Error, R"({"data":[]})"});
    }
    std::vector<std::string> Paths;
    std::string Error;
};

class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<HeadlessGame>(); }
    void TearDown() override {
        Engine::SocialSdk::SetInstance(nullptr);
        game.reset();
    }

    // A handler that records how it ended; `throwOnSuccess` makes its own success step fail.
    std::shared_ptr<Callbacks<>> Handler(bool throwOnSuccess = false) {
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddSuccessHandler([this, throwOnSuccess] {
            ++successes;
            if (throwOnSuccess) throw vx::InvalidOperationException("handler broke");
        });
        callbacks->AddFailureHandler([this](std::string message, std::exception_ptr) { failure = message; });
        return callbacks;
    }

    std::unique_ptr<HeadlessGame> game;
    int successes = 0;
    std::optional<std::string> failure;
};

TEST_F(FacebookManagerTest, InitialisesTheSdkOnceAndThenSucceedsAtOnce) {
    auto sdk = std::make_shared<Engine::LocalSocialSdk>();
    Engine::SocialSdk::SetInstance(sdk);
    for (int i = 0; i < 2; ++i) {
        auto callbacks = Handler();
        FacebookManager::Singleton()->EnsureIsInitialized(callbacks);
        game->RunFrames(2);
        EXPECT_TRUE(callbacks->IsEnded() && !callbacks->HasFailed()) << "call " << i;
    }
    EXPECT_EQ(successes, 2);
    EXPECT_FALSE(failure.has_value());
    EXPECT_EQ(sdk->InitCount(), 1);

    // A missing handler is allowed.
    FacebookManager::Singleton()->EnsureIsInitialized(nullptr);
    EXPECT_EQ(sdk->InitCount(), 1);
}

// What goes wrong reaches the handler as a failure, whether the SDK or the handler's own success
// step broke.
TEST_F(FacebookManagerTest, FailuresReachTheHandler) {
    struct Case {
        std::shared_ptr<Engine::SocialSdk> sdk;
        bool throwOnSuccess;
        // Null: whatever the handler makes of its own broken step.
        const char* message;
    };
    const Case cases[] = {
        {std::make_shared<FailingSdk>(), false, "no network"},
        {std::make_shared<Engine::LocalSocialSdk>(), true, nullptr},
    };
    for (const Case& c : cases) {
        failure.reset();
        Engine::SocialSdk::SetInstance(c.sdk);
        auto callbacks = Handler(c.throwOnSuccess);
        EXPECT_NO_THROW(FacebookManager::Singleton()->EnsureIsInitialized(callbacks));
        game->RunFrames(2);
        EXPECT_TRUE(callbacks->HasFailed()) << c.throwOnSuccess;
        ASSERT_TRUE(failure.has_value()) << c.throwOnSuccess;
        if (c.message) {
            EXPECT_EQ(*failure, c.message);
        }
    }
}

// A graph query is asked in English unless its path already says so; the network's refusal fails
// the handler with the query's own text.
TEST_F(FacebookManagerTest, AQueryAsksInEnglishAndARefusalFailsIt) {
    auto sdk = std::make_shared<RecordingSdk>();
    Engine::SocialSdk::SetInstance(sdk);
    struct Case {
        const char* Path;
        const char* Sent;
        const char* Error;
        std::optional<std::string> Failure;
    };
    const Case cases[] = {
        {"/me?fields=id", "/me?fields=id&locale=en_US", "", std::nullopt},
        {"/me?locale=en_US&fields=id", "/me?locale=en_US&fields=id", "", std::nullopt},
        {"/me/friends?offset=0", "/me/friends?offset=0&locale=en_US", "(#100) Unknown field", "Unable to properly query Facebook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        sdk->Error = c.Error;
        std::optional<std::string> failed;
        std::optional<std::string> answer;
        auto callbacks = std::make_shared<Callbacks<Engine::SocialGraphResult>>();
        callbacks->AddSuccessWithResultHandler([&answer](Engine::SocialGraphResult result) { answer = result.RawResult; });
        callbacks->AddFailureHandler([&failed](std::string message, std::exception_ptr) { failed = message; });
        FacebookManager::Singleton()->Query(c.Path, false, callbacks);
        game->RunFrames(2);
        EXPECT_EQ(sdk->Paths.back(), c.Sent);
        EXPECT_EQ(failed, c.Failure);
        EXPECT_EQ(answer.has_value(), !c.Failure.has_value());
        EXPECT_TRUE(callbacks->IsEnded());
    }
}

} // namespace
