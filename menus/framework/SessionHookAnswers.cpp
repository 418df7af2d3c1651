/*
 * Fills a SessionHooks object with lambdas that reach the login panel, the game data, the lobby
 * client and the recap menu, and registers it in one go. The backend's session code can thus act
 * on them through the hooks. Several answers test IsCurrentlyInstanced first, so that ending a
 * session copes with singletons that are already gone.
 */
#include "menus/framework/SessionHookAnswers.h"

#include "data/Cache.h"
#include "data/GameData.h"
#include "lobby/BinaryMessageQueue.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/ClientStatus.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "runtime/callbacks/Callbacks.h"
#include "models/fortress/FortressFull.h"
#include "models/fortress/FortressRatings.h"
#include "models/player/ClientAvailability.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatus.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"

#include "base/types/Delegate.h"
#include "engine/core/Debug.h"

#include <optional>
#include <utility>

namespace Vexlings::Game::Menu::SessionHookAnswers {

namespace {

using ApiProxy::LobbyClient;
using Utils::InterfaceHooks;

// The first connection to the lobby failed: "Retry" connects again, "Quit" quits.
void OfferToConnectAgain() {
    InterfaceHooks::MessageBox box;
    box.Text = "Initial connection to game lobby has failed";
    box.Title = "Connection failed";
    box.ProceedText = "Retry";
    box.CancelText = "Quit";
    box.Icon = InterfaceHooks::BoxIcon::Error;
    // Any answer other than Proceed quits. A retry that fails can bring the box up again as long
    // as the delegate stays attached to InitialConnectionFailed.
    box.OnAnswer = [](InterfaceHooks::BoxAnswer answer) {
        if (answer == InterfaceHooks::BoxAnswer::Proceed) LobbyClient::Singleton()->InitializeLobby(true);
        else Utils::ExecutionFlow::QuitApplication();
    };
    InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

// Adding and removing both build their delegate here, from the same function and the same name, so
// that the removal refers to the handler that was added. Changing one side alone would break that
// pairing.
vx::Delegate<void()> OfferToConnectAgainDelegate() {
    return vx::Delegate<void()>(&OfferToConnectAgain, "SessionHookAnswers.OfferToConnectAgain");
}

// Destroys the singleton only if it exists, so log-out steps can run whether or not it was ever
// made.
template <class T>
void DestroyIfInstanced() {
    if (T::IsCurrentlyInstanced()) T::Destroy();
}

} // namespace

void Register() {
    Utils::SessionHooks session;
    session.LoginFormShown = [] { return AuthenticationPanel::CurrentlyOpenedForm() != LoginFormType::None; };
    session.ShowLoginForm = [](LoginFormType form, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
        AuthenticationPanel::Open(form, std::move(callbacks));
    };
    // The lobby pointer can be null, in which case no handler is attached.
    session.Started = [] {
        if (LobbyClient* lobby = LobbyClient::Singleton()) lobby->InitialConnectionFailed.Add(OfferToConnectAgainDelegate());
    };
    session.Ended = [] {
        if (LobbyClient::IsCurrentlyInstanced())
            LobbyClient::Singleton()->InitialConnectionFailed.Remove(OfferToConnectAgainDelegate());
    };
    session.ProfileLoaded = [](const Models::PlayerFull& player) {
        Data::GameData::Singleton()->InitializeFortressRatings(player.FortressRatings);
    };
    // Refreshes the fortress design, then makes sure the player's purchased fortresses have a
    // ratings entry for it. Without game data there is nothing to update and it returns at once.
    session.FortressUnlocked = [](std::int32_t fortressId) {
        if (!Data::GameData::IsCurrentlyInstanced()) return;
        // The design the player now owns may have changed since the static data were loaded; a
        // failed fetch keeps the cached one and leaves the reward granted.
        try {
            Models::Caching::Cache::Manager().ReloadFromServer<Models::FortressFull>(fortressId);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        auto& ratings = Data::GameData::Singleton()->PurchasedFortressRatings;
        // An existing entry keeps its ratings; only a missing one is filled with an empty record
        // carrying the fortress id, so a repeated unlock changes nothing here.
        if (!ratings.contains(fortressId)) {
            Models::FortressRatings empty;
            empty.FortressId = fortressId;
            ratings.emplace(fortressId, std::move(empty));
        }
    };
    session.ClearCache = [] { Data::GameData::ClearStorageCache(true); };
    // Drops the in-memory game data only; the stored cache is cleared by the separate hook above.
    session.ReleaseData = [] { DestroyIfInstanced<Data::GameData>(); };
    // Asks for a disconnect only from the Connected state; in any other state the client is left
    // as it is.
    session.Disconnect = [] {
        if (LobbyClient::IsCurrentlyInstanced() && LobbyClient::Singleton()->Status() == IoTHubProxy::ClientStatus::Connected)
            LobbyClient::Singleton()->DisconnectFromLobby();
    };
    // Only builds the bytes of the offline message and sends nothing; delivery is up to the
    // caller.
    session.OfflinePresence = [](std::int32_t playerId, std::int64_t clientVersion) {
        const Models::Proxy::BinaryMessages::PlayerStatusChangeMessage message(
            playerId, ::Vexlings::PlayerStatus::Offline, ::Vexlings::ClientAvailability::NoIssues, clientVersion, false, std::nullopt);
        return Models::Proxy::BinaryMessages::BinaryMessagesExtensions::ToBytes(&message);
    };
    session.LoggedOut = [] {
        // What waited for this account is not the next one's to see.
        ApiProxy::BinaryMessageQueue::RemovePersistedMessages();
        DestroyIfInstanced<LobbyClient>();
        DestroyIfInstanced<RecapMenu>();
    };
    // Comes last, since the object is moved from here and hooks set on it afterwards would not be
    // registered.
    Utils::SessionHooks::Register(std::move(session));
}

} // namespace Vexlings::Game::Menu::SessionHookAnswers
