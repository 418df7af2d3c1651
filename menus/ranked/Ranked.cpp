/*
 * Runs the ranked season screen: it builds the scene in code, decides which of five modes applies,
 * and draws the player's standing, the season and the search buttons. The standing saved on the
 * last visit is loaded on awake and drawn by Start; StaticDataReady then swaps in the logged-in
 * player's current one, saves it and animates the difference if both belong to one season.
 * RefreshGui is the common redraw path, also used after joining a season or collecting its
 * rewards. Deferred work and request callbacks hold an ObjectRef to the screen and check that it
 * is alive, since they may run after it has gone.
 */
#include "menus/ranked/Ranked.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "menus/ranked/RankedDivisionBar.h"
#include "menus/ranked/RankedDivisionBarTemplate.h"
#include "menus/ranked/RankedDivisionIcon.h"
#include "menus/ranked/RankedPromotionDots.h"
#include "models/economy/Reward.h"
#include "models/extensions/RankExtensions.h"
#include "models/match/MatchmakingType.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedSeasonStatus.h"
#include "models/ranking/SeasonDetails.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::GuiExtensions;
using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate;
using Battlefield::GUI::Controls::EntityMapped::RankedDivisionBar;
using Battlefield::GUI::Controls::EntityMapped::RankedDivisionBarTemplate;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
using Models::RankedStatus;
using Models::SeasonDetails;
using Utils::CallbacksExtensions;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::Scene;
namespace Art = AssetsDatabase::PlaceholderArt;
namespace Rank = Models::Extensions::ExtensionMethods;
using RankedMode = Ranked::RankedSceneStatus;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);
// The path's fixed point count (not the trail's), by which the banner's place is picked.
constexpr float kPathPointsFactor = 125.0f;
// A comparison within one season animates after the screen has come in.
constexpr float kComparisonsDelay = 2.5f;
// Coming back from a battle, the search buttons wait for the player to take in the standing.
constexpr float kSearchDelayAfterBattle = 5.0f;

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// Raycasts are switched off so that a decorative picture does not catch presses meant for the
// buttons.
vx::ObjectRef<Engine::Image> Picture(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     vx::ObjectRef<Engine::Sprite> sprite) {
    auto image = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// A picture used as a progress gauge: it starts empty, and SetPathProgress or RefreshGui later
// sets its fill between 0 and 1. The method and the origin decide from which side it grows.
vx::ObjectRef<Engine::Image> Fill(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                  Color32 color, Engine::Image::FillMethod method, int origin) {
    auto image = Picture(name, parent, size, position, Art::Solid(color));
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(origin);
    image->SetFillAmount(0.0f);
    return image;
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    return Battlefield::GUI::TemplateParts::RoundedButton(name, parent, size, position, fill, caption, 40.0f, kTextColor);
}

// Expects the number already rounded for display: 1.4 days is shown as 1 and must get no "s",
// while 1.6 is shown as 2 and gets one.
std::string PluralSuffix(double shown) { return shown >= 2.0 ? "s" : ""; }

} // namespace

// The order of the tests matters. Pending rewards win over everything, even over a standing in the
// current season. A standing in the current season comes next and counts as competing whatever the
// calendar says. The season's progress decides just for players without one: during
// OpenToPreviouslySubscribedOnly, for example, a player whose standing is from an older season
// gets TooLateForRegisteringInThisSeason. A null status is allowed and goes straight to the
// calendar.
Ranked::RankedSceneStatus Ranked::SceneMode(const RankedStatus* status, const SeasonDetails& current) {
    if (status && status->SeasonStatus() == Models::RankedSeasonStatus::PendingRewards) return RankedMode::SeasonEnded;
    if (status && status->SeasonIndex() == current.Index()) return RankedMode::CompetingInCurrentSeason;
    switch (current.Progress()) {
    case SeasonDetails::SeasonProgress::OpenToAll: return RankedMode::NotRegisteredInCurrentSeason;
    case SeasonDetails::SeasonProgress::OpenToPreviouslySubscribedOnly: return RankedMode::TooLateForRegisteringInThisSeason;
    default: return RankedMode::NoActiveSeason;
    }
}

