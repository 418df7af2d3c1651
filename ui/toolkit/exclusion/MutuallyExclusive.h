#pragma once
// A panel, tab or mode button that is never shown or selected together with the other members of
// its exclusion group: selecting it shows it and deselects the others, wherever they are in the
// loaded scenes. Group names are program-wide; members stay registered until they are destroyed.

#include "ui/toolkit/selection/ISelectableUi.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class MutuallyExclusive : public Engine::ComponentBase<MutuallyExclusive>, public ISelectableUi {
public:
    VX_ENUM_IN_CLASS(InitializationStatus, std::uint8_t, (NotInitialized, 0), (Initializing, 1), (Initialized, 2));

    // Set on the template.
    bool InitiallySelected = false;
    // A newly selected member moves in front of its group's members.
    bool BringForward = false;
    // The group name; a radio button linked to the member may set it before the member initialises.
    std::string ExclusionGroup;
    vx::ObjectRef<Engine::AudioClip> _onSound;
    vx::ObjectRef<Engine::AudioClip> _offSound;

    template <class V>
    static void Fields(V& v) {
        v.Value("InitiallySelected", &MutuallyExclusive::InitiallySelected);
        v.Value("BringForward", &MutuallyExclusive::BringForward);
        v.Value("ExclusionGroup", &MutuallyExclusive::ExclusionGroup);
        v.Asset("OnSound", &MutuallyExclusive::_onSound);
        v.Asset("OffSound", &MutuallyExclusive::_offSound);
    }

    MutuallyExclusive() = default;

    bool Selected() const override { return _selected; }
    void SetSelected(bool value) override;
    vx::Event<bool>& SelectionChanged() { return _selectionChanged; }
    InitializationStatus Status() const noexcept { return _initializationStatus; }

    // The first selected member of the group in registration order; none for an unknown group,
    // logged as misuse with `logErrorIfGroupDoesNotExist`.
    static MutuallyExclusive* GetSelected(const std::string& groupName, bool logErrorIfGroupDoesNotExist);
    // Deselects the first selected member of the group; an unknown group is ignored.
    static void ClearSelection(const std::string& groupName);

    void Awake() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

protected:
    // Runs once during initialisation, before the initial state is applied.
    virtual void Initialize() {}
    // Activate and deactivate the member's own object.
    virtual void Show();
    virtual void Hide();

    void EnsureInitialized();

private:
    static std::map<std::string, std::vector<vx::ObjectRef<MutuallyExclusive>>>& Groups();

    bool _selected = false;
    vx::Event<bool> _selectionChanged;
    InitializationStatus _initializationStatus = InitializationStatus::NotInitialized;
};

} // namespace Vexlings::Game::Battlefield::GUI
