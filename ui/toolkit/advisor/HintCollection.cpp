/*
 * Builds named chains of hints from the children of its object, decides whether the intro shows by
 * itself, and adds its flag to the player's status once the chain has been left. Lookups by
 * section name run Initialize first, so a caller need not wait for Start. Start builds the
 * sections too, then shows the intro at once or when the scene is ready. The collections share one
 * static reference to the scene's collection, which ConsiderAsSceneHints fills and which is
 * dropped before the next scene wakes.
 */
#include "ui/toolkit/advisor/HintCollection.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <cstdint>

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::HintCollection);

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::HintCollections;

std::shared_ptr<Models::PlayerFull> Player() { return ApiProxy::AuthenticationManager::LoggedInPlayer(); }

// Each scene starts without a scene collection: the one of the scene left is forgotten before the
// next scene's objects wake.
void EnsureResetAtSceneChanges() {
    // Awake, SceneHints and SetSceneHints all pass through here, and the flag keeps them from
    // adding a second subscription.
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Utils::ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(
        vx::Delegate<void()>::FromCallable("HintCollection.ResetSceneHints", [] { HintCollection::ResetSceneHints(); }),
        false);
}

} // namespace

HintCollection::HintCollection() = default;
HintCollection::~HintCollection() = default;

vx::ObjectRef<HintCollection> HintCollection::SceneHints() {
    EnsureResetAtSceneChanges();
    if (!_sceneHints.alive()) {
        _sceneHints.reset();
        // Looks at the root objects themselves, not at their children. When none has a collection
        // the result is empty, and the next call searches again.
        for (const auto& root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (auto found = root->GetComponent<HintCollection>(); found.alive()) {
                _sceneHints = found;
                break;
            }
        }
    }
    return _sceneHints;
}

void HintCollection::SetSceneHints(HintCollection* hints) {
    EnsureResetAtSceneChanges();
    _sceneHints = vx::ObjectRef<HintCollection>(hints);
}

void HintCollection::ResetSceneHints() { _sceneHints.reset(); }

void HintCollection::Awake() { EnsureResetAtSceneChanges(); }

void HintCollection::Start() {
    Initialize();
    // Initialize may have asked for this object's destruction, hence the test before anything is
    // shown.
    if (IsDestroyed() || !ShouldBeShown()) return;
    if (_shouldBeImmediatelyShownOnAwake) {
        ShowIntro();
        return;
    }
    const vx::ObjectRef<HintCollection> self(this);
    Utils::SceneHooks::WhenSceneIsReady([self] {
        // The player may have seen it elsewhere meanwhile.
        if (self.alive() && self->ShouldBeShown()) self->ShowIntro();
    });
}

void HintCollection::OnDestroy() {
    // Another collection may have taken the place meanwhile, and that one has to stay registered.
    if (_sceneHints.get() == this) _sceneHints.reset();
}

// Each child object is one section, named after the child. A child that carries a Hint itself is a
// section of one, and its descendants are not searched. Children with the same name end up in one
// chain, because AddHint appends to the section already there.
void HintCollection::Initialize() {
    if (_built) return;
    if (Identifier == HintCollections::TutorialSecondMatch && IsAlreadyViewed()) {
        Engine::Destroy(gameObject());
        return;
    }
    // Set before the object is looked up, so the sections are built at most once, even when there
    // is nothing to build from.
    _built = true;
    Engine::SceneObject* object = gameObjectPtr();
    if (!object) return;
    for (const auto& child : object->children()) {
        if (auto own = child->GetComponent<Hint>(); own.alive()) {
            own->Index = 1;
            own->GroupHints = 1;
            AddHint(child->name(), own.get());
            continue;
        }
        // Hints that do not count as a step share the number of the next one. With three hints of
        // which the second does not count, the indexes are 1, 2, 2, the counter ends at 3 and
        // GroupHints becomes 2.
        int counter = 1;
        const auto hints = child->GetComponentsInChildren<Hint>(true);
        for (const auto& hint : hints) {
            hint->Index = counter;
            AddHint(child->name(), hint.get());
            if (hint->IncrementsCompletionDot) ++counter;
        }
        for (const auto& hint : hints) hint->GroupHints = counter - 1;
    }
    ConsiderAsSceneHints();
}

void HintCollection::ConsiderAsSceneHints() {
    const auto player = Player();
    if (!player) return;
    const std::string name = ToString(Identifier);
    if (name.ends_with("Panel") || Identifier == HintCollections::RecapMenu) return;
    if (player->Level() < _minLevelToShow) return;
    const auto known = _sceneHints.alive() ? _sceneHints : vx::ObjectRef<HintCollection>();
    // The collection with the highest level the player has reached wins, and on a tie the earlier
    // one stays. At player level 7 a collection for level 5 replaces one for level 1; at level 3
    // it has already returned above.
    if (!known.alive() || known->_minLevelToShow < _minLevelToShow) SetSceneHints(this);
}

bool HintCollection::ShouldBeShown() {
    const auto player = Player();
    if (!player || IsAlreadyViewed()) return false;
    return player->Level() >= _minLevelToShow && HasSection(_introName) && Identifier != HintCollections::None &&
           vx::HasFlag(player->HintStatus, _prerequisites);
}

bool HintCollection::IsAlreadyViewed(std::optional<HintCollections> identifier) const {
    const auto player = Player();
    if (!player) return false;
    // Inside a battle only the replay booth's help may show.
    if (Utils::SimulationHooks::IsMatchInstanced() && Identifier != HintCollections::ReplayBooth) return true;
    return vx::HasFlag(player->HintStatus, identifier.value_or(Identifier));
}

void HintCollection::Show(const std::string& hintName, const std::vector<std::string>& messageFormatParameters) {
    Engine::Debug::Log(vx::Format("Showing hint {0} - {1}", ToString(Identifier), hintName));
    Riruva::Show((*this)[hintName], messageFormatParameters);
}

// Throws as well when the section exists but its first hint has been destroyed, which HasSection
// does not check.
Hint* HintCollection::operator[](const std::string& hintName) {
    Initialize();
    const auto found = _hints.find(hintName);
    if (found == _hints.end() || !found->second.alive())
        throw Exceptions::ElementNotFoundException(vx::Format("There's no configured Hint named '{0}' in {1} scene", hintName,
                                                              Engine::SceneManager::GetActiveScene().name()));
    return found->second.get();
}

bool HintCollection::HasSection(const std::string& sectionName) {
    Initialize();
    return _hints.contains(sectionName);
}

void HintCollection::AddHint(const std::string& groupName, Hint* hint) {
    if (!hint) return;
    hint->Collection = vx::ObjectRef<HintCollection>(this);
    // A new name makes an empty entry, which is not alive, so this hint becomes the head of the
    // chain.
    auto& first = _hints[groupName];
    if (first.alive()) first->AddHint(hint);
    else first = vx::ObjectRef<Hint>(hint);
}

void HintCollection::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _hints.clear();
}

void HintCollection::SetAsViewed() {
    const auto player = Player();
    if (!player || vx::HasFlag(player->HintStatus, Identifier)) return;
    // The flag is added to those already set, so the other collections keep their viewed state in
    // the number sent.
    player->HintStatus = player->HintStatus | Identifier;
    // Nothing waits for the answer: the flag stays set here whatever the server says.
    Utils::ExtensionMethods::CallAsync(std::make_shared<ApiProxy::RequestParametersWithData>(
        ApiProxy::ApiConfig::Urls::SaveHintsStatus(), static_cast<std::int32_t>(player->HintStatus)));
}

} // namespace Vexlings::Game::Battlefield::GUI