// The unit is chosen on the exact time left and the number is rounded afterwards. So 36 hours is
// 1.5 days and reads "2 days", while 23.7 hours is under a day and reads "24 hours". A starting
// day already past gives a negative span, which ends up as "less than 1 hour".
std::string Ranked::OpeningText(vx::DateTime now, vx::DateTime startingDay) {
    const auto left = startingDay - now;
    std::string when;
    if (left.TotalDays() >= 1.0) {
        const double days = std::round(left.TotalDays());
        when = vx::Format("{0:0} day{1}", days, PluralSuffix(days));
    } else if (left.TotalHours() >= 1.0) {
        const double hours = std::round(left.TotalHours());
        when = vx::Format("{0:0} hour{1}", hours, PluralSuffix(hours));
    } else {
        when = "less than 1 hour";
    }
    return "New season opening in " + when;
}

// Turns a standing into a share of MAX_RANKED_POINTS. With division points above zero the absolute
// points count as they are; otherwise one point is added and the division points subtracted. For
// example, 12 absolute points with 0 division points count as 13, and with -0.5 as 13.5. The
// result is not clamped here, so SetPathProgress does that.
float Ranked::PathValue(const RankedStatus& status) {
    const float points = status.DivisionPoints() > 0.0f ? status.AbsoluteRankedPoints()
                                                        : status.AbsoluteRankedPoints() + 1.0f - status.DivisionPoints();
    return points / MAX_RANKED_POINTS;
}

// The rank's printed name serves twice, as the visible word and as the sprite's name with "_L"
// appended. Renaming a rank therefore also requires a sprite of the matching name. SeasonLabel
// relies on the same pattern for seasons.
std::string Ranked::DivisionLabel(const RankedStatus& status) {
    return vx::Format("<size=125%><sprite name=\"{0}_L\"></size> {0} league, division {1}", ToString(status.Rank()),
                      Rank::GetDivisionName(&status));
}

std::string Ranked::SeasonLabel(const SeasonDetails& season) {
    return vx::Format("<sprite name=\"{0}_L\"> {0} season {1}", ToString(season.Season()), season.Year());
}

// The day is printed with two digits while the suffix is worked out from the plain day number, so
// 1 March reads "March 01" followed by the raised suffix for 1.
std::string Ranked::PeriodLabel(const SeasonDetails& season) {
    const auto start = season.StartingDay();
    const auto end = season.EndingDay();
    return vx::Format("{0}<sup>{1}</sup>  -  {2}<sup>{3}</sup>", start.ToString("MMMM dd"), Rank::GetOrdinalSuffix(start.Day()),
                      end.ToString("MMMM dd"), Rank::GetOrdinalSuffix(end.Day()));
}

