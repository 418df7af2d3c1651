#include "utils/platform/AppstoreHandler.h"
#include "utils/platform/PlatformDetector.h"
#include "utils/platform/VersionNumbering.h"

#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/OwnDataFolder.h"
#include "tests/support/data/TestFolder.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "models/RunningVersionInfo.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/prefs/PrefFloat.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/math/Color.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/StorePage.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using Assets::Vexlings::Scripts::Utils::PlatformDetector;
using Vexlings::ClientType;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Utils::AppstoreHandler;
using Vexlings::Game::Utils::VersionNumbering;
using Vexlings::Testing::HeadlessGame;
using Vexlings::Testing::LoopbackHttpServer;
using Outcome = PlatformDetector::PlatformDetectionOutcome;

// A headless game over its own data folder.
class DeviceServicesGame {
public:
    // `apiHost`, when given, is the backend the run's requests go to.
    explicit DeviceServicesGame(const std::string& apiHost = {}) {
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        if (!apiHost.empty()) ::setenv("VEXLINGS_API_HOST", apiHost.c_str(), 1);
        Engine::Prefs::Store().Unload();
        game = std::make_unique<HeadlessGame>();
    }
    ~DeviceServicesGame() {
        game.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        ::unsetenv("VEXLINGS_API_HOST");
        std::filesystem::remove_all(dir);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 200) {
        return game->RunUntil(
            [&] {
                Engine::ThreadPool::Shared().WaitIdle();
                return done();
            },
            maxFrames);
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vx-device-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<HeadlessGame> game;
};

// A detector with one free body at (1, 10) and no gravity: the impulse gives it more speed than the
// solver lets a body move in one step, so it falls exactly 2 units per step and the fingerprint
// tells how many steps ran before the sum: x + y after n steps = 1 + 10 - 2n.
void RegisterSingleBodyTemplate(int targetFrames) {
    auto root = Engine::SceneObject::CreateTemplate("PlatformDetector");
    root->SetActive(false);
    root->AddComponent<PlatformDetector>()->SetTargetFrames(targetFrames);
    auto body = Engine::SceneObject::Create("Body", root.get());
    body->transform().SetLocalPosition({1.0f, 10.0f, 0.0f});
    body->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
    Vexlings::Game::AssetsDatabase::ResourceTemplates::Register("PlatformDetector", root);
}

struct DetectionRun {
    std::shared_ptr<PlatformDetector::DetectionCallbacks> Callbacks = std::make_shared<PlatformDetector::DetectionCallbacks>();
    int Results = 0;
    std::optional<Outcome> Result;

