/*
 * Builds the division bar's objects in code and stores them in the fields that RankedDivisionBar
 * works with. Small helpers each place one object, add its component and return it; Build calls
 * them under a common root, then assigns the dots to the season zones. The dots must exist before
 * the zones are assigned, because the zone lists refer to the same images. The result shows no
 * standing yet: the fills are empty, the texts blank and both rows of dots hidden.
 */
#include "menus/ranked/RankedDivisionBarTemplate.h"

#include "assets/PlaceholderArt.h"
#include "menus/ranked/RankedDivisionBar.h"
#include "menus/ranked/RankedDivisionIcon.h"
#include "menus/ranked/RankedPromotionDots.h"
#include "models/ranking/RankedSeasonStatus.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Menu::RankedPromotionDots;
using TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

vx::ObjectRef<Engine::Image> Picture(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     vx::ObjectRef<Engine::Sprite> sprite) {
    auto image = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    // The pictures are decoration, so they must not catch pointer input.
    image->SetRaycastTarget(false);
    return image;
}

vx::ObjectRef<Engine::Image> Fill(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                  Color32 color, int origin) {
    auto image = Picture(name, parent, size, position, Art::Solid(color));
    // The fill amount takes effect only with the Filled type. The origin picks the end that the
    // fill grows from, and it starts empty until a standing is shown.
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    image->SetFillOrigin(origin);
    image->SetFillAmount(0.0f);
    return image;
}

vx::ObjectRef<RankedDivisionIcon> Icon(const std::string& name, SceneObject* parent, Vector2 position) {
    auto rect = Placed(name, parent, {130.0f, 130.0f}, position);
    auto icon = rect->gameObject()->AddComponent<RankedDivisionIcon>();
    icon->_rankIcon = Picture("Emblem", rect->gameObjectPtr(), {110.0f, 110.0f}, {}, {});
    // The emblem is registered for recolouring as well as kept as the rank icon; the division
    // number is left out of that list and keeps its text colour.
    icon->_elementsToRecolor.push_back(icon->_rankIcon);
    icon->_divisionNumber = Text("Division", rect->gameObjectPtr(), {60.0f, 60.0f}, {40.0f, -40.0f}, 44.0f, "");
    return icon;
}

vx::ObjectRef<RankedPromotionDots> Dots(const std::string& name, SceneObject* parent, Vector2 position) {
    auto rect = Placed(name, parent, {300.0f, 40.0f}, position);
    auto dots = rect->gameObject()->AddComponent<RankedPromotionDots>();
    // Centres run from -120 to 120 in steps of 60. With 32 wide dots the outer edges reach 136,
    // within the row's half width of 150. The order of the list matters, since the zones take
    // their dots from its front.
    for (int i = 0; i < 5; ++i)
        dots->_allDots.push_back(Picture("Dot" + std::to_string(i), rect->gameObjectPtr(), {32.0f, 32.0f},
                                         {-120.0f + 60.0f * i, 0.0f}, Art::RoundedPanel(Color32(255, 255, 255, 255),
                                                                                        Color32(60, 40, 20, 255), 15)));
    return dots;
}

} // namespace

vx::ObjectRef<RankedDivisionBar> RankedDivisionBarTemplate::Build(SceneObject* parent, Vector2 position) {
    auto rect = Placed("DivisionBar", parent, {760.0f, 200.0f}, position);
    auto bar = rect->gameObject()->AddComponent<RankedDivisionBar>();
    auto root = rect->gameObjectPtr();
    // No field keeps the track, as it does not change with the standing. It is 10 units wider and
    // higher than the fills, which leaves a rim of 5 on each side.
    Picture("Track", root, {480.0f, 44.0f}, {0.0f, 20.0f}, Art::RoundedPanel(Color32(80, 60, 40, 255), Color32(40, 30, 20, 255), 10))
        ->SetType(Engine::Image::Type::Sliced);
    // The three fills share one size and position so that equal amounts line up. The mask alone
    // has the other origin: an amount of 1 - f there and f on a bar meet at the same point, for
    // example 0.3 from one end and 0.7 from the other.
    bar->_progressBarIncrease = Fill("Increase", root, {470.0f, 34.0f}, {0.0f, 20.0f}, Color32(255, 255, 255, 255), 0);
    bar->_progressBar = Fill("Progress", root, {470.0f, 34.0f}, {0.0f, 20.0f}, Color32(230, 170, 60, 255), 0);
    bar->_progressBarIncreaseMask = Fill("IncreaseMask", root, {470.0f, 34.0f}, {0.0f, 20.0f}, Color32(80, 60, 40, 255), 1);
    // The icons flank the track: each is 130 wide, so its inner edge lies at 255, clear of the
    // track's end at 240.
    bar->_currentRankIcon = Icon("CurrentRank", root, {-320.0f, 20.0f});
    bar->_nextRankIcon = Icon("NextRank", root, {320.0f, 20.0f});
    bar->_pointsLabel = Text("Points", root, {300.0f, 50.0f}, {0.0f, 75.0f}, 34.0f, "");
    bar->_promotionDots = Dots("PromotionDots", root, {0.0f, -40.0f});
    bar->_retrogressionDots = Dots("RetrogressionDots", root, {0.0f, -40.0f});
    // Each zone's dots: as many as the zone allows fights.
    const auto dotsOf = [](RankedPromotionDots& dots, int count) {
        // The count must not exceed the five dots of the row, or the range would run past the end
        // of the list.
        std::vector<vx::ObjectRef<Engine::Image>> chosen(dots._allDots.begin(), dots._allDots.begin() + count);
        return chosen;
    };
    using Z = Models::RankedSeasonStatus;
    // Each zone is entered only in the row it belongs to. Zones of one row share images, so the
    // three dots of the division promotion are also the first three of the league promotion.
    bar->_promotionDots->_dotsCollections[Z::LeaguePromotionZone] = dotsOf(*bar->_promotionDots, 5);
    bar->_promotionDots->_dotsCollections[Z::DivisionPromotionZone] = dotsOf(*bar->_promotionDots, 3);
    bar->_retrogressionDots->_dotsCollections[Z::LeagueRetrogressionZone] = dotsOf(*bar->_retrogressionDots, 3);
    bar->_retrogressionDots->_dotsCollections[Z::DivisionRetrogressionZone] = dotsOf(*bar->_retrogressionDots, 2);
    // Out of an edge fight no dots show.
    bar->_promotionDots->Hide(false);
    bar->_retrogressionDots->Hide(false);
    return bar;
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
