/*
 * Drives Callbacks objects through starts, progress, successes and failures and checks what
 * reaches their own hooks and the handler they are linked to. Hooks and control doubles append
 * text to one shared event list, so a single comparison checks which calls happened, with which
 * values and in which order. The protocol test runs a table of such scripts. The later tests cover
 * what a plain event list cannot show: the log, error texts shown to the player, handler queries,
 * the loading screen and steps that run some frames after completion.
 */
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/IErrorMessageHandler.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/ShownErrorsTest.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "engine/core/scene/SceneObject.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::CallbacksHookType;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::IErrorMessageHandler;
using Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Utils::ExecutionFlow;
using Events = std::vector<std::string>;
using PlainHandler = std::shared_ptr<ISuccessFailureHandler<>>;

// The failure text expected when a success or result handler throws. Events are compared as whole
// strings, so it has to match character for character.
constexpr const char* kDefault = "An error has occurred: it may be possible to continue anyway";

// Stands for a control that follows an operation itself (a button, a waiting overlay): it takes
// results of type T and records every call.
template <class T>
class RecordingControl final : public ISuccessFailureHandler<T>, public IErrorMessageHandler {
public:
    // The event list is held by reference, so it has to outlive the control and whatever Callbacks
    // the control is linked to.
    RecordingControl(Events& events, std::string name) : _events(events), _name(std::move(name)) {}

    void OnStart() override { _events.push_back(_name + ".OnStart"); }
    void OnSuccess() override { _events.push_back(_name + ".OnSuccess"); }
    // The value is put in brackets, so "ctl.OnSuccess(7)" and the plain "ctl.OnSuccess" show which
    // of the two overloads was called.
    void OnSuccess(T result) override { _events.push_back(vx::Format("{0}.OnSuccess({1})", _name, result)); }
    // The exception pointer is dropped; a test that cares about it adds a failure handler of its
    // own.
    void OnFailure(const std::string& message, std::exception_ptr) override {
        _events.push_back(_name + ".OnFailure:" + message);
    }
    void OnProgressChanged(float progress) override { _events.push_back(vx::Format("{0}.Progress:{1}", _name, progress)); }
    // Claims each kind without looking at the argument, so a Callbacks linked to this control
    // reports a failure handler even when it has none itself.
    bool HasHandler(CallbacksHookType) const override { return true; }
    void SetErrorMessageHandlingEnabled(bool displayErrorMessages) override { ShowsErrors = displayErrorMessages; }

    // Starts as true so that a test can see the switch to false arrive through the chain of
    // handlers.
    bool ShowsErrors = true;

private:
    Events& _events;
    std::string _name;
};

// One bit per hook, so that they combine with |. kAll is their sum: 1 + 2 + 4 + 8 + 16 = 31.
enum Hooks : unsigned { kStarted = 1, kSuccess = 2, kFailure = 4, kFinally = 8, kProgress = 16, kAll = 31 };

// Records the chosen hooks of a handler as "name.Hook".
void Record(Callbacks<>& cb, Events& events, const std::string& name, unsigned hooks) {
    // The name is captured by value because the parameter is gone once Record returns, while the
    // list is captured by reference because the test reads it afterwards. A Callbacks<int> can be
    // passed as well, which records its plain hooks next to its result.
    if (hooks & kStarted) cb.AddStartHandler([&events, name] { events.push_back(name + ".Started"); });
    if (hooks & kSuccess) cb.AddSuccessHandler([&events, name] { events.push_back(name + ".Success"); });
    if (hooks & kFailure)
        cb.AddFailureHandler([&events, name](const std::string& m, std::exception_ptr) {
            events.push_back(name + ".Failure:" + m);
        });
    if (hooks & kFinally) cb.AddFinallyHandler([&events, name] { events.push_back(name + ".Finally"); });
    if (hooks & kProgress)
        cb.AddProgressHandler([&events, name](float p) { events.push_back(vx::Format("{0}.Progress:{1}", name, p)); });
}
void RecordResult(Callbacks<int>& cb, Events& events, const std::string& name) {
    // Result handlers exist on the typed Callbacks, so they are recorded apart from the plain
    // hooks, as for example "cb.Result:7".
    cb.AddSuccessWithResultHandler([&events, name](int r) { events.push_back(vx::Format("{0}.Result:{1}", name, r)); });
}

