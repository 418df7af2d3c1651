/*
 * Exercises the general button: click throttling and sound, waiting while an operation runs,
 * highlight, progress, failure display, hold and hotkey variants, and the breathing animation. The
 * button is itself a callback handler, so most cases play the operation by calling OnStart and
 * then OnProgressChanged, OnSuccess or OnFailure directly. The last fixture sends a real REST call
 * to a local server instead, with the clicked button as its handler. Results gather in two
 * records, a count of clicks and a list of reported outcomes, which the cases reset between steps.
 */
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "assets/ResourceManager.h"
#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "utils/audio/AudioPlayer.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButtonWithHotkey.h"
#include "ui/toolkit/buttons/VexlingsHoldButton.h"
#include "utils/extensions/RestExtensions.h"

#include "tests/support/servers/LoopbackHttpServer.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "models/economy/Currency.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Battlefield::GUI::VexlingsButton;
using Vexlings::Game::Utils::CallbacksExtensions;

class VexlingsButtonTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The audio service that plays the click sounds.
        Vexlings::Game::Utils::AudioPlayer::Singleton();
    }
    // The button wakes once `configure` has set its template fields, as a copy of a template would.
    template <class B = VexlingsButton>
    vx::ObjectRef<B> MakeButton(const std::string& name, Engine::Vector2 position = {}, bool withLabel = true,
                                const std::function<void(B&)>& configure = {}) {
        // Buttons share one canvas, so a test that makes several passes positions that keep them
        // from overlapping.
        auto image = Panel(name, nullptr, {200, 60}, position);
        image->gameObject()->SetActive(false);
        // White gives the failure pulse a known colour to leave and to return to.
        image->SetColor(Engine::Color::white());
        if (withLabel) {
            auto label = Element("Label", image->gameObjectPtr(), {200, 60})->gameObject()->AddComponent<Engine::RichText>();
            label->SetText(name);
            // An unusual colour, so that a test can tell the restored label colour from a default
            // one.
            label->SetColor(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
            // The label covers the whole button, so it must not take the pointer hits meant for
            // the button.
            label->SetRaycastTarget(false);
        }
        auto button = image->gameObject()->AddComponent<B>();
        button->onClick().AddListener([this] { ++clicks; });
        button->Performed.Add(vx::Delegate<void(VexlingsButton*, bool)>::FromCallable(
            "record", [this](VexlingsButton*, bool ok) { performed.push_back(ok); }));
        // Runs last and still before the wake, so it can override what was set above and add
        // children such as a spinner or a fill.
        if (configure) configure(*button);
        image->gameObject()->SetActive(true);
        return button;
    }
    // Counts the sources that are sounding with this very clip, so one click sound that is still
    // playing counts as one.
    int PlayingSources(const vx::ObjectRef<Engine::AudioClip>& clip) {
        int n = 0;
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() == clip && source->isPlaying()) ++n;
        return n;
    }

    int clicks = 0;
    // Outcomes passed to Performed, in order: an accepted click or a successful operation adds
    // true, a failed operation adds false. It can therefore differ from the click count.
    std::vector<bool> performed;
};

TEST_F(VexlingsButtonTest, ClicksCloserThanTheThrottleAreDroppedWithTheirSound) {
    for (bool allowMultiple : {false, true}) {
        SCOPED_TRACE(allowMultiple ? "multiple clicks allowed" : "throttled");
        clicks = 0;
        performed.clear();
        auto button = MakeButton(allowMultiple ? "Free" : "Throttled", {0, allowMultiple ? 100.0f : -100.0f});
        button->AllowMultipleClicks = allowMultiple;
        // The tone lasts 2 seconds, far longer than the 0.1 seconds between the clicks, so both
        // sounds are still playing when they are counted. A new clip for each button keeps the
        // first button's sounds out of the second count.
        button->ClickSound = Engine::AudioClip::CreateTone("click", 440, 2.0f);
        game->RunFrame();
        Engine::PointerEventData press;
        button->OnPointerClick(press);
        // Closer together than the throttle, so the second click counts only where multiple clicks
        // are allowed.
        game->Driver().RunSeconds(0.1);
        button->OnPointerClick(press);
        EXPECT_EQ(clicks, allowMultiple ? 2 : 1);
        EXPECT_EQ(performed.size(), static_cast<std::size_t>(allowMultiple ? 2 : 1));
        EXPECT_EQ(PlayingSources(button->ClickSound), allowMultiple ? 2 : 1);
    }
}

