#pragma once
// The pieces the selection scenes of a match set-up are laid out from in code: their canvas and
// content panel, texts, buttons, bars, the card groups, the opponent's banner, and the card
// templates the lists copy.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <string>

namespace Engine {
class Image;
class RectTransform;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class EntityRelatedRadioGroup;
class ProgressBar;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class MenuOpponentControl;
} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

namespace Vexlings::Game::Menu::SelectionSceneParts {

// The names the lists copy their cards by.
inline constexpr const char* RACE_CARD = "ListTemplates/RaceSelectionButtonTemplate";
inline constexpr const char* SKIN_CARD = "ListTemplates/SkinSelectionButtonTemplate";
inline constexpr const char* FORTRESS_CARD = "ListTemplates/FortressSlotTemplate";
// Puts the three card templates into the interface bundle when it holds none of its own.
void EnsureCardTemplatesRegistered();

// The full-screen "MenuCanvas" of the reference size 1920 x 1080, and on it the scene's content
// panel "WindowContent" with its title.
vx::ObjectRef<Engine::SceneObject> MakeCanvas();
vx::ObjectRef<Engine::RectTransform> MakeContent(Engine::SceneObject* canvas, const std::string& title);

vx::ObjectRef<Engine::RichText> Text(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                     Engine::Vector2 position, float fontSize, const std::string& text = {});
vx::ObjectRef<Battlefield::GUI::VexlingsButton> Button(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                                       Engine::Vector2 position, const std::string& caption);
// A horizontal bar whose label tells its value.
vx::ObjectRef<Battlefield::GUI::ProgressBar> Bar(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                                 Engine::Vector2 position, Engine::Color fill);
// A selection group whose cards are laid out in a grid of `columns` columns of `cell`-sized cards.
vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> CardGroup(const std::string& name, Engine::SceneObject* parent,
                                                                   Engine::Vector2 size, Engine::Vector2 position,
                                                                   Engine::Vector2 cell, int columns);
// The banner of the match's opponent in the top-right corner, with its notice strip.
vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl> OpponentBanner(Engine::SceneObject* canvas);

} // namespace Vexlings::Game::Menu::SelectionSceneParts