// Each call makes a new exception object. Two exception_ptr are equal when they refer to the same
// object, so a test that compares them must keep the one it passed in.
std::exception_ptr Error(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

class CallbacksTest : public Vexlings::Testing::ShownErrorsTest {};

// One script and the complete list it must leave behind. An unexpected additional event fails the
// case just as a missing one does.
struct ProtocolCase {
    const char* name;
    std::function<void(Events&)> run;
    Events expected;
};

TEST_F(CallbacksTest, EventOrdersOfTheProtocol) {
    // The "-" entries are pushed by the scripts themselves as a time mark: what stands before it
    // was raised by the earlier calls, what stands after it by the later ones.
    const std::vector<ProtocolCase> cases = {
        {"nested starts complete once, the start and success forwarded once",
         [](Events& ev) {
             auto outer = std::make_shared<Callbacks<>>();
             Record(*outer, ev, "outer", kAll);
             auto inner = std::make_shared<Callbacks<>>();
             Record(*inner, ev, "inner", kStarted | kSuccess | kFinally);
             inner->Link(outer, false);
             inner->OnStart();
             // Two starts need two completions. This second start raises nothing, and the first
             // success leaves the count at two starts against one completion, so the mark directly
             // follows the start events.
             inner->OnStart();
             inner->OnSuccess();
             ev.push_back("-");
             // The completing call. The outer handler had one start forwarded, so one success ends
             // it, and it runs through to its own Finally before the inner Finally is raised.
             inner->OnSuccess();
         },
         {"inner.Started", "outer.Started", "-", "inner.Success", "outer.Success", "outer.Finally", "inner.Finally"}},
        {"a remembered failure turns the final success into that failure",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kAll);
             cb->OnStart();
             cb->OnStart();
             // With two starts open this failure completes nothing yet; it is kept and raised by
             // the last completion, even though that one is a success.
             cb->OnFailure("boom", Error("boom"));
             ev.push_back("-");
             cb->OnSuccess();
         },
         {"cb.Started", "-", "cb.Failure:boom", "cb.Finally"}},
        {"a success after the failed end raises nothing more",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kAll);
             cb->OnStart();
             cb->OnFailure("x", nullptr);
             ev.push_back("-");
             // ToString gives starts/completions: one start against a failure and this success
             // makes "calls: 1/2". The counts no longer match, so no hook is raised.
             cb->OnSuccess();
             ev.push_back(cb->ToString());
         },
         {"cb.Started", "cb.Failure:x", "cb.Finally", "-", "calls: 1/2"}},
        {"a success before any start only counts: the handler needs one start more",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kSuccess | kFinally);
             // Starts/completions run 0/1, 1/1, 1/2, then 2/2, 3/2 and 3/3 after the mark.
             // Completion is raised by a success that brings both numbers level, which here
             // happens at 3/3.
             cb->OnSuccess();
             cb->OnStart();
             cb->OnSuccess();
             ev.push_back("-");
             cb->OnStart();
             cb->OnStart();
             cb->OnSuccess();
         },
         {"-", "cb.Success", "cb.Finally"}},
        {"own failure handler with replaceMethods: failures stay, the rest is forwarded",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kFailure | kFinally);
             // Link replaces by default: a kind that already has a handler of its own, here
             // failure, stays with that handler. Start and progress have none and go to the
             // control.
             cb->Link(ctl);
             cb->OnStart();
             cb->OnProgressChanged(0.5f);
             cb->OnFailure("m", nullptr);
         },
         {"ctl.OnStart", "ctl.Progress:0.5", "cb.Failure:m", "cb.Finally"}},
        {"without replaceMethods own handlers come first, then the forwarded kind",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kAll);
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnProgressChanged(0.25f);
             cb->OnFailure("m", nullptr);
         },
         {"cb.Started", "ctl.OnStart", "cb.Progress:0.25", "ctl.Progress:0.25", "cb.Failure:m", "ctl.OnFailure:m",
          "cb.Finally"}},
        {"a success handler that avoids propagation keeps the success, not the failure",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             cb->Link(ctl, false);
             // The second argument takes the success away from the linked control. It is set after
             // Link here; the order matters, as the case with the start handler below shows.
             cb->AddSuccessHandler([&ev] { ev.push_back("cb.Success"); }, true);
             cb->OnStart();
             cb->OnSuccess();
             // A completed handler can be started again. This second round shows that failures
             // still reach the control although successes do not.
             cb->OnStart();
             cb->OnFailure("later", nullptr);
         },
         {"ctl.OnStart", "cb.Success", "ctl.OnStart", "ctl.OnFailure:later"}},
        {"a kind cleared before Link is forwarded again after Link without replaceMethods",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             // The same flag as for the success handler above, but set before Link. Link with
             // false turns the forwarding on again, so the control hears the start after all.
             cb->AddStartHandler([&ev] { ev.push_back("cb.Started"); }, true);
             cb->Link(ctl, false);
             cb->OnStart();
         },
         {"cb.Started", "ctl.OnStart"}},
        {"a throwing success handler ends as a failure; Finally once",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             // The control hears two failures and no success: first one with an empty message,
             // then the default text after the handler's own failure hook. The text "bad" appears
             // in neither.
             cb->AddSuccessHandler([&ev] {
                 ev.push_back("cb.Success");
                 throw std::runtime_error("bad");
             });
             Record(*cb, ev, "cb", kFailure | kFinally);
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnSuccess();
             ev.push_back(cb->HasFailed() ? "failed" : "not failed");
         },
         {"ctl.OnStart", "cb.Success", "ctl.OnFailure:", std::string("cb.Failure:") + kDefault,
          std::string("ctl.OnFailure:") + kDefault, "cb.Finally", "failed"}},
        {"a throwing progress handler forwards a failure and rethrows",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             cb->AddProgressHandler([](float) { throw std::runtime_error("p"); });
             cb->Link(ctl, false);
             // The exception comes back out of OnProgressChanged, so it has to be caught here. By
             // then the control has received a failure with an empty message, and no progress
             // event.
             try {
                 cb->OnProgressChanged(0.1f);
             } catch (const std::runtime_error& e) {
                 ev.push_back(std::string("threw ") + e.what());
             }
         },
         {"ctl.OnFailure:", "threw p"}},
        {"a start after the end is forwarded again, Started is not raised again",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kStarted);
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnSuccess();
             // The control sees a second OnStart for the new round, whereas the handler's own
             // Started hook stays at one call.
             cb->OnStart();
         },
         {"cb.Started", "ctl.OnStart", "ctl.OnSuccess", "ctl.OnStart"}},
        {"a non-terminating completion step counts without completing",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kSuccess | kFinally);
             cb->OnStart();
             // Adds one completion, giving 1/1, without raising Success or Finally. The next start
             // and success bring the count to 2/2 and raise both.
             cb->CallNonTerminatingCompletionStep();
             ev.push_back(cb->ToString());
             cb->OnStart();
             cb->OnSuccess();
         },
         {"calls: 1/1", "cb.Success", "cb.Finally"}},
        {"an additional handler hears every hook through own handlers",
         [](Events& ev) {
             auto extra = std::make_shared<RecordingControl<int>>(ev, "extra");
             auto cb = std::make_shared<Callbacks<>>();
             // No hook is added directly, yet the failure query at the end answers true: linking
             // the additional handler counts as having own handlers.
             cb->LinkAdditionalHandler(extra);
             cb->OnStart();
             cb->OnProgressChanged(1.0f);
             cb->OnSuccess();
             ev.push_back(cb->HasHandler(CallbacksHookType::Failure) ? "has failure handler" : "none");
         },
         {"extra.OnStart", "extra.Progress:1", "extra.OnSuccess", "has failure handler"}},
        {"ReactToCompletion completes with the other handler",
         [](Events& ev) {
             auto trigger = std::make_shared<Callbacks<>>();
             auto follower = std::make_shared<Callbacks<>>();
             Record(*follower, ev, "follower", kSuccess | kFailure);
             follower->ReactToCompletion(trigger);
             // The follower needs a start of its own. The trigger's start is not passed on; if it
             // were, two starts would stand against one completion and the success would not be
             // raised.
             follower->OnStart();
             trigger->OnStart();
             trigger->OnSuccess();
         },
         {"follower.Success"}},
        {"typed link: the result reaches the outer handler, no plain success",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             RecordResult(*cb, ev, "cb");
             Record(*cb, ev, "cb", kSuccess | kFinally);
             // The control takes the same result type, so it receives the value. Its event comes
             // right after the handler's own result hook and before the plain Success and Finally
             // hooks.
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnSuccess(7);
         },
         {"ctl.OnStart", "cb.Result:7", "ctl.OnSuccess(7)", "cb.Success", "cb.Finally"}},
        {"plain link of a typed handler: a plain success only",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             RecordResult(*cb, ev, "cb");
             // Converting to the plain handler type selects the untyped link. The value 7 reaches
             // the own result hook but is lost on the way to the control.
             cb->Link(PlainHandler(ctl), false);
             cb->OnStart();
             cb->OnSuccess(7);
         },
         {"ctl.OnStart", "cb.Result:7", "ctl.OnSuccess"}},
        {"the last of several results completes",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<int>>();
             RecordResult(*cb, ev, "cb");
             cb->OnStart();
             cb->OnStart();
             // Two starts are open, so this result is not delivered. The second call completes and
             // its value 2 is the one the hook gets.
             cb->OnSuccess(1);
             ev.push_back("-");
             cb->OnSuccess(2);
         },
         {"-", "cb.Result:2"}},
        {"a kept result with a plain final success: plain success forwarded, then the kept result",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             RecordResult(*cb, ev, "cb");
             Record(*cb, ev, "cb", kSuccess | kFinally);
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnStart();
             cb->OnSuccess(1);
             // The last call carries no value, so the result 1 kept from the call before is handed
             // to the own result hook, after the plain success. The control gets the plain success
             // but not the value.
             cb->OnSuccess();
         },
         {"ctl.OnStart", "cb.Success", "ctl.OnSuccess", "cb.Result:1", "cb.Finally"}},
        {"a throwing result handler ends as a failure",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             // Compared with the throwing plain success handler, the order is turned round: the
             // default text arrives first and the failure with the empty message comes last, after
             // Finally.
             cb->AddSuccessWithResultHandler([](int) { throw std::runtime_error("r"); });
             Record(*cb, ev, "cb", kFailure | kFinally);
             cb->Link(ctl, false);
             cb->OnStart();
             cb->OnSuccess(3);
         },
         {"ctl.OnStart", std::string("cb.Failure:") + kDefault, std::string("ctl.OnFailure:") + kDefault, "cb.Finally",
          "ctl.OnFailure:"}},
        {"a result handler avoiding propagation: no result and no success forwarded, failures still",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<int>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             cb->Link(ctl, false);
             // The flag on a result handler blocks both forms of success: the control gets neither
             // OnSuccess(4) nor a plain OnSuccess. The second round shows that a failure still
             // passes.
             cb->AddSuccessWithResultHandler([&ev](int r) { ev.push_back(vx::Format("cb.Result:{0}", r)); }, true);
             cb->OnStart();
             cb->OnSuccess(4);
             cb->OnStart();
             cb->OnFailure("f", nullptr);
         },
         {"ctl.OnStart", "cb.Result:4", "ctl.OnStart", "ctl.OnFailure:f"}},
        {"a handler of another result type gets a plain success",
         [](Events& ev) {
             auto ctl = std::make_shared<RecordingControl<bool>>(ev, "ctl");
             auto cb = std::make_shared<Callbacks<int>>();
             // The result type of the control is named explicitly because it differs from the
             // handler's. The int 9 is not converted to bool.
             cb->Link<bool>(ctl);
             cb->OnStart();
             cb->OnProgressChanged(0.5f);
             cb->OnSuccess(9);
         },
         {"ctl.OnStart", "ctl.Progress:0.5", "ctl.OnSuccess"}},
        {"typed ReactToCompletion: the result first, then a plain success that only counts",
         [](Events& ev) {
             auto trigger = std::make_shared<Callbacks<int>>();
             auto follower = std::make_shared<Callbacks<int>>();
             RecordResult(*follower, ev, "follower");
             Record(*follower, ev, "follower", kSuccess);
             // The trigger reports its completion twice. The result 5 completes the follower at
             // 1/1 and raises both hooks; the plain success that follows moves the count to 1/2.
             follower->ReactToCompletion(trigger);
             follower->OnStart();
             trigger->OnStart();
             trigger->OnSuccess(5);
             ev.push_back(follower->ToString());
         },
         {"follower.Result:5", "follower.Success", "calls: 1/2"}},
    };
    for (const auto& c : cases) {
        Events events;
        c.run(events);
        // EXPECT rather than ASSERT, so the remaining cases still run; the case name tells which
        // script failed.
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(CallbacksTest, ARememberedFailureKeepsItsMessageAndException) {
    auto cb = std::make_shared<Callbacks<>>();
    std::string message;
    std::exception_ptr received;
    cb->AddFailureHandler([&](const std::string& m, std::exception_ptr e) {
        message = m;
        received = e;
    });
    // Kept in a variable so that the comparison below can prove that the handler receives this
    // very exception object and not a copy made from the message.
    const auto error = Error("first");
    cb->OnStart();
    cb->OnStart();
    cb->OnFailure("first", error);
    // The second completion for two starts. Although it is a success, it delivers the remembered
    // failure and leaves a line about it in the log.
    cb->OnSuccess();
    EXPECT_EQ(message, "first");
    EXPECT_EQ(received, error);
    EXPECT_TRUE(game->Log().Contains("Unable to complete successfully: this event handler has previously failed."));
}

TEST_F(CallbacksTest, AFailureReachingNobodyIsLoggedAndShownWithTheGenericText) {
    const std::string generic = Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE();
    const auto unlinked = [](Events&) { return std::make_shared<Callbacks<>>(); };
    // Carries a technical message and a text for the player. The display is expected to use the
    // second one, with a general opening and a full stop around it.
    const auto friendly = std::make_exception_ptr(
        Vexlings::Exceptions::UnallowedOperationException("technical", std::string("Not now, please")));
    // reachesNobody stands for the log entry and shown for the text on screen. They are separate
    // because a failure without an exception is logged but displays nothing.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Callbacks<>>(Events&)> make;
        std::exception_ptr error;
        bool reachesNobody;
        Events shown;
    };
    const std::vector<Case> cases = {
        {"unlinked, no failure handler", unlinked, Error("e"), true, {generic}},
        {"no exception: only logged", unlinked, nullptr, true, {}},
        {"a time-out shows the connection-problems text", unlinked, std::make_exception_ptr(vx::TimeoutException()), true,
         {"An error has occurred. We're experiencing some connection problems.. please ensure your internet connection is ok."}},
        {"a user-friendly error shows its own text", unlinked, friendly, true, {"An error has occurred. Not now, please."}},
        {"a wrapped user-friendly error is not looked into", unlinked,
         std::make_exception_ptr(vx::InvalidOperationException("outer", friendly)), true, {generic}},
        {"own failure handler",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             Record(*cb, ev, "cb", kFailure);
             return cb;
         },
         Error("e"), false, {}},
        {"linked outer handler hears failures",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             cb->Link(std::make_shared<RecordingControl<int>>(ev, "ctl"));
             return cb;
         },
         Error("e"), false, {}},
        {"linked, failures not forwarded",
         [](Events& ev) {
             auto cb = std::make_shared<Callbacks<>>();
             cb->Link(std::make_shared<RecordingControl<int>>(ev, "ctl"));
             // An empty function with the flag set switches off forwarding without supplying a
             // handler. The failure then has nobody to go to, although a control is linked.
             cb->AddFailureHandler({}, true);
             return cb;
         },
         Error("e"), true, {generic}},
    };
    for (const auto& c : cases) {
        Events events;
        // Texts and log lines of the previous case would otherwise be counted for this one.
        shownErrors.clear();
        game->Log().Clear();
        // The help advisor's error hint of the case before stays on screen until closed.
        Vexlings::Game::Battlefield::GUI::Riruva::HideLastError();
        // The list is declared before the handler and so is destroyed after it, which keeps the
        // references in the recorded hooks valid.
        auto cb = c.make(events);
        cb->OnStart();
        // The braces are deliberate: the message must reach the log unchanged, with "{0}" still in
        // it, and not be treated as a format string.
        cb->OnFailure("{0} went wrong", c.error);
        EXPECT_EQ(game->Log().Contains("Callback failed with no error handlers defined: {0} went wrong"), c.reachesNobody)
            << c.name;
        EXPECT_EQ(shownErrors, c.shown) << c.name;
    }
}