// Registers a builder under the scene's name; the objects are created when that builder runs, not
// at registration. Children of the content panel are placed in its coordinates, which matters for
// the banner and the trail points below.
void Ranked::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::Ranked), [](Engine::Scene) {
        auto canvas = SceneObject::Create("MenuCanvas");
        auto rect = canvas->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*canvas);
        auto backdrop = canvas->AddComponent<Engine::Image>();
        backdrop->SetColor(Engine::Color::clear());
        backdrop->SetRaycastTarget(false);
        auto ranked = SceneObject::Create("Ranked")->AddComponent<Ranked>();
        ranked->PreviousScene = Scene::MainMenu;
        auto content = Placed("WindowContent", canvas.get(), {1600.0f, 900.0f}, {});
        auto panel = content->gameObject()->AddComponent<Engine::Image>();
        panel->SetSprite(Art::RoundedPanel(Color32(245, 230, 200, 235), Color32(90, 60, 30, 255), 24));
        panel->SetType(Engine::Image::Type::Sliced);
        auto root = content->gameObjectPtr();

        // The season, its period and how far it has gone.
        ranked->_seasonLabel = Text("SeasonLabel", root, {1000.0f, 80.0f}, {200.0f, 380.0f}, 60.0f, "");
        ranked->_periodLabel = Text("PeriodLabel", root, {1200.0f, 50.0f}, {200.0f, 315.0f}, 34.0f, "");
        Picture("SeasonTrack", root, {800.0f, 20.0f}, {200.0f, 270.0f}, Art::Solid(Color32(120, 90, 60, 255)));
        ranked->_seasonProgressMask = Fill("SeasonProgress", root, {800.0f, 20.0f}, {200.0f, 270.0f},
                                           Color32(230, 120, 40, 255), Engine::Image::FillMethod::Horizontal, 0);

        // The path that climbs with the ranked points, from the bottom left.
        auto path = Placed("Path", root, {360.0f, 780.0f}, {-580.0f, -40.0f});
        Picture("Trail", path->gameObjectPtr(), {40.0f, 700.0f}, {0.0f, 0.0f}, Art::Solid(Color32(140, 110, 80, 255)));
        ranked->_trailMask = Fill("TrailMask", path->gameObjectPtr(), {40.0f, 700.0f}, {0.0f, 0.0f}, Color32(240, 110, 30, 255),
                                  Engine::Image::FillMethod::Vertical, 0);
        // The points are spread evenly over the 700 units of the trail, from y = -390 for the
        // first to y = 310 for the last. They include the path's own offset (-580, -40) because
        // the banner is a child of the content panel and not of the path. Dividing by the count
        // minus one puts the last point exactly at the top, and so needs a count of at least two.
        for (int i = 0; i < ranked->_trailPointsCount; ++i)
            ranked->_trailPoints.push_back({-580.0f, -40.0f - 350.0f + 700.0f * static_cast<float>(i) / (ranked->_trailPointsCount - 1)});
        auto bannerObject = SceneObject::Create("PlayerBanner", root);
        ranked->_playerBanner = PlayerBannerTemplate::Build(bannerObject.get());
        ranked->_bannerTransform = bannerObject->GetComponent<Engine::RectTransform>();
        ranked->_bannerTransform->SetAnchoredPosition(ranked->_trailPoints.front());
        bannerObject->transform().SetLocalScale({0.45f, 0.45f, 1.0f});

        // What each mode shows.
        const auto modePanel = [&](RankedMode mode, const std::string& name) {
            // The mode panels share one place on the screen and are told apart by their key in the
            // map. RefreshGui switches them all off and then one on, so a mode added without a
            // panel here would simply show nothing in this area.
            auto part = Placed(name, root, {1100.0f, 560.0f}, {200.0f, -130.0f});
            ranked->_modeSpecificElements[mode] = vx::ObjectRef<SceneObject>(part->gameObjectPtr());
            return part->gameObjectPtr();
        };
        auto competing = modePanel(RankedMode::CompetingInCurrentSeason, "Competing");
        ranked->_divisionNameLabel = Text("DivisionName", competing, {1000.0f, 70.0f}, {0.0f, 230.0f}, 50.0f, "");
        ranked->_divisionBar = RankedDivisionBarTemplate::Build(competing, {0.0f, 60.0f});
        ranked->_startSearchButton = Button("StartSearch", competing, {600.0f, 130.0f}, {0.0f, -170.0f},
                                            Color32(240, 200, 110, 255), "Look for an opponent");
        // Sits exactly where the start button does; RefreshSearchButtonsAppearance keeps one of
        // the two active, depending on whether a search is running.
        ranked->_stopSearchButton = Button("StopSearch", competing, {600.0f, 130.0f}, {0.0f, -170.0f},
                                           Color32(220, 120, 90, 255), "Stop looking");
        auto join = modePanel(RankedMode::NotRegisteredInCurrentSeason, "Join");
        Text("Invitation", join, {1000.0f, 160.0f}, {0.0f, 120.0f}, 42.0f,
             "A ranked season is on: climb the leagues against players of your standing.");
        ranked->_joinButton = Button("JoinSeason", join, {600.0f, 130.0f}, {0.0f, -100.0f}, Color32(150, 200, 90, 255),
                                     "Join the season");
        auto waiting = modePanel(RankedMode::NoActiveSeason, "WaitForOpening");
        ranked->_waitForOpening = Text("Opening", waiting, {1000.0f, 120.0f}, {0.0f, 40.0f}, 48.0f, "");
        auto tooLate = modePanel(RankedMode::TooLateForRegisteringInThisSeason, "TooLate");
        Text("Closed", tooLate, {1000.0f, 120.0f}, {0.0f, 160.0f}, 40.0f,
             "This season only takes the players who joined it before its last days.");
        auto ended = modePanel(RankedMode::SeasonEnded, "SeasonEnded");
        Text("Rewards", ended, {1000.0f, 120.0f}, {0.0f, 40.0f}, 44.0f, "The season is over: here come your rewards.");

        vx::ObjectRef<Ranked> self(ranked);
        // Connects a button to a member function. The listener keeps references that can be tested
        // instead of raw pointers, so a press after the screen has gone does nothing. The pressed
        // button is handed on so that the action can chain the button's own handler to its
        // request.
        const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, void (Ranked::*action)(VexlingsButton*)) {
            vx::ObjectRef<VexlingsButton> pressed = button;
            button->onClick().AddListener([self, pressed, action] {
                if (self.alive()) (self.get()->*action)(pressed.alive() ? pressed.get() : nullptr);
            });
        };
        bind(ranked->_joinButton, &Ranked::SubscribeToCurrentSeason);
        bind(ranked->_startSearchButton, &Ranked::StartLookingForOpponents);
        bind(ranked->_stopSearchButton, &Ranked::StopLookingForOpponents);
    });
}

