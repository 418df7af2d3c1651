/*
 * Forwards each display request of the simulation to a callback the interface has registered, and
 * gives an empty reference, null, false or no action where that callback is unset. Three separate
 * sets are held, for the battle's panels, the pre-battle display and the player banners, so
 * registering one leaves the other two as they were. Callbacks are looked up anew at each request,
 * so a later registration counts from the next one. Nothing here locks, so registering and asking
 * belong on one thread.
 */
#include "battle/core/BattleDisplays.h"

#include <utility>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Built on first use, so a registration made during another file's static initialisation still
// finds it constructed.
BattleDisplays::Answers& Registered() {
    static BattleDisplays::Answers answers;
    return answers;
}

BattleDisplays::StarringAnswers& RegisteredStarring() {
    static BattleDisplays::StarringAnswers answers;
    return answers;
}

BattleDisplays::PlayerBannerAnswers& RegisteredPlayerBanner() {
    static BattleDisplays::PlayerBannerAnswers answers;
    return answers;
}

} // namespace

void BattleDisplays::RegisterPlayerBanner(PlayerBannerAnswers answers) { RegisteredPlayerBanner() = std::move(answers); }

vx::ObjectRef<vx::Object> BattleDisplays::PlayerBanner(Engine::SceneObject& canvas, std::shared_ptr<Models::Player> player,
                                                       Models::ScreenSide side) {
    const auto& make = RegisteredPlayerBanner().Make;
    return make ? make(canvas, std::move(player), side) : vx::ObjectRef<vx::Object>();
}

void BattleDisplays::HidePlayerBanner(vx::Object& banner) {
    if (const auto& hide = RegisteredPlayerBanner().Hide) hide(banner);
}

void BattleDisplays::RegisterStarringLoader(StarringAnswers answers) { RegisteredStarring() = std::move(answers); }

vx::ObjectRef<vx::Object> BattleDisplays::StarringLoader() {
    const auto& make = RegisteredStarring().Make;
    return make ? make() : vx::ObjectRef<vx::Object>();
}

void BattleDisplays::CloseStarringLoader(vx::Object& loader) {
    if (const auto& close = RegisteredStarring().Close) close(loader);
}

// The whole set is replaced, not merged: registering one with only SetTint filled in drops an
// earlier ShowBoost, and IsBoostKnown then gives false.
void BattleDisplays::Register(Answers answers) { Registered() = std::move(answers); }

std::shared_ptr<SideDisplay> BattleDisplays::SideDisplayFor(Opponent& side) {
    const auto& make = Registered().SideDisplayFor;
    return make ? make(side) : nullptr;
}

bool BattleDisplays::IsBoostKnown() {
    const auto& known = Registered().BoostKnown;
    // The test comes first because calling an empty std::function throws std::bad_function_call;
    // an unset callback thus counts as not known.
    return known && known();
}

vx::ObjectRef<vx::Object> BattleDisplays::BoostOverlay(Models::ScreenSide attackingSide) {
    const auto& overlay = Registered().BoostOverlay;
    return overlay ? overlay(attackingSide) : vx::ObjectRef<vx::Object>();
}

void BattleDisplays::ShowBoost(vx::Object& overlay, float boost, float intensityRatio) {
    if (const auto& show = Registered().ShowBoost) show(overlay, boost, intensityRatio);
}

vx::ObjectRef<vx::Object> BattleDisplays::ResyncLoader() {
    const auto& make = Registered().ResyncLoader;
    return make ? make() : vx::ObjectRef<vx::Object>();
}

void BattleDisplays::PlayBoostImpact(vx::Object& overlay, float intensity) {
    if (const auto& play = Registered().PlayBoostImpact) play(overlay, intensity);
}

void BattleDisplays::SetTint(Engine::Color color) {
    if (const auto& tint = Registered().SetTint) tint(color);
}

void BattleDisplays::SetTintVisible(bool visible) {
    if (const auto& show = Registered().SetTintVisible) show(visible);
}

void BattleDisplays::ShowFireSpreading() {
    if (const auto& show = Registered().ShowFireSpreading) show();
}

} // namespace Vexlings::Game::Battlefield::Core