TEST_F(CallbacksTest, AnErrorHintOfTheHelpAdvisorSuppressesTheDefaultDisplay) {
    Riruva* advisor = Riruva::Singleton();
    for (auto type : {Hint::HintType::Error, Hint::HintType::Info}) {
        shownErrors.clear();
        // The hint is put up before the failure, because what is on screen at that moment decides.
        // With an error hint no further text is shown; with an info hint one is.
        Riruva::Show("A hint", "", type, false, nullptr, {});
        auto cb = std::make_shared<Callbacks<>>();
        cb->OnStart();
        cb->OnFailure("oops", Error("oops"));
        EXPECT_EQ(shownErrors.size(), type == Hint::HintType::Error ? 0u : 1u) << ToString(type);
        EXPECT_TRUE(game->Log().Contains("Callback failed with no error handlers defined: oops"));
    }
    // A hidden advisor shows no hint at all.
    Riruva::Show("An error", "", Hint::HintType::Error, false, nullptr, {});
    // Switching off the advisor's scene object is enough: the error hint was requested just
    // before, yet it no longer counts as shown and the current hint is not alive.
    advisor->gameObject()->SetActive(false);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    EXPECT_FALSE(Riruva::HintCurrentlyShown().alive());
}

TEST_F(CallbacksTest, HasHandlerAnswersForOneKindAndAsksTheLinkedHandler) {
    Events events;
    auto outer = std::make_shared<Callbacks<>>();
    Record(*outer, events, "outer", kFailure);
    auto cb = std::make_shared<Callbacks<>>();
    EXPECT_FALSE(cb->HasHandler(CallbacksHookType::Failure));
    // The handler has no hooks itself, so the answers below come from the outer one: yes for
    // failure, no for success.
    cb->Link(outer);
    EXPECT_TRUE(cb->HasHandler(CallbacksHookType::Failure));
    EXPECT_FALSE(cb->HasHandler(CallbacksHookType::Success));
    EXPECT_TRUE(cb->HasSpecificFailureHandler());
    // Linking again replaces the outer handler. The control claims the failure kind, so the
    // general query stays true while the specific one turns false.
    cb->Link(std::make_shared<RecordingControl<int>>(events, "ctl"));
    EXPECT_TRUE(cb->HasHandler(CallbacksHookType::Failure));
    EXPECT_FALSE(cb->HasSpecificFailureHandler()) << "a control does not count";
    // The query takes exactly one kind. The two collective values and a combination of two flags
    // are refused with an exception instead of being given a combined answer.
    for (auto kind : {CallbacksHookType::All, CallbacksHookType::None, CallbacksHookType::Started | CallbacksHookType::Success})
        EXPECT_THROW(cb->HasHandler(kind), vx::NotSupportedException);
}

