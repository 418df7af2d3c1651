/*
 * Checks the helpers that start, finish, fail, wrap and link callback handlers, and the one that
 * shows failures through the advisor. Many tests build a handler with Recorded, which writes each
 * ending into a local Events vector, then call OnStart and one ending and compare the whole
 * vector, so order and repeats matter as much as presence. Links lead from a wrapping handler to
 * the one it was given, and endings travel along them. A failure that meets no handler is expected
 * in shownErrors, which comes from the fixture, as does the game whose log is searched.
 */
#include "runtime/callbacks/CallbacksExtensions.h"

#include "runtime/callbacks/Callbacks.h"
#include "tests/support/ShownErrorsTest.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "base/errors/Exception.h"
#include "base/errors/SourceLocation.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Outside every namespace, so that the compiler gives its operation a generated name only.
constexpr int kGeneratedNameCallerLine = __LINE__ + 1;
const auto kGeneratedNameCaller = [] { return vx::SourceLocation::current(); };

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::CallbacksHookType;
using Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler;
using Vexlings::Game::Utils::CallbacksExtensions;
using Events = std::vector<std::string>;

// Expected when a success handler or a conversion throws: the failure carries this text and not
// the exception's own, such as "handler" or "conversion".
constexpr const char* kDefault = "An error has occurred: it may be possible to continue anyway";

// Records how a handler ended: "failure:<message>", "success" or "result:<value>".
template <class T = void>
std::shared_ptr<Callbacks<T>> Recorded(Events& events) {
    // The handlers keep a reference to events, so the vector must outlive the returned object and
    // anything that may still trigger it. Clearing it between steps is fine, since the reference
    // stays valid.
    auto cb = std::make_shared<Callbacks<T>>();
    cb->AddFailureHandler([&events](const std::string& m, std::exception_ptr) { events.push_back("failure:" + m); });
    cb->AddSuccessHandler([&events] { events.push_back("success"); });
    // A void handler has no result to record. The tests expect "result:4" ahead of "success"
    // although this handler is registered last, so result handlers must run before plain ones
    // whatever the registration order.
    if constexpr (!std::is_void_v<T>)
        cb->AddSuccessWithResultHandler([&events](T r) { events.push_back("result:" + std::to_string(r)); });
    return cb;
}

class CallbacksExtensionsTest : public Vexlings::Testing::ShownErrorsTest {};