// Worked out afresh on each call from the standing and the calendar, so it can change without a
// redraw. It dereferences the current season, which therefore has to exist.
Ranked::RankedSceneStatus Ranked::Mode() const { return SceneMode(_status.get(), *SeasonDetails::Current()); }

void Ranked::SetAutomaticSearching(bool value) { Utils::Prefs::Set(Utils::PrefBool::Ranked_AutomaticSearching, value); }

// Zero in the preferences stands for "nothing saved" and leaves the screen without a standing. Any
// other value is unpacked into the existing object, or into a new one if there is none yet.
void Ranked::LoadLastDisplayedStatus() {
    const int packed = Utils::Prefs::Get(Utils::PrefInt::Ranked_LastDisplayedStatus, 0);
    if (packed == 0) {
        _status.reset();
        return;
    }
    if (!_status) _status = std::make_shared<RankedStatus>();
    Rank::DeserializeProgress(_status.get(), packed);
}

// Counterpart of LoadLastDisplayedStatus: no standing is written as 0, which wipes the earlier
// value, so that a finished season does not reappear on the next visit.
void Ranked::SaveLastDisplayedStatus() {
    Utils::Prefs::Set(Utils::PrefInt::Ranked_LastDisplayedStatus, _status ? Rank::SerializeProgress(_status.get()) : 0);
}

// Has to happen before Start, which draws what is loaded here.
void Ranked::InitializeOnAwake() { LoadLastDisplayedStatus(); }

// Passing false for isStatusUpdated leaves the search buttons alone, as the standing drawn here
// comes from the preferences and not from the player's data.
void Ranked::Start() {
    // The standing shown last is on screen while data load.
    RefreshGui(false, 0.0f, false);
    BaseMenuScene::Start();
}

