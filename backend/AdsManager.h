#pragma once
// The rewarded-video adverts service: start-up initialises the advertising SDK through it once; a
// video shown through it pauses the game while it plays and, watched to its end, is turned into the
// rewards the server grants. A video skipped before its time gives nothing.

#include "engine/platform/AdsSdk.h"

#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class AdsManager {
public:
    static constexpr const char* ENDGAME_BOOST_PLACEMENT = "rewardedVideo";
    static constexpr const char* MANUAL_AD_PLACEMENT = "Manual_Rewarded_Video";
    // A video reported as skipped after longer than this was watched to its end all the same.
    static constexpr double kFullVideoSeconds = 30.0;

    // The first call of an engine run initialises the advertising SDK with the ad network's game id
    // (the setting "AdsGameId"), in test mode only inside the engine's editor; later calls do nothing.
    static void InitializeMonetization();

    // Shows the placement's video ("rewardedVideo" when blank). The handler gets the show's result
    // once the player has answered the box that follows a failed or skipped video, or once the
    // rewards of a watched one are granted ("purchase/redeemmanualadrewards"). A second call while a
    // video is in progress fails its own handler only.
    static void ShowAd(std::shared_ptr<Battlefield::GUI::Callbacks<Engine::AdShowResult>> callbacks, std::string placementId);
    static bool IsWatchingAd();
};

} // namespace Vexlings::Game::ApiProxy
