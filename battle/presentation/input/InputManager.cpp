/*
 * Polls the mouse buttons, touches and wheel once a frame, keeps one FingerInfo per live input id
 * in _activeInputs, and hands starts and ends to the registered recognisers. Update works in a
 * fixed order: it records changes and announces new inputs, runs the recognisers' own Update, then
 * removes ended inputs and announces their end. Recognisers sit in _registered in the order they
 * came; a dirty flag has _sortedActions rebuilt by priority at set points of Update, not at the
 * moment of the change.
 */
#include "battle/presentation/input/InputManager.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield {

// --- Recognisers ----------------------------------------------------------------------------

void InputManager::InputAction::SetPriority(int value) {
    _priority = value;
    if (_inputManager != nullptr) _inputManager->_needToUpdateSortedActions = true;
}

// Both sides are checked before either is changed, so a refused registration leaves no trace.
// typeid(*this) names the derived class, which makes the key equal to the typeid(T) that Configure
// looks up.
void InputManager::InputAction::Register(InputManager* inputManager) {
    if (inputManager == nullptr) throw vx::ArgumentNullException("inputManager");
    if (_inputManager != nullptr) throw vx::InvalidOperationException("Another InputManager is already registered with this InputAction");
    const std::type_index type(typeid(*this));
    if (inputManager->_configuredActions.contains(type))
        throw vx::InvalidOperationException(
            vx::Format("This InputManager is already registered with another InputAction of this type ({0})", vx::ShortTypeName(typeid(*this))));
    _inputManager = inputManager;
    // The recogniser must already be owned by a shared_ptr, as it is in Configure; otherwise
    // shared_from_this throws std::bad_weak_ptr.
    const std::shared_ptr<InputAction> self = shared_from_this();
    inputManager->_configuredActions.emplace(type, self);
    inputManager->_registered.push_back(self);
    inputManager->_needToUpdateSortedActions = true;
}

// Does nothing unless the entry of this type is this very object. The recogniser stays in
// _sortedActions until the next sort, so it can still be called before then.
void InputManager::InputAction::Unregister() {
    if (_inputManager == nullptr) return;
    const std::type_index type(typeid(*this));
    const auto found = _inputManager->_configuredActions.find(type);
    if (found == _inputManager->_configuredActions.end() || found->second.get() != this) return;
    _inputManager->_configuredActions.erase(found);
    std::erase_if(_inputManager->_registered, [this](const std::shared_ptr<InputAction>& a) { return a.get() == this; });
    _inputManager->_needToUpdateSortedActions = true;
}

// A reference to the manager's live map, not a snapshot: entries come and go with the manager's
// Update.
const InputManager::ActiveInputs& InputManager::InputAction::ActiveInputs() const {
    if (_inputManager == nullptr) throw vx::InvalidOperationException("No InputManager is registered with this InputAction");
    return _inputManager->_activeInputs;
}

// The interface test uses what was recorded when the input began. It covers announcements only: a
// recogniser reading ActiveInputs in its own Update also meets inputs that began over the
// interface.
void InputManager::InputAction::HandleNewInput(const FingerInfo& info) {
    if (IgnoreGui && info.IsOverGui) return;
    HandleNewInputInternal(info);
}

void InputManager::InputAction::HandleTerminatedInput(const FingerInfo& info) {
    if (IgnoreGui && info.IsOverGui) return;
    HandleTerminatedInputInternal(info);
}

// --- The manager ------------------------------------------------------------------------------

void InputManager::UnregisterAll() {
    // After this, Configure makes a fresh recogniser, without the subscribers of the old one.
    _configuredActions.clear();
    _registered.clear();
    _sortedActions.clear();
    _needToUpdateSortedActions = true;
}

// The result points into _activeInputs, so it holds only while both entries stay in the map;
// whoever keeps the pair longer has to copy the fingers, as Pinch does.
std::optional<TwoFingersInfo> InputManager::TryGetDoubleFingerStatus() const {
    if (_activeInputs.size() < 2) return std::nullopt;
    auto first = _activeInputs.begin();
    return TwoFingersInfo(&first->second, &std::next(first)->second);
}

// Registered as A, B, C with priorities 0, 5, 0, they come out as B, A, C.
void InputManager::SortActions() {
    _sortedActions = _registered;
    std::stable_sort(_sortedActions.begin(), _sortedActions.end(),
                     [](const std::shared_ptr<InputAction>& a, const std::shared_ptr<InputAction>& b) { return a->Priority() > b->Priority(); });
    _needToUpdateSortedActions = false;
}

bool InputManager::StartedOverGui() const { return GUI::GuiExtensions::IsPointerOverGui(Engine::EventSystem::current()); }