TEST_F(VexlingsButtonTest, WhileItsOperationRunsTheButtonWaitsAndKeepsWhatIsAskedOfItForAfterwards) {
    vx::ObjectRef<Engine::Image> spinner, fill;
    // Both a spinner and a fill are supplied, to show which one the button picks. They start
    // inactive because showing them is the button's task.
    auto button = MakeButton("Buy", {}, true, std::function<void(VexlingsButton&)>([&](VexlingsButton& b) {
        spinner = Panel("Spinner", b.gameObjectPtr(), {30, 30});
        spinner->gameObject()->SetActive(false);
        b.Waiting = spinner->gameObject();
        fill = Panel("Fill", b.gameObjectPtr());
        fill->gameObject()->SetActive(false);
        b.ProgressBar = fill;
    }));
    game->RunFrame();
    EXPECT_EQ(button->WaitingDisplay(), VexlingsButton::CallbackType::WaitingAnimation) << "the spinner wins";

    button->OnStart();
    EXPECT_TRUE(button->IsWaitingForCallback());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(spinner->gameObject()->activeSelf());
    EXPECT_FALSE(button->Label->enabled());
    // With the spinner chosen, the button does not listen for progress, although it has a fill;
    // the download case below has a fill alone and does listen.
    EXPECT_FALSE(button->HasHandler(Vexlings::Game::Battlefield::GUI::CallbacksHookType::Progress));
    // A click while waiting runs no Performed.
    performed.clear();
    Engine::PointerEventData press;
    button->OnPointerClick(press);
    EXPECT_TRUE(performed.empty());
    // During an operation the button stays unusable whatever is asked. The request is stored and
    // applied when the operation ends.
    button->SetInteractable(true);
    EXPECT_FALSE(button->interactable()) << "kept for when the operation ends";
    button->OnSuccess();
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
    EXPECT_TRUE(button->Label->enabled());
    // The one entry comes from OnSuccess, since the click made during the wait added nothing.
    EXPECT_EQ(performed, (std::vector<bool>{true}));

    button->OnStart();
    // The opposite request: success would otherwise make the button usable again, but the stored
    // false takes precedence.
    button->SetInteractable(false);
    button->OnSuccess();
    EXPECT_FALSE(button->interactable());

    // An operation that the click starts and that fails within it (its answer was already there)
    // reports its failure only, not a success of the click after it.
    button->SetInteractable(true);
    // Moves past the click throttle, so the next click is not dropped as too close to the earlier
    // one.
    game->Driver().RunSeconds(0.3);
    // The listener runs inside OnPointerClick, so the operation has started and ended before the
    // click itself is finished. If the click then reported its own success, the list would hold a
    // second entry.
    button->onClick().AddListener([&] {
        button->OnStart();
        button->OnFailure("refused", nullptr);
    });
    performed.clear();
    button->OnPointerClick(press);
    EXPECT_EQ(performed, (std::vector<bool>{false}));
}

// A highlighted button shows the highlighted sprite of its own sprite set and its own sprite again
// when the highlight goes; a highlight asked for while it waits comes when the operation ends.
TEST_F(VexlingsButtonTest, AHighlightedButtonShowsTheHighlightedSpriteOfItsSpriteSet) {
    const auto sprite = [](int size) {
        return Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(size, size), Engine::Rect(0, 0, size, size));
    };
    const auto normal = sprite(4), lit = sprite(6);
    auto button = MakeButton("Tab", {}, true, std::function<void(VexlingsButton&)>([&](VexlingsButton& b) {
        // The normal sprite is in place before the button wakes, so there is a known sprite to go
        // back to.
        b.gameObject()->GetComponent<Engine::Image>()->SetSprite(normal);
        Engine::SpriteState sprites;
        sprites.highlightedSprite = lit;
        b.SetSpriteState(sprites);
    }));
    game->RunFrame();
    button->Highlight(true);
    EXPECT_TRUE(button->Highlighted());
    EXPECT_EQ(button->image()->sprite().get(), lit.get());
    // Removing the highlight must bring back the image's own sprite, not leave it empty.
    button->Highlight(false);
    EXPECT_EQ(button->image()->sprite().get(), normal.get());

    button->OnStart();
    button->Highlight(true);
    EXPECT_EQ(button->image()->sprite().get(), normal.get()) << "kept for when the operation ends";
    // The end of the operation applies the stored highlight without a second call to Highlight.
    button->OnSuccess();
    EXPECT_TRUE(button->Highlighted());
    EXPECT_EQ(button->image()->sprite().get(), lit.get());
}

