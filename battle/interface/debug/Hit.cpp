/*
 * Loads the label's template, puts a copy in the scene with its text, colour and end time, and
 * from then on lets the copy move and destroy itself in Update.
 */
#include "battle/interface/debug/Hit.h"

#include "assets/ResourceTemplates.h"
#include "assets/ResourceLoaderExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {
// Added per Update call and not scaled by time, so 50 calls lift the label by 1.0.
constexpr float RISE_PER_FRAME = 0.02f;
}

vx::ObjectRef<Hit> Hit::AddLabel(Engine::Vector3 position, float amount, float duration, float maxHp) {
    const auto source = AssetsDatabase::ResourceTemplates::Load(TEMPLATE_NAME);
    if (!source.alive()) return {};
    const auto object = Utils::ResourceLoaderExtensions::CreateCopy(source.get(), position, Engine::Quaternion::identity(), nullptr);
    auto label = object->GetComponent<Hit>();
    // A template without the component gets one here, since the end time below is stored in it.
    if (!label.alive()) label = object->AddComponent<Hit>();
    if (const auto text = object->GetComponentInChildren<Engine::RichText>(); text.alive()) {
        text->SetText(vx::Format("{0:#.00}", amount));
        // 30 of 120 gives red 0.25 and green 0.75. Without a positive maxHp there is no division
        // and the template's colour stays.
        if (maxHp > 0.0f) text->SetColor(Engine::Color(amount / maxHp, 1.0f - amount / maxHp, 0.0f));
    }
    label->_elapsedMoment = std::chrono::system_clock::now() +
                            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<float>(duration));
    return label;
}

void Hit::Update() {
    transform().SetPosition(transform().position() + Engine::Vector3(0.0f, RISE_PER_FRAME, 0.0f));
    if (std::chrono::system_clock::now() > _elapsedMoment) Engine::Destroy(gameObject());
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Hit);