    DetectionRun() {
        Callbacks->AddSuccessWithResultHandler([this](Outcome outcome) {
            ++Results;
            Result = outcome;
        });
    }
};

// The detection measures once per process, so each case runs in a process of its own; the child
// prints what went wrong and exits with 1.
#define VX_IN_OWN_PROCESS(body)                                                                   \
    do {                                                                                          \
        const std::string previousStyle = GTEST_FLAG_GET(death_test_style);                       \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                           \
        EXPECT_EXIT(                                                                              \
            {                                                                                     \
                std::string problems;                                                             \
                auto check = [&problems](bool ok, const std::string& what) {                      \
                    if (!ok) problems += what + "\n";                                             \
                };                                                                                \
                body;                                                                             \
                std::fputs(problems.c_str(), stderr);                                             \
                std::_Exit(problems.empty() ? 0 : 1);                                             \
            },                                                                                    \
            ::testing::ExitedWithCode(0), "");                                                    \
        GTEST_FLAG_SET(death_test_style, previousStyle);                                          \
    } while (false)

TEST(DevicePlatformDetectorTest, MeasuresOnceAndAsksTheServerOnce) {
    VX_IN_OWN_PROCESS({
        LoopbackHttpServer server;
        server.On("POST", "/api/accounts/clienttype", LoopbackHttpServer::Response{200, "128"});
        DeviceServicesGame game(server.BaseUrl());
        RegisterSingleBodyTemplate(3);

        DetectionRun first;
        PlatformDetector::StartDetection(first.Callbacks);
        check(first.Callbacks->IsStarted() && !first.Callbacks->IsEnded(), "the first detection ended at once");
        check(game.RunUntil([&] { return first.Callbacks->IsEnded(); }), "the detection never ended");

        // Impulse at the first step, sum at the third: two physics steps lie between them, each
        // moving the body 2.5 units down (100 units/s), from (1, 10) to (1, 5).
        check(PlatformDetector::CalculatedCpuHash() == 6.0f,
              "fingerprint " + vx::Format("{0:G9}", PlatformDetector::CalculatedCpuHash().value_or(-1.0f)));
        check(first.Results == 1 && first.Result && first.Result->Client() == ClientType::Android_Arm_64 &&
                  first.Result->CpuHash() == 6.0f,
              "first outcome");
        const auto requests = server.Requests();
        check(requests.size() == 1 && requests[0].Method == "POST" && std::stof(requests[0].Body) == 6.0f,
              "the fingerprint was not posted once as a number");
        check(game.game->Log().Count("Starting platform detection") == 1, "start line");
        check(game.game->Log().Count("Platform detector calculated hash: 6") == 1, "hash line");
        check(game.game->Log().Count("Platform detection completed: Android_Arm_64 (6)") == 1, "completion line");
        check(!PlatformDetector::IsCurrentlyInstanced(), "the detector outlived its run");

        // Later requests are answered at once from the outcome: no run, no request.
        DetectionRun second;
        PlatformDetector::StartDetection(second.Callbacks);
        check(second.Callbacks->IsEnded() && second.Results == 1 && second.Result->Client() == ClientType::Android_Arm_64 &&
                  second.Result->CpuHash() == 6.0f,
              "second outcome");
        game.game->RunFrames(5);
        check(server.Requests().size() == 1 && game.game->Log().Count("Starting platform detection") == 1,
              "a second run happened");

        try {
            PlatformDetector::StartDetection(nullptr);
            check(false, "a missing handler was accepted");
        } catch (const vx::ArgumentNullException& e) {
            check(e.ParamName() == "callbacks", "argument name");
        }
    });
}

// The version label shows the stored fingerprint, and while none is stored the one measured in this
// run.
TEST(DevicePlatformDetectorTest, TheVersionLabelFallsBackToTheFingerprintMeasuredInThisRun) {
    VX_IN_OWN_PROCESS({
        LoopbackHttpServer server;
        server.On("POST", "/api/accounts/clienttype", LoopbackHttpServer::Response{200, "128"});
        DeviceServicesGame game(server.BaseUrl());
        RegisterSingleBodyTemplate(3);
        Vexlings::Models::RunningVersionInfo beta;
        beta.Type = Vexlings::Models::ReleaseType::Beta;
        namespace Ext = Vexlings::Game::Utils::ExtensionMethods;
        check(std::isnan(AuthenticationManager::CpuHash()), "a fingerprint is stored already");
        check(Ext::GetVersionText(beta, false).find(" | CPU hash: NaN | ") != std::string::npos,
              "before any measurement: " + Ext::GetVersionText(beta, false));

        DetectionRun run;
        PlatformDetector::StartDetection(run.Callbacks);
        check(game.RunUntil([&] { return run.Callbacks->IsEnded(); }), "the detection never ended");
        check(std::isnan(AuthenticationManager::CpuHash()), "the detection stored the fingerprint");
        check(Ext::GetVersionText(beta, false).find(" | CPU hash: 6 | ") != std::string::npos,
              "measured: " + Ext::GetVersionText(beta, false));
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefFloat::CpuHash, 12.5f);
        check(Ext::GetVersionText(beta, false).find(" | CPU hash: 12.5 | ") != std::string::npos,
              "stored: " + Ext::GetVersionText(beta, false));
    });
}

TEST(DevicePlatformDetectorTest, BuiltInTemplateGivesAFiniteFingerprint) {
    VX_IN_OWN_PROCESS({
        LoopbackHttpServer server;
        server.On("POST", "/api/accounts/clienttype", LoopbackHttpServer::Response{200, "256"});
        DeviceServicesGame game(server.BaseUrl());

        DetectionRun run;
        PlatformDetector::StartDetection(run.Callbacks);
        check(game.RunUntil([&] { return run.Callbacks->IsEnded(); }), "the detection never ended");
        const float hash = PlatformDetector::CalculatedCpuHash().value_or(NAN);
        check(std::isfinite(hash), "no finite fingerprint");
        check(run.Result && run.Result->Client() == ClientType::Android_Intel_64 && run.Result->CpuHash() == hash,
              "outcome");
        check(game.game->Log().Count(vx::Format("Platform detector calculated hash: {0:G9}", hash)) == 1, "hash line");
    });
}