TEST_F(VexlingsButtonTest, ProgressShrinksTheFillAndDisabledPaintingGreysTheLabelAndImages) {
    vx::ObjectRef<Engine::Image> fill, icon;
    auto button = MakeButton("Download", {}, true, std::function<void(VexlingsButton&)>([&](VexlingsButton& b) {
        fill = Panel("Fill", b.gameObjectPtr());
        fill->gameObject()->SetActive(false);
        b.ProgressBar = fill;
        icon = Panel("Icon", b.gameObjectPtr(), {20, 20});
        // Images in this list are greyed along with the label while the button is unusable.
        b.ElementsToRecolorWhenNotInteractable.push_back(icon);
    }));
    game->RunFrame();
    // Without a spinner the fill serves as the waiting display, and that is also what makes the
    // button listen for progress.
    ASSERT_EQ(button->WaitingDisplay(), VexlingsButton::CallbackType::ProgressBar);
    EXPECT_TRUE(button->HasHandler(Vexlings::Game::Battlefield::GUI::CallbacksHookType::Progress));

    button->OnStart();
    // The start of an operation sets the fill to the value for no progress.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.932f);
    struct Case {
        float progress;
        float fill;
    };
    // Progress is clamped to 0..1 and mapped onto 0.932 down to 0.068. Half gives 0.932 - 0.864 *
    // 0.5 = 0.5, 2.0 counts as 1 and gives 0.068, and -1.0 counts as 0 and gives 0.932. The last
    // row also shows that the fill may move back.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 0.068f}, Case{-1.0f, 0.932f}}) {
        button->OnProgressChanged(c.progress);
        EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-5f) << c.progress;
    }
    // Disabled: the label takes the disabled colour and font material, the images the grey material.
    auto* resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton();
    EXPECT_EQ(button->Label->color(), button->DisabledTextColor());
    EXPECT_EQ(button->Label->fontMaterial(), resources->DisabledFontMaterial);
    EXPECT_EQ(icon->material(), resources->UiGrayscaleMaterial);
    button->OnSuccess();
    EXPECT_FALSE(fill->gameObject()->activeSelf());
    EXPECT_EQ(button->Label->color(), Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The icon ends with no material of its own, as it had before the operation, rather than with
    // a replacement.
    EXPECT_FALSE(icon->material().has_value());
}

TEST_F(VexlingsButtonTest, AFailurePulsesRedAndShowsTheErrorUnlessThatIsOff) {
    for (bool showErrors : {true, false}) {
        SCOPED_TRACE(showErrors ? "errors shown" : "errors off");
        // The shown hint outlives a button, so it is cleared first; otherwise the silent pass
        // would find the hint of the pass before it.
        Riruva::HideLastError();
        performed.clear();
        auto button = MakeButton(showErrors ? "Shown" : "Silent", {0, showErrors ? 100.0f : -100.0f});
        // Turning the messages off removes the button's failure handler, yet the pulse and the
        // reported outcome below stay the same.
        button->SetErrorMessageHandlingEnabled(showErrors);
        EXPECT_EQ(button->HasHandler(Vexlings::Game::Battlefield::GUI::CallbacksHookType::Failure), showErrors);
        game->RunFrame();
        button->OnStart();
        button->OnFailure("Could not buy", std::make_exception_ptr(vx::Exception("store down")));
        EXPECT_EQ(performed, (std::vector<bool>{false}));
        auto image = button->GetComponent<Engine::Image>();
        // The pulse takes about one second to red and one second back. Green is the telling
        // channel, because red is high in both colours: it is near 0 at the peak and near 1 again
        // after 2.1 seconds in total.
        RunSeconds(1.0);
        EXPECT_GT(image->color().r, 0.9f);
        EXPECT_LT(image->color().g, 0.15f) << "red after a second";
        RunSeconds(1.1);
        EXPECT_GT(image->color().g, 0.9f) << "white again after the next";
        auto hint = Riruva::HintCurrentlyShown();
        EXPECT_EQ(hint != nullptr, showErrors);
        if (hint) {
            // The hint shows the message passed to OnFailure with a full stop added, and not the
            // text of the exception.
            EXPECT_EQ(hint->Message, "Could not buy.");
        }
    }
}