TEST_F(CallbacksTest, RootHandlerEndsAtTheFirstControlWhoseErrorDisplayCanBeSwitched) {
    Events events;
    auto ctl = std::make_shared<RecordingControl<int>>(events, "ctl");
    auto middle = std::make_shared<Callbacks<>>();
    middle->Link(ctl);
    auto inner = std::make_shared<Callbacks<>>();
    inner->Link(middle);
    // The search passes through the middle handler and ends at the control. The expected pointer
    // is converted to the plain handler type so that both sides compare as the same type.
    EXPECT_EQ(inner->RootHandler(), PlainHandler(ctl));
    // Called on the innermost handler, this reaches the control two links away and ends in its
    // SetErrorMessageHandlingEnabled.
    inner->SetRootControlErrorMessageDisplaying(false);
    EXPECT_FALSE(ctl->ShowsErrors);
    auto alone = std::make_shared<Callbacks<>>();
    // Without a link the handler is its own root.
    EXPECT_EQ(alone->RootHandler(), PlainHandler(alone));
}

TEST_F(CallbacksTest, TheLoadingScreenIsShownAtTheFirstStartAndHiddenAtEveryCompletion) {
    auto cb = std::make_shared<Callbacks<>>();
    cb->SetShowLoadingScreen(true);
    auto* popups = Ostrel::PopupManager::Singleton();
    cb->OnStart();
    ASSERT_TRUE(popups->IsLoadingScreenShown());
    // The lock text tells whose loading screen it is, which lets the second handler below be
    // recognised as not having taken it over.
    EXPECT_EQ(popups->LoadingScreenLock(), cb->LoadingScreenLock());
    // Searching backwards from position 0 can match at the very beginning only, so this checks the
    // prefix.
    EXPECT_EQ(cb->LoadingScreenLock().rfind("callbacks_", 0), 0u);
    EXPECT_EQ(popups->LoadingScreenText(), "Please wait");
    EXPECT_FALSE(popups->LoadingScreenShowsErrors());
    EXPECT_TRUE(popups->LoadingScreenBlocksBackButton());

    // Another handler cannot take it over while it is in place.
    auto other = std::make_shared<Callbacks<>>();
    other->SetShowLoadingScreen(true);
    other->OnStart();
    EXPECT_EQ(popups->LoadingScreenLock(), cb->LoadingScreenLock());
    EXPECT_TRUE(game->Log().Contains("Unable to show loading screen"));

    // Completing the handler that holds the lock removes the screen, although the other handler
    // has started and not completed.
    cb->OnSuccess();
    EXPECT_FALSE(popups->IsLoadingScreenShown());
}