// A fingerprint the server does not know and a failed request (once the player declines to retry,
// as the endpoint's policy asks) both end in one success with the processor family and no
// fingerprint, never in a failure; the measured fingerprint is kept.
TEST(DevicePlatformDetectorTest, UnknownFingerprintOrFailedRequestFallsBackOnceToTheProcessorFamily) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response answer;
        const char* logLine; // logged once, when not empty
    };
    const Case cases[] = {
        {"unknown fingerprint", {200, "0"}, "DEVICE CPU HASH NOT FOUND ON SERVER: 6 (no player name stored, Device ID: 42)"},
        {"failed request", {500, "{}"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VX_IN_OWN_PROCESS({
            LoopbackHttpServer server;
            server.On("POST", "/api/accounts/clienttype", c.answer);
            DeviceServicesGame game(server.BaseUrl());
            RegisterSingleBodyTemplate(3);
            Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefInt::DeviceId, 42);

            DetectionRun run;
            int failures = 0;
            run.Callbacks->AddFailureHandler([&](std::string, std::exception_ptr) { ++failures; });
            PlatformDetector::StartDetection(run.Callbacks);
            if (c.answer.Status >= 400) {
                auto* popups = Ostrel::PopupManager::Singleton();
                check(game.RunUntil([&] { return popups->CurrentContent() != nullptr; }), "no retry box");
                popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
            }
            check(game.RunUntil([&] { return run.Callbacks->IsEnded(); }), "the detection never ended");
            game.game->RunFrames(5);
            check(failures == 0 && !run.Callbacks->HasFailed(), "the failure reached the handler");
            check(run.Results == 1, "success-with-result ran " + std::to_string(run.Results) + " times");
            check(run.Result && run.Result->Client() == RestClient::ClientFamily() && std::isnan(run.Result->CpuHash()),
                  "outcome");
            check(server.Requests().size() == 1, "request count");
            check(PlatformDetector::CalculatedCpuHash() == 6.0f, "the measured fingerprint is kept");
            check(*c.logLine == '\0' || game.game->Log().Count(c.logLine) == 1, "exception line");
        });
    }
}

TEST(DeviceInfoTest, FactsComeFromThisMachine) {
    // No client type is stored in a data folder of the test's own (a log-in elsewhere stores one).
    const Vexlings::Testing::TestFolder folder("device");
    const Vexlings::Testing::OwnDataFolder data(folder.path);
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(Engine::DeviceInfo::operatingSystem().rfind(std::string(names.sysname) + " " + names.release, 0), 0u);
    EXPECT_FALSE(Engine::DeviceInfo::deviceModel().empty());
    EXPECT_FALSE(Engine::DeviceInfo::processorType().empty());
    EXPECT_GT(Engine::DeviceInfo::systemMemorySize(), 0);
    EXPECT_EQ(AuthenticationManager::ClientType(), ClientType::Undefined);
}

TEST(VersionNumberingTest, LabelShowsTheVersionDuringTheFirst20Seconds) {
    DeviceServicesGame game;
    Engine::Screen::SetResolution(800, 600, false);
    auto object = Engine::SceneObject::Create("Version");
    auto numbering = object->AddComponent<VersionNumbering>();
    game.game->RunFrame();

    const std::string version = "0.61.8027.32233";
    EXPECT_EQ(numbering->Version(), version);
    EXPECT_EQ(game.game->Log().Count("Currently running version is " + version), 1);
    EXPECT_TRUE(numbering->ShowVersionInformation);
    EXPECT_EQ(numbering->Position(), Engine::Rect(10, 570, 100, 20));
    auto label = numbering->Label();
    ASSERT_TRUE(label.alive());
    EXPECT_EQ(label->text(), "v" + version);
    EXPECT_EQ(label->color(), Engine::Color::gray());

    game.game->Driver().RunSeconds(19.0);
    EXPECT_TRUE(numbering.alive());
    game.game->Driver().RunSeconds(1.5);
    EXPECT_FALSE(numbering.alive());
    EXPECT_FALSE(label.alive());
    EXPECT_TRUE(object.alive());
}

TEST(VersionNumberingTest, WithBothSwitchesOffItOnlyLogs) {
    DeviceServicesGame game;
    auto object = Engine::SceneObject::Create("Version");
    object->SetActive(false);
    auto numbering = object->AddComponent<VersionNumbering>();
    numbering->ShowVersionDuringTheFirst20Seconds = false;
    object->SetActive(true);
    game.game->Driver().RunSeconds(21.0);

    EXPECT_EQ(game.game->Log().Count("Currently running version is 0.61.8027.32233"), 1);
    EXPECT_TRUE(numbering.alive());
    EXPECT_FALSE(numbering->ShowVersionInformation);
    EXPECT_FALSE(numbering->Label().alive());
}

TEST(StorePageTest, OpensTheStorePageAndReportsItClosedOnTheNextFrame) {
    auto page = std::make_shared<Engine::LocalStorePage>();
    Engine::StorePage::SetInstance(page);
    ::setenv("VEXLINGS_APP_ID_ANDROID", "com.vexlings.test", 1);
    {
        DeviceServicesGame game;
        auto* handler = AppstoreHandler::Singleton();
        int closed = 0;
        handler->AppstoreClosed.Add([&] { ++closed; });

        handler->OpenAppInStore();
        EXPECT_EQ(page->Requests(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.vexlings.test"});
        EXPECT_EQ(closed, 0);
        game.game->RunFrame();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(game.game->Log().Count("AppstoreHandler:: Appstore closed."), 1);
        game.game->RunFrames(3);
        EXPECT_EQ(closed, 1);
    }
    ::unsetenv("VEXLINGS_APP_ID_ANDROID");
    Engine::StorePage::SetInstance(nullptr);
}

} // namespace