TEST_F(VexlingsButtonTest, ALabelLessButtonWarnsAndTheHoldAndHotkeyVariantsClickOnce) {
    auto bare = MakeButton("Bare", {0, 150}, false);
    game->RunFrame();
    bare->SetText("Hello");
    // A missing label is no error: the text is dropped and a warning names both the text and the
    // object.
    EXPECT_TRUE(game->Log().Contains("Cannot assign text 'Hello' to 'Bare' because its VexlingsButton doesn't have any _label"));

    clicks = 0;
    auto hold = MakeButton<Vexlings::Game::Battlefield::GUI::VexlingsHoldButton>("Hold", {0, 0});
    int pressed = 0, released = 0;
    hold->ButtonPressed.Add(vx::Delegate<void(Vexlings::Game::Battlefield::GUI::VexlingsHoldButton*)>::FromCallable(
        "pressed", [&](auto*) { ++pressed; }));
    hold->ButtonReleased.Add(vx::Delegate<void(Vexlings::Game::Battlefield::GUI::VexlingsHoldButton*)>::FromCallable(
        "released", [&](auto*) { ++released; }));
    game->RunFrame();
    // A complete press and release through the pointer. The hold button clicks on release, so
    // without absorbing the engine's own click the count would be 2.
    ui->Click("Canvas/Hold");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(clicks, 1) << "the release clicks; the engine's click after it is absorbed";

    // The three buttons share one counter, so it restarts before the next variant.
    clicks = 0;
    auto hotkey = MakeButton<Vexlings::Game::Battlefield::GUI::VexlingsButtonWithHotkey>("Hotkey", {0, -150});
    hotkey->Hotkey = Engine::KeyCode::H;
    hotkey->HotkeyModifier = Engine::KeyCode::LeftControl;
    game->RunFrame();
    ui->Press(Engine::KeyCode::H);
    EXPECT_EQ(clicks, 0) << "the modifier is not held";
    // Control goes down before the H press and comes up after it, so the modifier is held for the
    // whole press.
    Engine::Input::QueueKey(Engine::KeyCode::LeftControl, true);
    ui->Press(Engine::KeyCode::H);
    Engine::Input::QueueKey(Engine::KeyCode::LeftControl, false);
    // Lets the queued key events be handled before the clicks are read.
    ui->Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(VexlingsButtonTest, ABreathingButtonSwellsOnTheRealClockOnlyWhileUsable) {
    auto button = MakeButton("Play");
    button->AnimateWhenEnabled = true;
    game->RunFrame();
    // Stops game time. The scale still has to change in the frames below, which proves that the
    // animation does not depend on scaled time.
    Engine::Time::SetTimeScale(0);
    float largest = 1.0f;
    // The frame of the peak is not known in advance, so 30 frames are sampled and the largest
    // scale is kept.
    for (int i = 0; i < 30; ++i) {
        game->RunFrame();
        largest = std::max(largest, button->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 1.03f, 0.005f);
    // The time scale is global, so it goes back to 1 before anything else runs.
    Engine::Time::SetTimeScale(1);
    // An unusable button returns to exactly its normal size instead of stopping partway through a
    // breath.
    button->SetInteractable(false);
    game->RunFrames(2);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

// A backend on loopback: the screen's click handler starts a REST call with the clicked button as
// its handler, as every screen does.
class VexlingsButtonRestTest : public VexlingsButtonTest {
protected:
    void SetUp() override {
        // The support address in the generic error text comes from this setting, and the last step
        // of the test looks for it there.
        VexlingsButtonTest::SetUp();
        ::setenv("VEXLINGS_SUPPORT_EMAIL", "help@vexlings.test", 1);
    }
    void TearDown() override {
        // Opened before the rest of the teardown, so that an answer still waiting at the gate ends
        // at once instead of holding its thread for up to 5 seconds.
        open = true;
        VexlingsButtonTest::TearDown();
        ::unsetenv("VEXLINGS_SUPPORT_EMAIL");
    }
    std::shared_ptr<Vexlings::Game::ApiProxy::RequestParameters> Parameters(Vexlings::Game::ApiProxy::ErrorHandlingAction policy) {
        auto parameters = std::make_shared<Vexlings::Game::ApiProxy::RequestParameters>(
            Vexlings::Game::ApiProxy::ApiConfig::Urls::SaveDeviceSettings());
        // Keeps the path of the real endpoint and changes the host to the local server, so the
        // route registered in the test still matches.
        parameters->Url = server.Rebase(parameters->Url);
        parameters->ErrorAction = policy;
        return parameters;
    }
    // Waits for the background work to finish before each check, so the number of frames depends
    // on handing results to the main thread and not on network speed. It returns false if
    // maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 120) {
        return game->RunUntil([&] {
            Engine::ThreadPool::Shared().WaitIdle();
            return done();
        }, maxFrames);
    }

    // Answers wait until the test opens the gate (so the waiting state can be seen), at most 5 s.
    std::atomic<bool> open{false};
    // Members are destroyed in reverse order, so the server goes before the gate that its answers
    // read.
    Vexlings::Testing::LoopbackHttpServer server;
};

TEST_F(VexlingsButtonRestTest, AClickedButtonWaitsForItsRequestThenSucceedsOrShowsTheFailure) {
    // Atomic because the answer is made on a server thread while the test changes these values on
    // its own.
    std::atomic<int> status{200};
    std::atomic<bool> garbled{false};
    server.On("POST", "/api/player/savedevicesettings", [&](const auto&) {
        for (int i = 0; i < 500 && !open; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Valid JSON comes back only for status 200 without garbling. Status 500 gives a server
        // error, and garbled with status 200 gives a success whose body cannot be read.
        return Vexlings::Testing::LoopbackHttpServer::Response{status.load(),
                                                              status == 200 && !garbled ? R"({"Coins":3})" : "boom"};
    });
    vx::ObjectRef<Engine::Image> spinner;
    auto button = MakeButton("Save", {}, true, std::function<void(VexlingsButton&)>([&](VexlingsButton& b) {
        spinner = Panel("Spinner", b.gameObjectPtr(), {30, 30});
        spinner->gameObject()->SetActive(false);
        b.Waiting = spinner->gameObject();
    }));
    auto policy = Vexlings::Game::ApiProxy::ErrorHandlingAction::ShowError;
    std::optional<Vexlings::Models::Currency> received;
    button->onClick().AddListener([&] {
        // The button's handler is wrapped in a typed one, so a single request drives the button's
        // waiting state and also hands the parsed result to the test.
        auto handler = CallbacksExtensions::WrapNew<Vexlings::Models::Currency>(button->AsHandler());
        handler->AddSuccessWithResultHandler([&](Vexlings::Models::Currency c) { received = c; });
        Vexlings::Game::Utils::ExtensionMethods::CallAsync<Vexlings::Models::Currency>(Parameters(policy), handler);
    });
    game->RunFrame();

    ui->Click("Canvas/Save");
    // The gate is closed, so these frames leave the request pending and the waiting state can be
    // observed.
    game->RunFrames(3);
    EXPECT_TRUE(button->IsWaitingForCallback());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(spinner->gameObject()->activeSelf());
    EXPECT_FALSE(ui->IsHittable("Canvas/Save") && button->IsInteractable());
    // The gate stays open from here on, so the later requests are answered without the wait.
    open = true;
    ASSERT_TRUE(RunUntil([&] { return !button->IsWaitingForCallback(); }));
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
    EXPECT_EQ(performed.back(), true);

    // The server fails: the button comes back, pulses red and the error is shown (here by the
    // request's own show-error policy, in the help advisor).
    status = 500;
    // Lets the click throttle pass; a dropped click would send no request.
    RunSeconds(0.3);
    ui->Click("Canvas/Save");
    ASSERT_TRUE(RunUntil([&] { return !button->IsWaitingForCallback(); }));
    // Only the latest outcome matters here, as the list also holds the entries of the first
    // request.
    EXPECT_EQ(performed.back(), false);
    auto hint = Riruva::HintCurrentlyShown();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Type, Hint::HintType::Error);
    EXPECT_TRUE(button->interactable());

    // A failure that reaches no handler opens the error display: the generic text, with the support
    // address of the settings, for a failure that has no text for the player of its own (an answer
    // that cannot be read; an error answer would show the communication error's text).
    Riruva::HideLastError();
    // The request itself now shows nothing, so a hint can come only from the fallback for failures
    // that nobody handles.
    policy = Vexlings::Game::ApiProxy::ErrorHandlingAction::DoNotInterfere;
    status = 200;
    garbled = true;
    // Has no handlers attached, which is what makes the failure below an unhandled one.
    auto unhandled = std::make_shared<Callbacks<>>();
    Vexlings::Game::Utils::ExtensionMethods::CallAsync<Vexlings::Models::Currency>(Parameters(policy), unhandled);
    ASSERT_TRUE(RunUntil([&] { return unhandled->IsEnded(); }));
    hint = Riruva::HintCurrentlyShown();
    ASSERT_NE(hint, nullptr);
    // Searches for parts of the message, because the sentence and the support address stand in one
    // longer text.
    EXPECT_NE(hint->Message.find("An error has occurred. Please try again in a few moments."), std::string::npos) << hint->Message;
    EXPECT_NE(hint->Message.find("help@vexlings.test"), std::string::npos) << hint->Message;
}

} // namespace
