#include "utils/extensions/PlayerExtensions.h"

#include "backend/AuthenticationManager.h"
#include "runtime/LoggedInPlayer.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "lobby/hub/HubMessage.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/PlayerStatusTracker.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/ValueHelpers.h"
#include "lobby/hub/HubMessage.h"
#include "models/player/PlayerFull.h"
#include "models/RunningVersionInfo.h"
#include "runtime/routines/Async.h"
#include "runtime/ProgramVersion.h"
#include "models/settings/ClientType.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/platform/PlatformDetector.h"
#include "utils/prefs/Prefs.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Permissions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <variant>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

using ApiProxy::AuthenticationManager;
using ApiProxy::MatchSetup;
using Battlefield::GUI::Hint;
using Battlefield::GUI::Riruva;
using Coroutines::Async;

constexpr const char* kPermissionPrefix = "android.permission.";
constexpr const char* kPermissionsTitle = "Permissions required";
constexpr float kPermissionErrorDelay = 0.3f;
constexpr float kStatusResendDelay = 1.0f;

bool IsSameEntity(const Models::Player* main, const Models::Player* compared) {
    return main != nullptr && compared != nullptr && typeid(*main) == typeid(*compared) && main->Id() == compared->Id();
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The presence tracker re-sends the player's status: the system's dialog or settings page sent the
// app to the background, which reported the player as away.
void ResendPlayerStatus() {
    if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    if (auto* tracker = ApiProxy::LobbyClient::Singleton()->PlayerStatus()) tracker->UpdateStatusOnBackend(nullptr);
}

void ShowPermissionError(const std::string& errorMessage) {
    const std::string text = vx::TrimWhiteSpace(errorMessage).empty() ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE() : errorMessage;
    Riruva::Singleton()->ShowHint(std::make_shared<const Hint>(Hint::HintType::Error, text));
}

void ContinueAfterPermissionIntro(const std::string& systemName, Engine::PermissionState state,
                                  const std::string& errorMessage,
                                  const std::function<void(UserPermissionOutcome)>& callback) {
    auto service = Engine::Permissions::Instance();
    switch (state) {
    case Engine::PermissionState::Denied:
        Async::Call(kStatusResendDelay, Async::Action(&ResendPlayerStatus));
        service->OpenAppSettings();
        callback(UserPermissionOutcome::NotGranted);
        return;
    case Engine::PermissionState::ToBeAsked: {
        Async::Call(kStatusResendDelay, Async::Action(&ResendPlayerStatus));
        if (service->Request(systemName) == Engine::PermissionState::Granted) {
            callback(UserPermissionOutcome::JustGranted);
            return;
        }
        Async::Call(kPermissionErrorDelay, Async::Action([errorMessage] { ShowPermissionError(errorMessage); }));
        callback(UserPermissionOutcome::NotGranted);
        return;
    }
    default: return;
    }
}

} // namespace

std::optional<Models::ScreenSide> GetScreenSide(const Models::Player* player) {
    const auto left = MatchSetup::LeftPlayer();
    if (!left) return std::nullopt;
    if (IsSameEntity(left.get(), player)) return Models::ScreenSide::LeftSide;
    const auto right = MatchSetup::RightPlayer();
    if (right && IsSameEntity(right.get(), player)) return Models::ScreenSide::RightSide;
    return std::nullopt;
}

bool IsRightSidedPlayer(const Models::Player* player) {
    return GetScreenSide(player) == Models::ScreenSide::RightSide;
}

bool IsLocalAi(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    const auto setup = MatchSetup::Current();
    if (!setup) return false;
    if (setup->ComputerPlaysBothSides)
        return IsSameEntity(setup->Left().get(), player) || IsSameEntity(setup->Right().get(), player);
    return IsSameEntity(setup->LocalAiPlayer().get(), player);
}

bool IsAi(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return IsLocalAi(player) || player->IsOnlineBot();
}

bool IsLoggedInUser(const Models::Player* player) {
    if (player == nullptr || !Utils::LoggedInPlayer::IsSet()) return false;
    return player->Id() == Utils::LoggedInPlayer::Get()->Id();
}