TEST_F(CallbacksExtensionsTest, GuardedCallsOnAMissingHandlerDoNothing) {
    // The false argument turns internal handling off, and even then a missing handler must not
    // cause an exception.
    EXPECT_NO_THROW({
        CallbacksExtensions::Start(nullptr);
        CallbacksExtensions::Start(nullptr, false);
        CallbacksExtensions::Succeed(nullptr);
        CallbacksExtensions::SucceedWithResult(nullptr, 3);
        CallbacksExtensions::Fail(nullptr, "m", nullptr);
        CallbacksExtensions::NotifyProgress(nullptr, 0.5f);
    });
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(CallbacksExtensionsTest, AHandlersExceptionBecomesAReportedFailure) {
    // arrange plants a handler that throws, act makes the guarded call that runs into it, and
    // expected lists what the recording handlers saw.
    struct Case {
        const char* name;
        std::function<void(Callbacks<>&)> arrange;
        std::function<void(const std::shared_ptr<Callbacks<>>&)> act;
        Events expected;
    };
    const auto throws = [] { throw std::runtime_error("handler"); };
    const std::vector<Case> cases = {
        {"start", [&](Callbacks<>& cb) { cb.AddStartHandler(throws); },
         [](const auto& cb) { CallbacksExtensions::Start(cb); }, {"failure:Unable to start operation"}},
        {"progress", [](Callbacks<>& cb) { cb.AddProgressHandler([](float) { throw std::runtime_error("p"); }); },
         [](const auto& cb) {
             cb->OnStart();
             CallbacksExtensions::NotifyProgress(cb, 0.5f);
         },
         {"failure:Unable to notify progress correctly"}},
        // The handler deals with a throwing success handler itself, so the guard sees no exception.
        {"succeed", [&](Callbacks<>& cb) { cb.AddSuccessHandler(throws); },
         [](const auto& cb) {
             cb->OnStart();
             CallbacksExtensions::Succeed(cb);
         },
         {"success", std::string("failure:") + kDefault}},
    };
    for (const auto& c : cases) {
        Events events;
        auto cb = Recorded(events);
        // The throwing handler is added after the recording ones. That is why the "succeed" case
        // holds two entries: "success" is written first, then the throw turns into a failure with
        // the default text.
        c.arrange(*cb);
        EXPECT_NO_THROW(c.act(cb)) << c.name;
        EXPECT_EQ(events, c.expected) << c.name;
    }

    // Without internal handling the handler's own exception reaches the caller.
    Events events;
    auto cb = Recorded(events);
    cb->AddStartHandler(throws);
    EXPECT_THROW(CallbacksExtensions::Start(cb, false), std::runtime_error);
    // The exception replaces the report: the failure handler must not hear of it as well.
    EXPECT_TRUE(events.empty());
}

TEST_F(CallbacksExtensionsTest, FailNeverLetsAFailureHandlersExceptionOut) {
    auto cb = std::make_shared<Callbacks<>>();
    cb->AddFailureHandler([](const std::string&, std::exception_ptr) { throw std::runtime_error("handling"); });
    cb->OnStart();
    // Two exceptions meet here: "initial" is the failure being reported, "handling" is thrown
    // while reporting it. The second one must end in the log and not reach the caller.
    EXPECT_NO_THROW(CallbacksExtensions::Fail(cb, "m", std::make_exception_ptr(std::runtime_error("initial"))));
    EXPECT_TRUE(game->Log().Contains("Unable to properly handle an error:\nHandling exception: "));
    // A failing failure handler doesn't undo the failure itself.
    EXPECT_TRUE(cb->HasFailed());
}

TEST_F(CallbacksExtensionsTest, SucceedWithResultDeliversToTypedHandlersOnly) {
    Events events;
    auto typed = Recorded<int>(events);
    typed->OnStart();
    CallbacksExtensions::SucceedWithResult(typed, 5);
    // Both handlers write to the same vector, so the last "success" below is the plain one's. Its
    // result 6 has nowhere to go and is dropped, while the success still arrives.
    auto plain = Recorded(events);
    plain->OnStart();
    CallbacksExtensions::SucceedWithResult(plain, 6);
    EXPECT_EQ(events, (Events{"result:5", "success", "success"}));
}

TEST_F(CallbacksExtensionsTest, WrapNewLinksToTheCallersHandler) {
    Events events;
    auto outer = Recorded<int>(events);

    auto typed = CallbacksExtensions::WrapNew<int>(outer);
    typed->OnStart();
    typed->OnSuccess(4);
    EXPECT_EQ(events, (Events{"result:4", "success"})) << "typed link: the result is forwarded";

    events.clear();
    auto plainOuter = Recorded<int>(events);
    // PlainHandler hides the result type of the outer handler, so the 4 is lost on the way even
    // though plainOuter has a handler for results.
    auto plainLinked = CallbacksExtensions::WrapNew<int>(CallbacksExtensions::PlainHandler(plainOuter));
    plainLinked->OnStart();
    plainLinked->OnSuccess(4);
    EXPECT_EQ(events, (Events{"success"})) << "plain link: a plain success only";

    auto existing = std::make_shared<Callbacks<>>();
    // With true an existing handler is handed back as it is; without it a new one is made that
    // links to the given one. Pointer equality tells the two apart.
    EXPECT_EQ(CallbacksExtensions::WrapNew(existing, true), existing);
    EXPECT_NE(CallbacksExtensions::WrapNew(existing), existing);
    EXPECT_EQ(CallbacksExtensions::WrapNew(existing)->LinkedHandler(), existing);
    auto typedExisting = std::make_shared<Callbacks<int>>();
    EXPECT_EQ(CallbacksExtensions::WrapNew<int>(typedExisting, true), typedExisting);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((CallbacksExtensions::WrapNew<int, int>(typedExisting, true)), typedExisting);

    // A handler of another result type.
    events.clear();
    auto intOuter = Recorded<int>(events);
    // The first type belongs to the outer handler, the second to the new one. A bool isn't
    // converted to an int result: true reaches the outer handler as a plain success, with no
    // "result:1".
    auto converted = CallbacksExtensions::WrapNew<int, bool>(intOuter);
    converted->OnStart();
    converted->OnSuccess(true);
    EXPECT_EQ(events, (Events{"success"}));
}

TEST_F(CallbacksExtensionsTest, AWrappedMissingHandlerReachesTheDefaultErrorDisplay) {
    // Wrapping nothing still gives a usable handler, only without a link, so callers need no null
    // check before using it.
    auto cb = CallbacksExtensions::WrapNew(nullptr);
    EXPECT_EQ(cb->LinkedHandler(), nullptr);
    CallbacksExtensions::Start(cb);
    CallbacksExtensions::Fail(cb, "lost", std::make_exception_ptr(vx::InvalidOperationException("x")));
    // The display gets the generic text, neither "lost" nor the exception's "x"; the caller's
    // message is looked for in the log instead.
    EXPECT_EQ(shownErrors, (Events{Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE()}));
    EXPECT_TRUE(game->Log().Contains("Callback failed with no error handlers defined: lost"));
}

TEST_F(CallbacksExtensionsTest, NestPreparatoryFunctionDeliversTheConvertedResultOnce) {
    Events events;
    auto finalHandler = Recorded<int>(events);
    // The nested handler takes the string, and the function turns it into the result passed on:
    // "four" has 4 characters, hence "result:4".
    auto nested = CallbacksExtensions::NestPreparatoryFunction<std::string, int>(
        finalHandler, [](std::string text) { return static_cast<int>(text.size()); });
    nested->OnStart();
    nested->OnSuccess(std::string("four"));
    EXPECT_EQ(events, (Events{"result:4", "success"}));

    events.clear();
    auto failing = Recorded<int>(events);
    auto throwing = CallbacksExtensions::NestPreparatoryFunction<std::string, int>(
        failing, [](std::string) -> int { throw std::runtime_error("conversion"); });
    throwing->OnStart();
    throwing->OnSuccess(std::string("x"));
    // When the conversion throws, the outer handler gets one failure and neither a result nor a
    // success.
    EXPECT_EQ(events, (Events{std::string("failure:") + kDefault}));

    events.clear();
    auto computed = Recorded<int>(events);
    // This step succeeds without a value, so the function takes no argument and supplies the 8
    // itself.
    auto plainStep = CallbacksExtensions::NestPreparatoryFunction<int>(computed, std::function<int()>([] { return 8; }));
    plainStep->OnStart();
    plainStep->OnSuccess();
    EXPECT_EQ(events, (Events{"result:8", "success"}));
}

TEST_F(CallbacksExtensionsTest, TriggersTheseCallbacksFollowsTheLinks) {
    auto last = std::make_shared<Callbacks<>>();
    auto middle = CallbacksExtensions::WrapNew(last);
    // The chain is first, middle, last. The search goes only from a handler to what it links to,
    // so first finds last two links away, but last doesn't find first.
    auto first = CallbacksExtensions::WrapNew(middle);
    auto stranger = std::make_shared<Callbacks<>>();
    EXPECT_TRUE(CallbacksExtensions::TriggersTheseCallbacks(first, first));
    EXPECT_TRUE(CallbacksExtensions::TriggersTheseCallbacks(first, last));
    EXPECT_FALSE(CallbacksExtensions::TriggersTheseCallbacks(last, first));
    EXPECT_FALSE(CallbacksExtensions::TriggersTheseCallbacks(first, stranger));
    EXPECT_FALSE(CallbacksExtensions::TriggersTheseCallbacks(nullptr, first));
}

// An operation that describes who called it, the way the diagnostic lines do.
std::string Operation(vx::SourceLocation caller = vx::SourceLocation::current()) {
    // The default argument is evaluated where Operation is called, so it describes the calling
    // function and line. Taking the location inside this body would describe Operation itself.
    return CallbacksExtensions::GetCallerMethodDescription(false, caller);
}
struct DescribedCaller {
    static std::string Ask(int& line) {
        // The call must stay on the very next line, since that is the number stored here and later
        // compared with the description.
        line = __LINE__ + 1;
        return Operation();
    }
};

TEST_F(CallbacksExtensionsTest, GetCallerMethodDescriptionNamesTheCallersTypeMethodAndLine) {
    int line = 0;
    const std::string description = DescribedCaller::Ask(line);
    // Where the compiler gives only the bare name of the caller, the file stands in for its type.
    if constexpr (vx::kSourceLocationHasSignature) {
        EXPECT_EQ(description, "DescribedCaller.Ask:" + std::to_string(line));
    } else {
        EXPECT_EQ(description, "Ask:" + std::to_string(line) + ":CallbacksExtensionsTest.cpp");
    }
    EXPECT_EQ(CallbacksExtensions::GetCallerMethodDescription(true, vx::SourceLocation::current()).front(), '\n');

    // A lambda outside every namespace has only a generated name: the plain text adds the file; the
    // extended one, which begins with its line break, does not.
    const std::string atLine = ":" + std::to_string(kGeneratedNameCallerLine);
    // The number is taken as one more than the line declaring kGeneratedNameCallerLine, so the
    // lambda must stay directly below that declaration, with nothing in between.
    const std::string where = atLine + ":CallbacksExtensionsTest.cpp";
    const std::string plain = CallbacksExtensions::GetCallerMethodDescription(false, kGeneratedNameCaller());
    const std::string extended = CallbacksExtensions::GetCallerMethodDescription(true, kGeneratedNameCaller());
    if constexpr (vx::kSourceLocationHasSignature) {
        EXPECT_EQ(plain.front(), '<') << plain;
    }
    EXPECT_TRUE(plain.ends_with(where)) << plain;
    // Cutting where.size() characters and giving back atLine.size() removes just the file name and
    // its colon: a plain "name:N:CallbacksExtensionsTest.cpp" becomes "name:N", which then follows
    // the line break.
    EXPECT_EQ(extended, "\n" + plain.substr(0, plain.size() - where.size() + atLine.size()));
    EXPECT_TRUE(extended.ends_with(atLine)) << extended;
}

} // namespace

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Battlefield::GUI::VexlingsButton;

