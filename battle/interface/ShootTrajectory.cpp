/*
 * Previews a shooter's aim with an arrow for direction and power, and a row of dots along the path
 * of each kept shot. Initialize builds the dots, UpdateTrajectory places them and sets the
 * highlight's pace, and Update runs the highlight along the rows. Row i of the dots belongs to
 * shot i, and the code relies on this pairing. Paths are computed in world space and turned into
 * canvas positions when there is a main camera.
 */
#include "battle/interface/ShootTrajectory.h"

#include "assets/PlaceholderArt.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ValueHelpers.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Vector2;
using Engine::Vector3;
namespace Geometry = Utils::Geometry2dExtensions;
namespace Art = AssetsDatabase::PlaceholderArt;

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

} // namespace

const Engine::Color ShootTrajectory::MinPowerColor(248.0f / 255.0f, 233.0f / 255.0f, 104.0f / 255.0f, 1.0f);
const Engine::Color ShootTrajectory::MaxPowerColor(1.0f, 130.0f / 255.0f, 109.0f / 255.0f, 1.0f);

vx::ObjectRef<ShootTrajectory> ShootTrajectory::CreateElement(Engine::SceneObject* parent) {
    auto root = Engine::SceneObject::Create(OBJECT_NAME, parent);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    auto arrowObject = Engine::SceneObject::Create("ShootingArrow", root.get());
    auto arrowRect = arrowObject->AddComponent<Engine::RectTransform>();
    // Drawn from the weapon outwards: its width is the power.
    arrowRect->SetPivot({0.0f, 0.5f});
    arrowRect->SetSizeDelta({ARROW_LENGTH, 22.0f});
    auto arrow = arrowObject->AddComponent<Engine::Image>();
    arrow->SetSprite(Art::RoundedPanel({255, 255, 255, 255}, {120, 60, 40, 255}, 8));
    arrow->SetRaycastTarget(false);
    auto trajectory = root->AddComponent<ShootTrajectory>();
    trajectory->ShootingArrow = arrow;
    // Zero in x and y keeps the arrow unseen until Show scales it up.
    arrowObject->transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    return trajectory;
}

void ShootTrajectory::Awake() {
    if (ShootingArrow.alive()) ShootingArrow->gameObjectPtr()->transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
}

Engine::Color ShootTrajectory::PowerColor(float power) {
    // The colour stays at its minimum up to half power and blends from there: 0.75 gives the
    // midpoint, 1 the full MaxPowerColor.
    return Engine::Color::Lerp(MinPowerColor, MaxPowerColor, std::clamp((power - 0.5f) * 2.0f, 0.0f, 1.0f));
}

Engine::Image* ShootTrajectory::Dot(std::size_t shot, std::size_t dot) const {
    if (shot >= _dots.size() || dot >= _dots[shot].size() || !_dots[shot][dot].alive()) return nullptr;
    return _dots[shot][dot].get();
}

void ShootTrajectory::DestroyDots() {
    for (auto& row : _dots)
        for (auto& dot : row)
            if (dot.alive()) Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(dot->gameObjectPtr()));
    _dots.clear();
}