// The copied shared pointers also keep the loop valid, and the recognisers alive, when a handler
// calls UnregisterAll, which empties _sortedActions.
void InputManager::Announce(const FingerInfo& info, bool terminated) {
    // A recogniser configured by a handler hears of the next input, not of this one.
    const std::vector<std::shared_ptr<InputAction>> actions = _sortedActions;
    for (const auto& action : actions) {
        if (terminated) action->HandleTerminatedInput(info);
        else action->HandleNewInput(info);
    }
}

void InputManager::Update() {
    if (_needToUpdateSortedActions) SortActions();
    const Engine::Vector3 mouse3 = Engine::Input::mousePosition();
    const Engine::Vector2 mouse(mouse3.x, mouse3.y);

    for (int button = 0; button < MAX_MOUSE_BUTTONS; ++button) {
        const InputId id = MouseButtonId(button);
        if (Engine::Input::GetMouseButtonDown(button)) {
            FingerInfo info(mouse, id, Engine::TouchPhase::Began);
            info.IsOverGui = StartedOverGui();
            // Replaces anything still tracked under this id, so the new press starts from its own
            // position and time.
            _activeInputs.insert_or_assign(id, info);
            Announce(_activeInputs.at(id), false);
            continue;
        }
        // A button held or released without a press seen (it went down before the manager was
        // there) is not an input of the manager's.
        const auto active = _activeInputs.find(id);
        if (active == _activeInputs.end()) continue;
        // Ending only marks the input here. It stays in the map for the recognisers' Update below
        // and is removed and announced after that.
        if (Engine::Input::GetMouseButtonUp(button)) active->second.Update(mouse, Engine::TouchPhase::Ended);
        else if (Engine::Input::GetMouseButton(button)) active->second.Update(mouse);
    }

    for (const Engine::Touch& touch : Engine::Input::touches()) {
        const InputId id = static_cast<InputId>(touch.fingerId);
        // A touch counts as new when its id is not tracked, whatever its phase, so a finger
        // already down at the first poll is picked up, unlike a held mouse button.
        if (const auto active = _activeInputs.find(id); active != _activeInputs.end()) {
            active->second.Update(touch);
            continue;
        }
        FingerInfo info(touch);
        info.IsOverGui = StartedOverGui();
        _activeInputs.insert_or_assign(id, info);
        Announce(_activeInputs.at(id), false);
    }

    // One notch gives 0.1 here and so moves the wheel's input by 0.1 * 500 = 50 pixels below.
    const float axis = Engine::Input::mouseScrollDelta().y * SCROLL_AXIS_PER_NOTCH;
    const auto wheel = _activeInputs.find(InputId::MouseWheel);
    if (axis != 0.0f) {
        if (wheel == _activeInputs.end()) {
            FingerInfo info(mouse, InputId::MouseWheel, Engine::TouchPhase::Began);
            info.IsOverGui = StartedOverGui();
            _activeInputs.insert_or_assign(InputId::MouseWheel, info);
            Announce(_activeInputs.at(InputId::MouseWheel), false);
        }
        // Looked up again because the iterator found above is still end() when the input was made
        // just now. The wheel acts as a finger that starts at the pointer and travels vertically,
        // adding up the turns.
        FingerInfo& scrolled = _activeInputs.at(InputId::MouseWheel);
        scrolled.Update(scrolled.FinalPosition + Engine::Vector2(0.0f, axis * PIXELS_PER_SCROLL_STEP), Engine::TouchPhase::Moved);
        _lastScrollTime = Engine::Time::time();
    } else if (wheel != _activeInputs.end()) {
        // The wheel has no release, so silence ends it: after a turn at 10.0 s, a frame at 10.4 s
        // leaves it Stationary and one at 10.6 s ends it.
        const bool over = Engine::Time::time() - _lastScrollTime > MAX_WAIT_BETWEEN_SCROLLS;
        wheel->second.Update(wheel->second.FinalPosition, over ? Engine::TouchPhase::Ended : Engine::TouchPhase::Stationary);
    }

    // Handlers of the starts above may have configured recognisers or changed priorities; sorting
    // again lets those take part in this frame's Update.
    if (_needToUpdateSortedActions) SortActions();
    const std::vector<std::shared_ptr<InputAction>> actions = _sortedActions;
    for (const auto& action : actions) action->Update();

    // Ended inputs leave before they are announced, so a recogniser counting the active inputs at
    // the announcement no longer counts them.
    std::vector<FingerInfo> ended;
    for (auto it = _activeInputs.begin(); it != _activeInputs.end();) {
        if (it->second.Terminated()) {
            // Copied because the erase destroys the map's entry, while the announcement still
            // needs its last state.
            ended.push_back(it->second);
            it = _activeInputs.erase(it);
        } else {
            ++it;
        }
    }
    for (const FingerInfo& info : ended) Announce(info, true);
}

void InputManager::ReleaseReferences() {
    SingletonBehaviour::ReleaseReferences();
    UnregisterAll();
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::InputManager);
