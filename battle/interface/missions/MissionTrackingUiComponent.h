#pragma once
// One part of an in-match mission row's tracking: it stands for one condition of the mission and
// shows what that condition needs (an icon, the row's bar, a text), following the progress the row
// hands it. The kinds share three bases: one bound to the tracker's condition object, one reading
// the condition's parameter as an enumeration, and one for a value that moves up and down during
// the match (a fortress's health). Looks only: the tracker alone decides the progress.

#include "battle/interface/missions/MissionProgressAdditionIcon.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/MissionConditionAssignment.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Vexlings::Models {
class Mission;
}

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionRecap;
class MissionTrackingUI;
class ProgressBar;

VX_ENUM(IconSelectionPriority, std::uint8_t, (Lowest, 0), (Low, 1), (Intermediate, 2), (High, 3), (Highest, 4));

// A part that can give the row its condition icon; the highest priority wins, the first among equals.
class IMissionConditionIconProvider {
public:
    virtual ~IMissionConditionIconProvider() = default;
    // None keeps the icon as laid out.
    virtual vx::ObjectRef<Engine::Sprite> GetIcon() = 0;
    virtual float IconScale() const = 0;
    virtual float OutlineWidth() const = 0;
    virtual IconSelectionPriority IconPriority() const = 0;
};

class MissionTrackingUiComponent : public Engine::Component {
public:
    // What a landed addition of a compatible kind does to the part.
    struct AdditionHandler {
        MissionProgressAdditionIcon CompatibleTypes{};
        std::function<void(MissionProgressAdditionIcon, float)> Handler;
    };
    static constexpr auto DAMAGE_TYPES = static_cast<MissionProgressAdditionIcon>(31);
    static constexpr auto AWARD_TYPES = static_cast<MissionProgressAdditionIcon>(16352);

    // A part that takes flying additions.
    class IMissionAdditionHandler {
    public:
        virtual ~IMissionAdditionHandler() = default;
        std::vector<AdditionHandler> AdditionHandlers;
    };

    // Binds the part to its row and condition; a part of a right-side owner has its images mirrored.
    void Initialize(MissionTrackingUI* trackingUi, const Models::MissionConditionAssignment& condition);

    MissionTrackingUI* TrackingUI() const;
    const Models::MissionConditionAssignment& Condition() const noexcept { return _condition; }
    IngameMissionRecap* UI() const;
    ProgressBar* Bar() const;
    std::shared_ptr<Models::Mission> Mission() const;

    virtual bool NeedsBar() const { return false; }
    virtual void OnProgressChanged(const Missions::MissionTracker::ProgressChange& /*change*/, bool /*previewOnly*/) {}

    void ReleaseReferences() override;

protected:
    virtual void Initialize() {}
    // The tracker's condition object for this part's kind.
    Missions::MissionTrackingCondition* TrackingCondition() const;

private:
    vx::ObjectRef<MissionTrackingUI> _trackingUi;
    Models::MissionConditionAssignment _condition;
};

// A part bound to the tracker's condition object of its kind (none when the tracker's is of another class).
template <class T>
class TrackerBasedMissionTrackingUiComponent : public MissionTrackingUiComponent {
public:
    T* Tracker = nullptr;

protected:
    void Initialize() override { Tracker = dynamic_cast<T*>(TrackingCondition()); }
};

// A tracker-bound part whose condition parameter reads as a value of an enumeration.
template <class TConditionTracker, class TEnum>
class ParameterizedMissionTrackingUiComponent : public TrackerBasedMissionTrackingUiComponent<TConditionTracker> {
public:
    TEnum Parameter() const { return static_cast<TEnum>(this->Condition().Parameter().value()); }
};

} // namespace Vexlings::Game::Battlefield::GUI
