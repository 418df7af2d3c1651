/*
 * Hands the match log three functions through MatchLogHooks. They capture nothing, so each call
 * reads the configuration, the player and the device as they are at that moment. Send copies a
 * batch into a MatchLogsUpdate, adds player, device and client details, and passes it on as an
 * asynchronous request that carries the caller's own callbacks.
 */
#include "backend/MatchLogUpload.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "models/match/MatchLogsUpdate.h"
#include "models/player/PlayerFull.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/LoggedInPlayer.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/settings/RemoteConfig.h"

#include "base/text/Format.h"
#include "engine/platform/DeviceInfo.h"

#include <memory>
#include <string>
#include <utility>

namespace Vexlings::Game::ApiProxy::MatchLogUpload {

void Register() {
    Utils::MatchLogHooks hooks;
    hooks.OutOfSyncLogging = [] { return Utils::RemoteConfig::OutOfSyncLogging(); };
    hooks.PlayerName = [] {
        const auto player = Utils::LoggedInPlayer::Get();
        // Both no logged-in player and a player without a name give an empty string.
        return player ? player->Name().value_or(std::string()) : std::string();
    };
    hooks.Send = [](Utils::MatchLogHooks::Batch batch, Utils::MatchLogHooks::Handler callbacks) {
        Models::MatchLogsUpdate update;
        update.MatchId = batch.MatchId;
        update.Side = batch.Side;
        update.IsResumed = batch.IsResumed;
        // Without a logged-in player the batch is still sent, and PlayerId keeps its default.
        if (const auto player = Utils::LoggedInPlayer::Get()) update.PlayerId = player->Id();
        update.Logs = std::move(batch.Logs);
        // What the log reader needs to tell the two devices of the match apart.
        update.DeviceModel = Engine::DeviceInfo::deviceModel();
        update.OperatingSystem = Engine::DeviceInfo::operatingSystem();
        update.ProcessorType = Engine::DeviceInfo::processorType();
        // Sent as text with its unit: 4096 becomes "4096 MB RAM".
        update.SystemMemorySize = vx::Format("{0} MB RAM", Engine::DeviceInfo::systemMemorySize());
        update.ClientType = AuthenticationManager::ClientType();
        update.CpuHash = AuthenticationManager::CpuHash();
        update.Version = AuthenticationManager::LastRunVersion();
        // The update is moved into the request, so every field must be set before this point.
        Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchLog(), std::move(update)),
                                           std::move(callbacks));
    };
    Utils::MatchLogHooks::Register(std::move(hooks));
}

} // namespace Vexlings::Game::ApiProxy::MatchLogUpload
