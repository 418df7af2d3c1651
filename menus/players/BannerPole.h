#pragma once
// The pole under a large player banner: the player's level on a gem in the player's colour and,
// where the rank's template has them, the best ranked achievement's division, season and year.
// The rank's template is plain art; the banner adds this component to its copy, which finds its
// parts by their object names ("LevelGem", "Level", "Division", "DivisionGem", "Year", "SeasonIcon").

#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Models {
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class BannerPole : public Engine::ComponentBase<BannerPole> {
public:
    static constexpr float GEM_BRIGHTNESS = 0.6f;
    static constexpr float TEXT_BRIGHTNESS = 65.0f / 255.0f;
    static constexpr float TEXT_ALPHA = 82.0f / 255.0f;

    // Template values; only the level gem and text are always there.
    Models::Rank _rank = Models::Rank::None;
    vx::ObjectRef<Engine::Image> _levelGem;
    vx::ObjectRef<Engine::RichText> _level;
    vx::ObjectRef<Engine::RichText> _division;
    vx::ObjectRef<Engine::Image> _divisionGem;
    vx::ObjectRef<Engine::RichText> _year;
    vx::ObjectRef<Engine::Image> _seasonIcon;

    template <class V>
    static void Fields(V& v) {
        v.Value("Rank", &BannerPole::_rank);
        v.Link("LevelGem", &BannerPole::_levelGem);
        v.Link("Level", &BannerPole::_level);
        v.Link("Division", &BannerPole::_division);
        v.Link("DivisionGem", &BannerPole::_divisionGem);
        v.Link("Year", &BannerPole::_year);
        v.Link("SeasonIcon", &BannerPole::_seasonIcon);
    }

    Models::Rank Rank() const noexcept { return _rank; }
    void SetRank(Models::Rank rank) noexcept { _rank = rank; }
    // Takes the parts not yet linked from the children of those names.
    void LinkParts();

    // Level, year ("20" + two digits), season icon and division of the player; ArgumentNullException
    // without a player.
    void Initialize(const Models::Player* player, std::uint8_t year, Models::Season season, const std::string& divisionName);
    void SetLevel(std::int32_t level);
    void SetLevelGemColor(Engine::Color color);
    // The level-up effect: the gem pulses towards the colour, the level text pulses and shows the
    // new level half-way, and a flare, when given, glows in behind the gem. `duration` in seconds.
    void ChangeLevelWithEffects(std::int32_t newLevel, Engine::Color color, float duration, Engine::Image* flare);
    // The gem in the colour at the gem brightness, the text at the text brightness and alpha.
    static void SetGemColor(Engine::Image* gem, Engine::RichText* text, Engine::Color color);
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
