#pragma once
// One game-mode button of the arena: its kind of match, the player level that unlocks it, the text
// of its rules, and while it searches the time waited with a bar that fills towards the average wait.
// The arena moves it between its statuses: usable, hidden while another mode searches, searching.

#include "assets/FeatureDescriptions.h"
#include "models/match/MatchType.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace Engine {
class Image;
class RichText;
class SceneObject;
class Sprite;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class GameModeControl : public Engine::ComponentBase<GameModeControl> {
public:
    VX_ENUM_IN_CLASS(GameModeControlStatus, std::uint8_t, (Invalid, 0), (Interactable, 1), (Hidden, 2), (Processing, 3));

    // The wait shown as average, in seconds.
    static constexpr std::int32_t AverageWaitTime = 30;
    static inline const Engine::Color _cancelColor{108.0f / 255.0f, 0.0f, 0.0f, 1.0f};

    // Scene data.
    Models::MatchType _gameMode = Models::MatchType::Invalid;
    AssetsDatabase::FeatureType _feature = AssetsDatabase::FeatureType::None;
    vx::ObjectRef<Engine::Image> _gameModeIcon;
    vx::ObjectRef<Engine::RichText> _nameLabel;
    vx::ObjectRef<Engine::RichText> _descriptionLabel;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _buttonComponent;
    vx::ObjectRef<Engine::RichText> _timerLabel;
    vx::ObjectRef<Engine::RichText> _averageWaitTimeLabel;
    vx::ObjectRef<Engine::SceneObject> _lockedIcon;
    // Its text is a format with "{0}" for the level.
    vx::ObjectRef<Engine::RichText> _lockedCaption;
    vx::ObjectRef<Engine::SceneObject> _progressGameObject;
    vx::ObjectRef<Engine::Image> _progressBar;
    std::map<GameModeControlStatus, float> _offsets;
    // The arena header's subtitle while this mode searches.
    std::string ModeDescription;

    Models::MatchType GameMode() const noexcept { return _gameMode; }
    GameModeControlStatus Status() const noexcept { return _status; }
    void SetStatus(GameModeControlStatus value);
    bool Locked() const noexcept { return _locked; }
    // The lowest level whose features include the mode's, looked up once.
    std::int32_t MinLevelRequired();
    bool DescriptionVisible() const noexcept { return _descriptionVisible; }
    void SetDescriptionVisible(bool value);
    Battlefield::GUI::VexlingsButton* Callbacks() const;
    vx::ObjectRef<Engine::Sprite> Sprite() const;
    // The rules text and the lock, for the logged-in player.
    void ApplyGameMode();
    // The seconds waited so far while searching.
    std::int32_t ElapsedSeconds() const noexcept { return _elapsedSeconds; }

    // "{0:00}:{1:00}" with the whole minutes and the remaining seconds.
    static std::string SecondsToText(std::int32_t seconds);
    // The rule labels of the mode's preset, each put in front of the text built so far.
    static std::string RulesText(Models::MatchType mode);

    void Update() override;

private:
    void ApplyIconMaterial();

    GameModeControlStatus _status = GameModeControlStatus::Invalid;
    bool _descriptionVisible = true;
    float _timerStartTime = 0.0f;
    std::int32_t _elapsedSeconds = 0;
    std::int32_t _minLevelRequired = std::numeric_limits<std::int32_t>::max();
    bool _locked = false;
};

} // namespace Vexlings::Game::Menu