// Replaces the saved standing with the player's own. Without a logged-in player it returns early
// and the saved standing stays on screen.
void Ranked::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return;
    if (_playerBanner.alive()) _playerBanner->SetRelatedEntity(player);
    // Keeps the old standing alive for the comparisons below, since _status is about to point to
    // another object.
    const auto previous = _status;
    _status = player->CurrentRankedStatus;
    // Saved before the delayed animation has run: if the player leaves within that delay, the
    // change counts as shown and is not animated on the next visit.
    SaveLastDisplayedStatus();
    _lookForOpponentDelay = ExecutionFlow::PreviousScene() == Scene::Battlefield ? kSearchDelayAfterBattle : 0.0f;
    // Points from different seasons are not comparable, so a new season, or a missing standing on
    // either side, is drawn at once and without animation.
    const bool sameSeason = previous && _status && previous->SeasonIndex() == _status->SeasonIndex();
    RefreshGui(sameSeason, sameSeason ? kComparisonsDelay : 0.0f, true);
    // Logged for a first standing or when the absolute points differ, so reopening the screen with
    // an unchanged standing adds no event.
    if (_status && (!previous || previous->AbsoluteRankedPoints() != _status->AbsoluteRankedPoints()))
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::RankChanged,
                                        vx::Format("{0} {1} {2:0.##}", ToString(_status->Rank()), Rank::GetDivisionName(_status.get()),
                                                   _status->DivisionPoints()));
}

// Redraws everything that depends on the mode, then the season's labels. animate and
// comparisonsDelay affect the path and the division bar when competing; isStatusUpdated tells
// whether the search buttons are refreshed as well.
void Ranked::RefreshGui(bool animate, float comparisonsDelay, bool isStatusUpdated) {
    const auto current = SeasonDetails::Current();
    const RankedMode mode = SceneMode(_status.get(), *current);
    // Every panel goes off first, because the mode may have changed since the last redraw, for
    // instance after joining a season.
    for (auto& [each, element] : _modeSpecificElements)
        if (element.alive()) element->SetActive(false);
    if (auto shown = _modeSpecificElements.find(mode); shown != _modeSpecificElements.end() && shown->second.alive())
        shown->second->SetActive(true);
    // No mode has hints of its own in this scene.
    Battlefield::GUI::HintCollection::SetSceneHints(nullptr);
    vx::ObjectRef<Ranked> self(this);
    switch (mode) {
    case RankedMode::NoActiveSeason: {
        // The current season may itself still lie ahead, in which case its own start is announced.
        // If it has already started, the next one is used; without a next one the text stays as it
        // is.
        const auto season = current->StartingDay() > vx::DateTime::UtcNow() ? current : current->NextSeason();
        if (_waitForOpening.alive() && season) _waitForOpening->SetText(OpeningText(vx::DateTime::UtcNow(), season->StartingDay()));
        break;
    }
    case RankedMode::CompetingInCurrentSeason: {
        if (isStatusUpdated) {
            if (_lookForOpponentDelay > 0.0f) {
                RefreshSearchButtonsAppearance();
                ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action([self] {
                                              if (self.alive()) self->RefreshSearchButtonsAppearance();
                                          }),
                                          _lookForOpponentDelay);
            } else {
                RefreshSearchButtonsAppearance();
            }
        }
        // The delayed draw holds its own reference to this standing, so it still shows the one
        // this call was made for if _status is replaced or reset in the meantime.
        const auto status = _status;
        const auto draw = [self, status, animate] {
            if (!self.alive() || !status) return;
            self->SetPathProgress(*status);
            self->SetDivisionBar(*status, animate);
        };
        // A zero delay draws within this call, which is what Start relies on to have the saved
        // standing on screen immediately.
        if (comparisonsDelay > 0.0f) ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action(draw), comparisonsDelay);
        else draw();
        break;
    }
    case RankedMode::TooLateForRegisteringInThisSeason:
        if (const auto next = current->NextSeason(); next && _waitForOpening.alive())
            _waitForOpening->SetText(OpeningText(vx::DateTime::UtcNow(), next->StartingDay()));
        break;
    case RankedMode::SeasonEnded: HandleSeasonEnded(); break;
    case RankedMode::NotRegisteredInCurrentSeason: break;
    }
    if (_seasonLabel.alive()) _seasonLabel->SetText(SeasonLabel(*current));
    if (_periodLabel.alive()) _periodLabel->SetText(PeriodLabel(*current));
    if (_seasonProgressMask.alive()) _seasonProgressMask->SetFillAmount(current->ProgressPercentage());
}

