/*
 * Awake copies the highlight object under each animal of the chosen side and records the copies,
 * and OnDestroy uses that record to remove them. Animals added to the side after Awake get one
 * only through a call to ApplyHighlight.
 */
#include "battle/interface/VexlingsHighlighter.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::VexlingsHighlighter);

namespace Vexlings::Game::Battlefield::GUI {

namespace {
constexpr std::size_t kUsualAnimalCount = 3;
} // namespace

VexlingsHighlighter::VexlingsHighlighter() = default;
VexlingsHighlighter::~VexlingsHighlighter() = default;

void VexlingsHighlighter::Awake() {
    _appliedHighlights.reserve(kUsualAnimalCount);
    if (!Core::Match::IsCurrentlyInstanced()) {
        Engine::Destroy(this);
        // Returning matters here, because the code below needs a match instance.
        return;
    }
    const auto opponent = Core::Match::Singleton()->GetOpponent(_side);
    if (!opponent.alive()) return;
    for (const auto& [type, animal] : opponent->Animals) ApplyHighlight(animal.get());
}

void VexlingsHighlighter::ApplyHighlight(Core::Animal* animal) {
    // A missing animal or highlight is skipped, so the remaining animals are still handled.
    if (!animal || !_highlight.alive()) return;
    const auto body = Utils::ExtensionMethods::GetChild(animal->gameObjectPtr(), "Body", false, true);
    auto highlight = Engine::Instantiate(*_highlight, body.get());
    // Drawn behind the body's other parts.
    highlight->SetAsFirstSibling();
    if (auto sprite = highlight->GetComponentInChildren<Engine::SpriteRenderer>(true); sprite.alive()) sprite->SetColor(_color);
    _appliedHighlights.push_back(highlight);
}

void VexlingsHighlighter::OnDestroy() {
    // The copies were parented to the animals' bodies, so each is destroyed explicitly, apart from
    // those already gone.
    for (const auto& highlight : _appliedHighlights)
        if (highlight.alive()) Engine::Destroy(highlight);
    _appliedHighlights.clear();
}

} // namespace Vexlings::Game::Battlefield::GUI