TEST_F(CallbacksTest, AnEnqueuedStepRunsShortlyAfterEachCompletion) {
    auto cb = std::make_shared<Callbacks<>>();
    std::vector<std::shared_ptr<Callbacks<>>> runs;
    // The returned handler is the same object the step later receives, so a caller can attach to
    // it before the step has run.
    auto next = cb->EnqueueAtTheEnd([&](std::shared_ptr<Callbacks<>> handler) { runs.push_back(handler); });
    EXPECT_FALSE(next->IsStarted());
    cb->OnStart();
    cb->OnSuccess();
    EXPECT_TRUE(runs.empty()) << "never inside the completion";
    // The step needs frames to pass, so the game is run until it has been called. ASSERT protects
    // the access to the first entry below.
    ASSERT_TRUE(game->RunUntil([&] { return !runs.empty(); }, 10));
    EXPECT_EQ(runs[0], next);
    // The step stays registered after its first run. A second round that ends in a failure calls
    // it again with the same handler.
    cb->OnStart();
    cb->OnFailure("again", nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return runs.size() == 2; }, 10));
    EXPECT_EQ(runs[1], next);
}

// The step's short wait is real time converted with the remembered time scale, so a pause holds the
// step until play goes on.
TEST_F(CallbacksTest, AnEnqueuedStepWaitsWhileTheGameIsPaused) {
    auto cb = std::make_shared<Callbacks<>>();
    int runs = 0;
    cb->EnqueueAtTheEnd([&](std::shared_ptr<Callbacks<>>) { ++runs; });
    // The pause has to be in place before the completion; otherwise the wait could run out during
    // the frames below.
    ExecutionFlow::PauseTimeScale(std::string("TEST"));
    cb->OnStart();
    cb->OnSuccess();
    game->RunFrames(30);
    EXPECT_EQ(runs, 0);
    // Uses the same key as the pause. The step is then expected to run once, which shows that the
    // wait was held up and not lost.
    ExecutionFlow::ResumeTimeScale(std::string("TEST"));
    ASSERT_TRUE(game->RunUntil([&] { return runs == 1; }, 10));
}

} // namespace