// Moves the trail's fill and the banner to match the points. The banner takes the position of one
// of the stored points and does not glide between them.
void Ranked::SetPathProgress(const RankedStatus& status) {
    const float value = PathValue(status);
    if (_trailMask.alive()) _trailMask->SetFillAmount(std::clamp(static_cast<float>(_trailPointsCount) / 255.0f * value, 0.0f, 1.0f));
    if (!_bannerTransform.alive() || _trailPoints.empty()) return;
    // Share to list index: 0.5 gives 62.5, rounded up to 63, hence index 62. A share of 0 would
    // give -1 and is raised to 0, and a share too large for the list stops at its last point.
    const int index = std::clamp(static_cast<int>(std::ceil(value * kPathPointsFactor)) - 1, 0,
                                 static_cast<int>(_trailPoints.size()) - 1);
    _bannerTransform->SetAnchoredPosition(_trailPoints[static_cast<std::size_t>(index)]);
}

// The name and its colour change at once, while the bar may follow later. If a standing was shown
// before and the new one differs, the bar pulses first and takes its new appearance half a second
// later; in the other cases it is set directly.
void Ranked::SetDivisionBar(const RankedStatus& status, bool animate) {
    if (_divisionNameLabel.alive()) {
        _divisionNameLabel->SetText(DivisionLabel(status));
        _divisionNameLabel->SetColor(AssetsDatabase::ResourceManager::GetRankTextColor(status.Rank()));
    }
    if (!_divisionBar.alive()) return;
    // An animated change needs a standing shown before it.
    const bool animated = animate && _divisionBar->LastDisplayedStatus().has_value();
    if (animated && _divisionBar->IsCurrentStatusDifferentThan(status)) {
        GuiExtensions::Pulse(_divisionBar->gameObjectPtr(), 0.3f, 1.1f);
        vx::ObjectRef<Ranked> self(this);
        // The parameter is a reference that may no longer be valid when the delayed action runs,
        // so the action owns a copy.
        const auto copy = std::make_shared<RankedStatus>(status);
        ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action([self, copy] {
                                      if (self.alive() && self->_divisionBar.alive()) self->_divisionBar->SetAppearance(copy.get(), true);
                                  }),
                                  0.5f);
        // Without this return the bar would take its new appearance immediately, ahead of the
        // pulse.
        return;
    }
    _divisionBar->SetAppearance(&status, animated);
}

// Derives both buttons from the lobby client, with three outcomes: offline shows a disabled start
// button, connected and idle an enabled one, and searching the stop button. The check for an
// instance comes first in each condition, so Singleton is not called when there is none.
void Ranked::RefreshSearchButtonsAppearance() {
    const bool connected = ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->IsConnected();
    const bool searching = connected && ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch();
    if (_startSearchButton.alive()) {
        _startSearchButton->gameObject()->SetActive(!searching);
        _startSearchButton->SetInteractable(connected);
    }
    if (_stopSearchButton.alive()) _stopSearchButton->gameObject()->SetActive(searching);
}

