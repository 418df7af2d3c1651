/*
 * Turns a tapped notification into a call of the reaction registered for its type, and sends a new
 * registration id to the backend. A tap arrives from the plugin in HandleNotificationClick, which
 * either runs it or queues it; CheckSceneCompatibility replays the queue once a scene is fully
 * initialized. The reaction table and the count of running reactions are shared by all instances,
 * while the queue belongs to one receiver. Initialize must run before the plugin delivers
 * anything.
 */
#include "backend/PushNotificationsReceiver.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "backend/StringParameter.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/platform/PushNotifications.h"
#include "models/notifications/PushNotification.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SceneChangeEvents.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

namespace Vexlings::Game::ApiProxy {

using Models::PushNotificationType;
using Utils::CallbacksExtensions;
using Utils::ExecutionFlow;
using Utils::Prefs;
using Utils::Scene;

namespace {

// A set of scene flags, tested bit by bit in CanHandlePushNotificationsInCurrentScene.
constexpr Scene kScenesAllowedToProcess = static_cast<Scene>(31492);
// Raised and lowered by the start and finally handlers that HandleNotificationClick attaches to
// each reaction.
int g_currentlyHandled = 0;

// A free function, so that HandleOnDestroy can remove the very handler that Initialize added.
void OnSceneFullyInitialized() {
    if (PushNotificationsReceiver::IsCurrentlyInstanced()) PushNotificationsReceiver::Singleton()->CheckSceneCompatibility();
}

// A tap that only opens the app: there is nothing left to do once the app is open.
void OnlyOpenTheApp(const Models::PushNotification&, const PushNotificationsReceiver::Handler& callbacks) {
    // Start comes before Succeed because the finally handler lowers the count only for a reaction
    // that has started.
    CallbacksExtensions::Start(callbacks);
    CallbacksExtensions::Succeed(callbacks);
}

} // namespace

bool PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications() { return g_currentlyHandled > 0; }

bool PushNotificationsReceiver::CanHandlePushNotificationsInCurrentScene() {
    // A scene being left cannot open anything any more: the tap waits for the next one.
    if (ExecutionFlow::IsChangingScene()) return false;
    const Scene scene = ExecutionFlow::ActiveScene();
    // All bits of the scene must be in the mask. A value without any bit would pass that test too,
    // so Invalid is ruled out by name.
    return scene != Scene::Invalid && (vx::ToUnderlying(kScenesAllowedToProcess) & vx::ToUnderlying(scene)) == vx::ToUnderlying(scene);
}

void PushNotificationsReceiver::Initialize() {
    if (_initialized) return;
    // Set before the registrations below, so a second call cannot add the scene handler twice.
    _initialized = true;
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(&OnSceneFullyInitialized);
    // try_emplace keeps an entry that is already there, so a reaction handed over earlier through
    // AddReactions is not replaced by the plain one.
    for (const PushNotificationType type :
         {PushNotificationType::FreeRaceAvailable, PushNotificationType::PendingTutorial, PushNotificationType::GenericMessage})
        Reactions().try_emplace(type, &OnlyOpenTheApp);
    // The plugin keeps these handlers and may call them after the receiver is gone; the reference
    // lets each one check that first.
    vx::ObjectRef<PushNotificationsReceiver> self(this);
    Engine::PushNotifications::Instance()->Initialize(
        [self](std::string provider, std::string id) {
            if (self.alive()) self->SendNewRegistrationIdToApi(provider, id);
        },
        [self](Engine::ReceivedNotification notification) {
            if (self.alive()) self->HandleNotificationClick(notification);
        });
    Engine::Debug::Log("PushNotificationReceiver initialized");
}

PushNotificationsReceiver::TypeMapping& PushNotificationsReceiver::Reactions() {
    // Created on first use, so AddReactions works before any receiver exists.
    static TypeMapping reactions;
    return reactions;
}

void PushNotificationsReceiver::AddReactions(const TypeMapping& reactions) {
    for (const auto& [type, reaction] : reactions) Reactions()[type] = reaction;
}

bool PushNotificationsReceiver::HasReaction(Models::PushNotificationType type) { return Reactions().contains(type); }

void PushNotificationsReceiver::HandleOnDestroy() {
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(&OnSceneFullyInitialized);
    // The plugin is shut down only if Initialize started it; clearing the flag afterwards allows a
    // new Initialize.
    if (_initialized) Engine::PushNotifications::Instance()->Shutdown();
    _initialized = false;
    Prefs::Set(Utils::PrefString::PushNotificationsId, "");
}

void PushNotificationsReceiver::SendNewRegistrationIdToApi(const std::string& providerName, const std::string& registrationId) {
    // The id itself is a device secret of the push service: never logged.
    Engine::Debug::Log("Push notification registration id received from " + providerName);
    // An id the server has already accepted is not sent again.
    if (registrationId == Prefs::Get(Utils::PrefString::PushNotificationsId, "")) return;
    StringParameter body;
    body.Value = registrationId;
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<void>>();
    // Captures a copy of the id, since the parameter is only a reference and the answer comes
    // later. After a failed request the stored id stays unchanged, so the same id is sent when it
    // is next received.
    callbacks->AddSuccessHandler([registrationId] { Prefs::Set(Utils::PrefString::PushNotificationsId, registrationId); });
    Utils::ExtensionMethods::CallAsync(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::RegisterPushNotificationsId(), std::move(body)), callbacks);
}