class Declined final : public Vexlings::Exceptions::UserFriendlyException {
public:
    // The second argument is the sentence expected in the hint below; "declined" must not show up
    // there.
    Declined() : UserFriendlyException("declined", std::string("The offer has expired")) {}
};

TEST_F(CallbacksExtensionsTest, FailuresHandledWithTheHelpAdvisorShowThereWhileTheButtonStillWaits) {
    auto canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto holder = Engine::SceneObject::Create("Buy", canvas);
    holder->AddComponent<Engine::RectTransform>();
    holder->AddComponent<Engine::Image>();
    auto button = holder->AddComponent<VexlingsButton>();
    std::vector<bool> performed;
    button->Performed.Add(vx::Delegate<void(VexlingsButton*, bool)>::FromCallable(
        "record", [&](VexlingsButton*, bool ok) { performed.push_back(ok); }));

    for (bool suppress : {true, false}) {
        SCOPED_TRACE(suppress ? "button display suppressed" : "button display kept");
        // The same button and advisor serve both passes, so the last hint, the flag and the
        // recorded endings are reset; otherwise the second pass could succeed on what the first
        // one left.
        Riruva::HideLastError();
        button->ShowErrorMessages = true;
        performed.clear();
        auto handler = CallbacksExtensions::HandleFailureWithRiruva(button.get(), suppress);
        ASSERT_NE(handler, nullptr);
        // The button is converted to its handler base before comparing, since a base part may lie
        // at another address than the whole object.
        EXPECT_EQ(handler->LinkedHandler().get(), static_cast<ISuccessFailureHandler<>*>(button.get()));
        EXPECT_EQ(button->ShowErrorMessages, !suppress);
        handler->OnStart();
        EXPECT_TRUE(button->IsWaitingForCallback()) << "the button still waits with the operation";
        handler->OnFailure("Unable to buy", std::make_exception_ptr(Declined()));
        EXPECT_FALSE(button->IsWaitingForCallback());
        // Exactly one entry: the failure travels over the link and ends the button's operation
        // once, as unsuccessful.
        EXPECT_EQ(performed, (std::vector<bool>{false}));
        auto hint = Riruva::HintCurrentlyShown();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->Type, Hint::HintType::Error);
        // The operation's message and the exception's text are joined as two sentences, each
        // closed with a full stop.
        EXPECT_EQ(hint->Message, "Unable to buy. The offer has expired.");
        EXPECT_TRUE(shownErrors.empty()) << "not the default display: the failure had a handler";
    }

    // On a plain handler it adds the advisor's display and keeps forwarding.
    Riruva::HideLastError();
    Events events;
    auto outer = Recorded(events);
    auto inner = CallbacksExtensions::WrapNew(outer);
    // A handler that isn't a button is extended in place and returned, not wrapped again.
    EXPECT_EQ(CallbacksExtensions::HandleFailureWithRiruva(inner), inner);
    inner->OnStart();
    inner->OnFailure("Unable to join", nullptr);
    // The outer handler gets the message as given; the full stop is added for the hint only. With
    // no exception there is no second sentence.
    EXPECT_EQ(events, (Events{"failure:Unable to join"}));
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Message, "Unable to join.");
    // A missing handler gives null back, not a new handler.
    EXPECT_EQ(CallbacksExtensions::HandleFailureWithRiruva(std::shared_ptr<Callbacks<>>()), nullptr);
}

} // namespace