// Starts a search for ranked and warfare matches together. If the client is offline or already
// searching, no request is made and the buttons are just brought back in line with the real state.
// A null caller is accepted; the request then has no button handler to chain.
void Ranked::StartLookingForOpponents(VexlingsButton* caller) {
    auto handler = CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    const bool connected = ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->IsConnected();
    if (!connected || ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch()) {
        RefreshSearchButtonsAppearance();
        return;
    }
    vx::ObjectRef<Ranked> self(this);
    // Attached as a finally handler so that the buttons are corrected after a failed request as
    // well as after a successful one.
    handler->AddFinallyHandler([self] {
        if (self.alive()) self->RefreshSearchButtonsAppearance();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().StartLookingForMatch(
        Models::MatchmakingType::Ranked | Models::MatchmakingType::Warfare, handler);
    _lookForOpponentDelay = 0.0f;
    // Remembered as soon as the request is made, without waiting for its outcome.
    SetAutomaticSearching(true);
}

// Mirror of StartLookingForOpponents: it needs a running search, and it turns the
// automatic-searching preference off again.
void Ranked::StopLookingForOpponents(VexlingsButton* caller) {
    auto handler = CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    const bool connected = ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->IsConnected();
    if (!connected || !ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch()) {
        RefreshSearchButtonsAppearance();
        return;
    }
    vx::ObjectRef<Ranked> self(this);
    handler->AddFinallyHandler([self] {
        if (self.alive()) self->RefreshSearchButtonsAppearance();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().StopLookingForMatch(handler);
    SetAutomaticSearching(false);
}

// Leaving the screen ends a running search but, unlike the stop button, keeps the
// automatic-searching preference. No handler is passed, as the screen does not wait for the
// outcome.
void Ranked::BackClick() {
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch())
        ApiProxy::LobbyClient::Singleton()->Matchmaking().StopLookingForMatch(nullptr);
    BaseMenuScene::BackClick();
}

// Asks for the season's rewards. RefreshGui calls this whenever it draws the ended mode, so the
// flag keeps a further redraw from requesting them again.
void Ranked::HandleSeasonEnded() {
    if (_seasonRewardsAsked) return;
    _status.reset();
    _seasonRewardsAsked = true;
    vx::ObjectRef<Ranked> self(this);
    auto received = std::make_shared<Callbacks<std::vector<Models::Reward>>>();
    received->AddSuccessWithResultHandler(
        [self](std::vector<Models::Reward> rewards) {
            // Each reward is consumed in its own try block: one that throws is logged, and the
            // remaining ones and the clean-up below still go ahead.
            for (auto& reward : rewards) {
                try {
                    ApiProxy::AuthenticationManager::ConsumeReward(&reward);
                } catch (...) {
                    Engine::Debug::LogException(std::current_exception());
                }
            }
            // Done before the check on the screen, because the rewards belong to the player even
            // if he has left. Clearing his standing also takes away the pending-rewards state, so
            // the redraw below picks its mode from the calendar.
            if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) player->CurrentRankedStatus.reset();
            if (!self.alive()) return;
            self->_status.reset();
            self->SaveLastDisplayedStatus();
            self->RefreshGui(false, 0.0f, false);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::GetRankedSeasonRewards()), received);
}

// Joins the season and, on success, shares the received standing between the player and the
// screen. The redraw then finds a standing for the season and moves from the invitation to the
// competing panel, with no animation since there is nothing to compare with.
void Ranked::SubscribeToCurrentSeason(VexlingsButton* caller) {
    vx::ObjectRef<Ranked> self(this);
    auto joined = CallbacksExtensions::WrapNew<std::shared_ptr<RankedStatus>>(caller ? caller->AsHandler() : nullptr);
    joined->AddSuccessWithResultHandler(
        [self](std::shared_ptr<RankedStatus> status) {
            // The player's data is updated even if the screen has closed meanwhile; just the
            // drawing and the saving depend on it.
            if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) player->CurrentRankedStatus = status;
            if (!self.alive()) return;
            self->_status = status;
            self->SaveLastDisplayedStatus();
            self->RefreshGui(false, 0.0f, true);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<RankedStatus>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::JoinCurrentRankedSeason()), joined);
}

void Ranked::ProcessDeepLink(DeepLink&) {}

// Drops the standing and the references to scene objects after the base class has released its
// own. A delayed draw that is still pending holds its own standing, so resetting _status here does
// not pull it away.
void Ranked::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _status.reset();
    _modeSpecificElements.clear();
    _trailMask = {};
    _playerBanner = {};
    _bannerTransform = {};
    _divisionBar = {};
    _startSearchButton = {};
    _stopSearchButton = {};
    _joinButton = {};
}

} // namespace Vexlings::Game::Menu