void PushNotificationsReceiver::HandleNotificationClick(const Engine::ReceivedNotification& notification) {
    Engine::Debug::Log(vx::Format("User just clicked a push notification: ID: {0}, Title: {1}, Text: {2}, Profile: {3}",
                                  notification.Id, notification.Title, notification.Text, notification.NotificationProfile));
    if (!CanHandlePushNotificationsInCurrentScene()) {
        Engine::Debug::Log("Cannot process push notifications right now, enqueueing for later processing ('" + notification.Title + "')");
        _pendingNotifications.push_back(notification);
        return;
    }
    // Whatever fails in here is logged and goes no further, so one unreadable tap does not stop
    // the replay of those queued behind it.
    try {
        Models::PushNotification::CustomData data(notification.UserData.begin(), notification.UserData.end());
        // Written after the user data, so these three replace entries with the same keys.
        data[std::string(Models::PushNotification::TitleKey)] = notification.Title;
        data[std::string(Models::PushNotification::TextKey)] = notification.Text;
        data[std::string(Models::PushNotification::NotificationProfileKey)] = notification.NotificationProfile;
        const auto parsed = Models::PushNotification::Parse(data);
        const TypeMapping& reactions = Reactions();
        const auto reaction = reactions.find(parsed->Type);
        // An entry holding an empty function counts as missing, since calling it would throw.
        if (reaction == reactions.end() || !reaction->second)
            throw vx::NotSupportedException(vx::Format(
                "Unable to react to Push Notifications of type '{0}': there's no handler specified.", parsed->Type));
        // The count follows only a handling that started, so a reaction that fails before its start
        // cannot leave the main menu waiting, nor one that never starts lower it.
        auto started = std::make_shared<bool>(false);
        // The handlers are attached before the reaction is called, because a reaction such as
        // OnlyOpenTheApp starts and completes within the call.
        auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<void>>();
        callbacks->AddStartHandler([started] {
            if (*started) return;
            *started = true;
            // With the count at 0, a first start makes it 1 and a second start changes nothing;
            // the finally handler brings it back to 0 once.
            ++g_currentlyHandled;
        });
        callbacks->AddFinallyHandler([started] {
            if (!*started) return;
            *started = false;
            --g_currentlyHandled;
        });
        // A failed reaction ends the tap's handling there: it is logged and nothing else is shown
        // for it (what the reaction showed itself, a loading screen's error, stays its own).
        callbacks->AddFailureHandler([](std::string message, std::exception_ptr error) {
            Engine::Debug::LogException(vx::Exception("Unable to react to the push notification: " + message, error));
        });
        try {
            reaction->second(*parsed, callbacks);
        } catch (...) {
            // A reaction that throws is reported as a failure of its callbacks, so its end goes
            // through the same handlers as any other failure.
            CallbacksExtensions::Fail(callbacks, vx::ExceptionMessage(std::current_exception()), std::current_exception());
        }
        // Reached even when the reaction has thrown, but not for a tap that was queued, could not
        // be parsed or has no reaction.
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::PushNotificationClick, std::to_string(notification.Id),
                                        vx::Format("{0}", parsed->Type));
    } catch (...) {
        Engine::Debug::LogException(vx::Exception("Unable to handle the push notification tap", std::current_exception()));
    }
}

void PushNotificationsReceiver::CheckSceneCompatibility() {
    if (!CanHandlePushNotificationsInCurrentScene()) return;
    std::deque<Engine::ReceivedNotification> queued;
    // The queue is emptied first because HandleNotificationClick may add to it during the loop. If
    // the first of three taps starts a scene change, the other two go back into the member queue
    // in their order and wait for the next suitable scene.
    queued.swap(_pendingNotifications);
    for (const Engine::ReceivedNotification& notification : queued) HandleNotificationClick(notification);
}

} // namespace Vexlings::Game::ApiProxy