void ShootTrajectory::Initialize(vx::ObjectRef<Core::Shooter> shooter, int dotAmount) {
    if (!shooter.alive()) throw vx::ArgumentNullException("shooter");
    // For the same shooter the dots are kept, so a different dotAmount or weapon takes effect only
    // when another shooter is given.
    if (_shooter.get() == shooter.get() && _initialized) return;
    DestroyDots();
    _shooter = shooter;
    _dotAmount = dotAmount;
    _shots.clear();
    if (shooter->Holder.alive() && shooter->Holder->Weapon) {
        for (auto& shot : Models::Extensions::ModelNavigationExtensions::GetShoots(*shooter->Holder->Weapon)) {
            if (!shot) continue;
            // Shots with equal Deviation and PowerModifier share one row: deviations of 0, 0 and
            // 10 with the same modifier give two rows. The first shot found is the one kept.
            const bool known = std::any_of(_shots.begin(), _shots.end(), [&](const auto& kept) {
                return kept->Deviation == shot->Deviation && kept->PowerModifier == shot->PowerModifier;
            });
            if (!known) _shots.push_back(shot);
        }
    }
    const auto dotSprite = Art::Ring({255, 255, 255, 255}, 32, 16);
    for (std::size_t i = 0; i < _shots.size(); ++i) {
        // The row is added even when dotAmount is 0, so both lists keep the same length.
        auto& row = _dots.emplace_back();
        for (int j = 0; j < dotAmount; ++j) {
            auto object = Engine::SceneObject::Create(vx::Format("Shot {0} - Dot {1}", i, j + 1), gameObjectPtr());
            auto rect = object->AddComponent<Engine::RectTransform>();
            rect->SetSizeDelta({26.0f, 26.0f});
            object->transform().SetLocalScale(Vector3(0.75f, 0.75f, 0.75f));
            auto image = object->AddComponent<Engine::Image>();
            image->SetSprite(dotSprite);
            image->SetRaycastTarget(false);
            // Dots fade along the path: of 10, the first has an alpha of about 0.68 and the last
            // about 0.07.
            image->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.75f * static_cast<float>(dotAmount - j) / static_cast<float>(dotAmount + 1)));
            row.push_back(image);
        }
    }
    if (ShootingArrow.alive()) ShootingArrow->gameObjectPtr()->transform().SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    _initialized = true;
}

void ShootTrajectory::Show() {
    // UpdateTrajectory calls this on every aim change; without the guard each call would start the
    // scaling again.
    if (_visible) return;
    _visible = true;
    gameObjectPtr()->SetActive(true);
    if (ShootingArrow.alive()) Engine::Tweens::ScaleTo(*ShootingArrow->gameObjectPtr(), Vector3(1.0f, 1.0f, 1.0f), 0.3f)->SetUnscaled(true);
}

void ShootTrajectory::Hide() {
    if (!_visible) return;
    _visible = false;
    // With no arrow to shrink there is no tween to wait for, so the object is hidden at once.
    if (!ShootingArrow.alive()) {
        gameObjectPtr()->SetActive(false);
        return;
    }
    const vx::ObjectRef<ShootTrajectory> self(this);
    auto tween = Engine::Tweens::ScaleTo(*ShootingArrow->gameObjectPtr(), Vector3(0.0f, 0.0f, 1.0f), 0.3f);
    tween->SetUnscaled(true);
    tween->OnComplete([self] {
        // Aiming may resume during the 0.3 seconds of shrinking; _visible is then true again and
        // the object must stay active.
        if (self.alive() && !self->_visible) self->gameObjectPtr()->SetActive(false);
    });
}

