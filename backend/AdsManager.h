#pragma once
// The rewarded-video adverts service. Start-up initialises the advertising SDK through it once.

namespace Vexlings::Game::ApiProxy {

class AdsManager {
public:
    // The first call of an engine run initialises the advertising SDK with the ad network's game id
    // (the setting "AdsGameId"), in test mode only inside the engine's editor; later calls do nothing.
    static void InitializeMonetization();
};

} // namespace Vexlings::Game::ApiProxy
