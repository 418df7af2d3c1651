#include "utils/platform/VersionNumbering.h"

#include "runtime/ProgramVersion.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vexlings::Game::Utils {

namespace {
// In front of every scene canvas: the label is a diagnostic.
constexpr int kLabelSortingOrder = 32000;
} // namespace

const std::string& VersionNumbering::Version() {
    if (!version) version = kProgramVersion.ToString();
    return *version;
}

vx::ObjectRef<Engine::Text> VersionNumbering::Label() const { return _label.alive() ? _label : vx::ObjectRef<Engine::Text>(); }

void VersionNumbering::Start() {
    Engine::Debug::Log(vx::Format("Currently running version is {0}", Version()));
    if (ShowVersionDuringTheFirst20Seconds) {
        ShowVersionInformation = true;
        Engine::Destroy(this, kShowDuration);
    }
    position.x = 10.0f;
    position.y = static_cast<float>(Engine::Screen::height()) - position.height - 10.0f;
}

void VersionNumbering::EnsureLabel() {
    if (_label.alive()) return;
    _labelObject = Engine::SceneObject::Create("VersionLabel", this->gameObject().get());
    _labelObject->AddComponent<Engine::RectTransform>();
    auto canvas = _labelObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kLabelSortingOrder);
    auto textObject = Engine::SceneObject::Create("Text", _labelObject.get());
    auto rect = textObject->AddComponent<Engine::RectTransform>();
    // Top-left anchoring keeps the rectangle's screen coordinates, measured from the top.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    _label = textObject->AddComponent<Engine::Text>();
    _label->SetColor(Engine::Color::gray());
    _label->SetRaycastTarget(false);
}

void VersionNumbering::LateUpdate() {
    if (!ShowVersionInformation) {
        if (_labelObject.alive() && _labelObject->activeSelf()) _labelObject->SetActive(false);
        return;
    }
    EnsureLabel();
    if (!_labelObject->activeSelf()) _labelObject->SetActive(true);
    auto rect = _label->gameObject()->GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({position.x, -position.y});
    rect->SetSizeDelta({position.width, position.height});
    _label->SetText(vx::Format("v{0}", Version()));
}

void VersionNumbering::OnDestroy() {
    if (_labelObject.alive()) Engine::Destroy(_labelObject);
}

} // namespace Vexlings::Game::Utils

VX_COMPONENT_FIELDS(Vexlings::Game::Utils::VersionNumbering);