void ShootTrajectory::UpdateTrajectory(float directionAngle, float appliedPower) {
    if (IsDestroyed() || !_shooter.alive()) return;
    Show();
    _appliedPower = appliedPower;
    if (ShootingArrow.alive()) {
        Engine::SceneObject& arrow = *ShootingArrow->gameObjectPtr();
        arrow.transform().SetLocalRotation(Geometry::GetQuaternionFromRadiants(directionAngle));
        // Only the width changes, and the pivot on the left edge holds the arrow's start in place:
        // half power gives half of ARROW_LENGTH.
        if (auto rect = arrow.GetComponent<Engine::RectTransform>(); rect.alive())
            rect->SetSizeDelta({appliedPower * ARROW_LENGTH, rect->sizeDelta().y});
        ShootingArrow->SetColor(PowerColor(appliedPower));
    }
    const float p = appliedPower * PREVIEW_POWER;
    const bool hasCamera = Engine::Camera::main().alive();
    const Vector2 shooterWorld = Flat(_shooter->transform().position());
    const Vector2 shooterCanvas = hasCamera ? Geometry::WorldToCanvas(shooterWorld) : shooterWorld;
    // The root sits on the shooter, so the dots below are placed relative to it.
    if (auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>(); rect.alive()) rect->SetAnchoredPosition(shooterCanvas);
    for (std::size_t i = 0; i < _shots.size(); ++i) {
        const Models::Shot& shot = *_shots[i];
        Vector2 gravity;
        // Seconds of flight between two dots. Straight shots keep this value and zero gravity.
        float step = 0.075f;
        switch (shot.Trajectory) {
        case Models::TrajectoryType::Straight: break;
        case Models::TrajectoryType::Normal:
            gravity = Engine::Physics2D::gravity();
            // More power means a shorter time between dots: p = 2 gives 0.0375 seconds. This
            // offsets the higher speed, which would otherwise spread the dots out.
            step = 0.075f / p;
            break;
        // A new trajectory type needs its own case here, or aiming with it throws.
        default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(shot.Trajectory);
        }
        // Deviation is in degrees and the aim in radians: a deviation of 10 adds about 0.1745.
        const float angle = shot.Deviation == 0.0f ? directionAngle : directionAngle + shot.Deviation * 0.017453292f;
        const Vector3 impulse = Core::Shooter::GetShootingImpulse(angle, p, shot);
        // The impulse serves directly as the starting velocity, as it would for a body of mass 1.
        Vector2 v(impulse.x, impulse.y);
        Vector2 x = shooterWorld;
        for (std::size_t j = 0; j < _dots[i].size(); ++j) {
            // The position needs the velocity from before this step, so it is advanced first. With
            // v = (4, 4), gravity (0, -10) and a step of 0.1, the dot moves by (0.4, 0.35) and v
            // becomes (4, 3).
            x = x + v * step + gravity * (0.5f * step * step);
            v = v + gravity * step;
            // Tested after the motion is advanced, so a lost dot leaves a gap without shifting
            // those after it.
            if (!_dots[i][j].alive()) continue;
            const Vector2 canvas = hasCamera ? Geometry::WorldToCanvas(x) : x;
            if (auto rect = _dots[i][j]->gameObjectPtr()->GetComponent<Engine::RectTransform>(); rect.alive())
                rect->SetAnchoredPosition(canvas - shooterCanvas);
        }
    }
    // A full sweep takes 1 / p seconds: 10 dots at p = 2 give 0.05 seconds each. The max avoids
    // dividing by zero dots.
    _highlightPeriod = (1.0f / static_cast<float>(std::max(_dotAmount, 1))) / p;
}

void ShootTrajectory::Update() {
    // The modulo and the division below need at least one dot.
    if (!_initialized || _dotAmount <= 0) return;
    _highlightTimer += Engine::Time::deltaTime();
    if (_highlightTimer < _highlightPeriod) return;
    // Subtracting keeps the time left over, so the pace holds across uneven frames; the highlight
    // still moves at most one dot per frame.
    _highlightTimer -= _highlightPeriod;
    // Taken from the dot being left and used for both repaints. With 10 dots it falls from 0.75 at
    // index 0 to 0.3 at index 9.
    const float a = 0.75f - 0.5f * (static_cast<float>(_highlightedDot) / static_cast<float>(_dotAmount));
    const auto paint = [this](int index, Engine::Color color) {
        for (auto& row : _dots)
            if (static_cast<std::size_t>(index) < row.size() && row[static_cast<std::size_t>(index)].alive())
                row[static_cast<std::size_t>(index)]->SetColor(color);
    };
    // The dot left behind turns white again, with this alpha in place of the one from Initialize.
    paint(_highlightedDot, Engine::Color(1.0f, 1.0f, 1.0f, a));
    _highlightedDot = (_highlightedDot + 1) % _dotAmount;
    Engine::Color highlight = PowerColor(_appliedPower);
    highlight.a = a;
    paint(_highlightedDot, highlight);
}

void ShootTrajectory::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(ShootingArrow);
    drop.Remap(_shooter);
    // The slots themselves remain, so dot indices still match their place on the path.
    for (auto& row : _dots)
        for (auto& dot : row) drop.Remap(dot);
}

} // namespace Vexlings::Game::Battlefield::GUI