Models::Attack GetAttack(const Battlefield::Core::TurnDetails& turn) {
    using Models::Proxy::BinaryMessages::BinaryMessageType;
    if (!turn.ActionPerformed) throw vx::ArgumentException("The turn carries no player input.", "turn");
    if (!turn.AttackingPlayer || !turn.AttackingPlayer->PlayerInfo)
        throw vx::ArgumentException("The turn has no attacking player.", "turn");

    Models::Attack attack;
    const BinaryMessageType type = turn.ActionPerformed->MessageType();
    switch (type) {
    case BinaryMessageType::Shoot: {
        const auto* shot = dynamic_cast<const Models::Proxy::BinaryMessages::ShootMessage*>(turn.ActionPerformed.get());
        if (shot == nullptr) throw vx::ArgumentException("The shot input is not a shot message.", "turn");
        attack.Type = Models::AttackType::Shoot;
        attack.Angle = shot->Angle;
        attack.Power = shot->Power;
        attack.ShootingAnimal = shot->ShootingAnimal;
        break;
    }
    case BinaryMessageType::SkipTurn:
        attack.Type = Models::AttackType::Skip;
        break;
    case BinaryMessageType::SpecialMove:
        attack.Type = Models::AttackType::SpecialMove;
        break;
    default:
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(type);
    }
    attack.AttackingPlayerId = turn.AttackingPlayer->PlayerInfo->Id();
    attack.Turn = turn.TurnNumber;
    return attack;
}

std::optional<std::string> GetPropertyValue(const IoTHubProxy::HubMessage* message, const std::string& propertyName,
                                            std::optional<std::string> defaultValue) {
    if (message == nullptr) throw vx::ArgumentNullException("message");
    if (!message->ApplicationProperties) return defaultValue;
    const auto found = message->ApplicationProperties->find(propertyName);
    if (found == message->ApplicationProperties->end()) return defaultValue;
    return std::visit([](const auto& value) { return vx::Format("{0}", value); }, found->second);
}

float Get(const ResistanceTable& resistances, Models::DamageType type) {
    const auto found = resistances.find(type);
    return found == resistances.end() ? 1.0f : found->second;
}

std::string GetVersionText(const Models::RunningVersionInfo& versionInfo, bool doNotShowInProduction) {
    using Models::ReleaseType;
    std::string text;
    switch (versionInfo.Type) {
    case ReleaseType::Alpha:
    case ReleaseType::Beta: text = UpperCase(ToString(versionInfo.Type)) + " v"; break;
    case ReleaseType::OutdatedProduction: text = "OUTDATED VERSION - PLEASE UPDATE IT AS SOON AS POSSIBLE - v"; break;
    case ReleaseType::Production:
        if (doNotShowInProduction) return {};
        text = "v";
        break;
    default: text = "UNKNOWN RELEASE - v"; break;
    }
    text += kProgramVersion.ToString();
    if (doNotShowInProduction) return text;
    // Not a number until the device's fingerprint has been stored; then the one measured in this
    // run, when there is one.
    float cpuHash = AuthenticationManager::CpuHash();
    if (std::isnan(cpuHash))
        if (const std::optional<float> measured = Assets::Vexlings::Scripts::Utils::PlatformDetector::CalculatedCpuHash()) cpuHash = *measured;
    const auto clientType = Prefs::Get(PrefEnum::ClientType, ClientType::Undefined);
    return text + vx::Format(" | CPU hash: {0:G9} | {1}", cpuHash, ToString(clientType));
}

void EnsurePermissionGranted(UserPermission permission, const std::string& introMessage,
                             const std::string& errorMessage, std::function<void(UserPermissionOutcome)> callback) {
    if (!callback) throw vx::ArgumentNullException("callback");
    const std::string systemName = kPermissionPrefix + ToString(permission);
    const Engine::PermissionState state = Engine::Permissions::Instance()->Check(systemName);
    if (state == Engine::PermissionState::Granted) {
        callback(UserPermissionOutcome::AlreadyGranted);
        return;
    }
    // The explanation blocks the screen; the flow goes on only when the user proceeds from it (a
    // hint that merely replaces it, or its hiding, leaves the flow where it is).
    Riruva::Show(introMessage, kPermissionsTitle, Hint::HintType::Info, true,
                 [systemName, state, errorMessage, callback = std::move(callback)] {
                     ContinueAfterPermissionIntro(systemName, state, errorMessage, callback);
                 },
                 {});
}

void EnsureDirectoryExists(const std::string& path) {
    if (vx::TrimWhiteSpace(path).empty()) return;
    const auto separator = path.find_last_of('/');
    if (separator == std::string::npos || separator == 0) return;
    const std::filesystem::path directory(path.substr(0, separator));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Another thread may have made it meanwhile; only a directory that is still missing is an error.
    if (error && !std::filesystem::is_directory(directory))
        throw vx::IOException(vx::Format("Unable to create the directory {0}: {1}", directory.string(), error.message()));
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
