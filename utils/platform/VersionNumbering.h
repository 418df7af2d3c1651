#pragma once
// A scene component that logs the running version when it starts and shows it as "v<version>" in
// the bottom-left corner of the screen, by default only during its first 20 seconds.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Vexlings::Game::Utils {

class VersionNumbering final : public Engine::ComponentBase<VersionNumbering> {
public:
    // How long the label stays when it is shown at start, in seconds of game time.
    static constexpr float kShowDuration = 20.0f;

    bool ShowVersionInformation = false;
    bool ShowVersionDuringTheFirst20Seconds = true;

    template <class V>
    static void Fields(V& v) {
        v.Value("ShowVersionInformation", &VersionNumbering::ShowVersionInformation);
        v.Value("ShowVersionDuringTheFirst20Seconds", &VersionNumbering::ShowVersionDuringTheFirst20Seconds);
        v.Value("Position", &VersionNumbering::position);
    }

    // The program's version in its four-part form, e.g. "0.61.8027.32233".
    const std::string& Version();

    // Where the label is drawn: screen pixels from the top-left corner.
    Engine::Rect Position() const noexcept { return position; }
    // The label's text component while the label exists.
    vx::ObjectRef<Engine::Text> Label() const;

    VersionNumbering() = default;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EnsureLabel();

    std::optional<std::string> version;
    Engine::Rect position{0.0f, 0.0f, 100.0f, 20.0f};
    // The label's own overlay canvas, made when it is first shown.
    vx::ObjectRef<Engine::SceneObject> _labelObject;
    vx::ObjectRef<Engine::Text> _label;
};

} // namespace Vexlings::Game::Utils
