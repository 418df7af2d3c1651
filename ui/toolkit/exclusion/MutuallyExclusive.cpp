/*
 * Registers members under their group name in a program-wide map and, when one is selected, walks
 * that group to deselect the others. Both Awake and SetSelected initialise on demand, so a member
 * can be selected before it wakes. The deselected members go through the same SetSelected, and the
 * initialisation status keeps the first pass silent and stops it from starting again.
 */
#include "ui/toolkit/exclusion/MutuallyExclusive.h"

#include "utils/audio/AudioPlayer.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/EventExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

void PlaySound(const vx::ObjectRef<Engine::AudioClip>& clip) {
    if (clip.alive()) Utils::AudioPlayer::Play(clip, std::nullopt, 1.0f, 2, 1.0f);
}

} // namespace

std::map<std::string, std::vector<vx::ObjectRef<MutuallyExclusive>>>& MutuallyExclusive::Groups() {
    static std::map<std::string, std::vector<vx::ObjectRef<MutuallyExclusive>>> groups;
    return groups;
}

void MutuallyExclusive::Awake() { EnsureInitialized(); }

void MutuallyExclusive::EnsureInitialized() {
    if (_initializationStatus != InitializationStatus::NotInitialized) return;
    _initializationStatus = InitializationStatus::Initializing;
    // The group name is the key here and in the later lookups, so a name changed after this point
    // would leave the member filed under the old one.
    Groups()[ExclusionGroup].emplace_back(this);
    Initialize();
    // The full selection step runs once for the initial state (showing or hiding, excluding the
    // others), silently since the member is not initialised yet.
    _selected = !InitiallySelected;
    // The inverted flag gets past the early return in SetSelected: with InitiallySelected true,
    // _selected is false here and becomes true. Listeners already attached are notified of this
    // first state.
    SetSelected(InitiallySelected);
    _initializationStatus = InitializationStatus::Initialized;
}

void MutuallyExclusive::SetSelected(bool value) {
    EnsureInitialized();
    if (value == _selected) return;
    // Set before the others are deselected: when a second tab replaces a first, the first one's
    // GetSelected call already finds the second, so no off sound plays.
    _selected = value;
    if (value) {
        Show();
        auto found = Groups().find(ExclusionGroup);
        int highestIndex = 0;
        if (found != Groups().end()) {
            auto& members = found->second;
            // Walked from the end, so erasing a dead entry does not shift those still to be
            // visited.
            for (std::size_t i = members.size(); i-- > 0;) {
                if (!members[i].alive()) {
                    members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                MutuallyExclusive* member = members[i].get();
                if (auto* object = member->gameObjectPtr()) highestIndex = std::max(highestIndex, object->GetSiblingIndex());
                if (member != this) member->SetSelected(false);
            }
        }
        // With members at sibling indexes 1, 2 and 4, selecting the one at 1 moves it to 4, while
        // the one at 4 stays where it is.
        if (BringForward && gameObjectPtr() && gameObjectPtr()->GetSiblingIndex() < highestIndex)
            gameObjectPtr()->SetSiblingIndex(highestIndex);
        if (_initializationStatus == InitializationStatus::Initialized) PlaySound(_onSound);
    } else {
        Hide();
        // When another member takes over, this one stays silent and only the new one sounds.
        if (_offSound.alive() && _initializationStatus == InitializationStatus::Initialized &&
            !GetSelected(ExclusionGroup, true))
            PlaySound(_offSound);
    }
    // Raised after the group has settled; on a takeover the deselected members raise theirs before
    // the new one.
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, _selected);
}

void MutuallyExclusive::Show() {
    if (auto* object = gameObjectPtr()) object->SetActive(true);
}

void MutuallyExclusive::Hide() {
    if (auto* object = gameObjectPtr()) object->SetActive(false);
}

MutuallyExclusive* MutuallyExclusive::GetSelected(const std::string& groupName, bool logErrorIfGroupDoesNotExist) {
    auto found = Groups().find(groupName);
    if (found == Groups().end()) {
        if (logErrorIfGroupDoesNotExist)
            Engine::Debug::LogException(Exceptions::UnallowedOperationException(
                vx::Format("Unable to find Mutually Exclusive Group named '{0}'", groupName)));
        return nullptr;
    }
    // Dead entries can remain until a selection in the group removes them, so they are skipped
    // here.
    for (const auto& member : found->second)
        if (member.alive() && member->_selected) return member.get();
    return nullptr;
}

void MutuallyExclusive::ClearSelection(const std::string& groupName) {
    if (MutuallyExclusive* selected = GetSelected(groupName, false)) selected->SetSelected(false);
}

void MutuallyExclusive::ReleaseReferences() {
    Engine::ComponentBase<MutuallyExclusive>::ReleaseReferences();
    _selectionChanged.Clear();
}

void MutuallyExclusive::OnDestroy() {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    auto found = Groups().find(ExclusionGroup);
    if (found == Groups().end()) return;
    // An emptied group keeps its name in the map, so GetSelected then returns null without
    // logging.
    std::erase_if(found->second, [this](const vx::ObjectRef<MutuallyExclusive>& member) {
        return !member.has_value() || member.get() == this;
    });
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::MutuallyExclusive);
