#pragma once
// The gesture layer over the engine's raw input: every frame it turns touches, mouse buttons and
// the mouse wheel into tracked inputs (FingerInfo) and hands them to the recognisers configured on
// it (Tap, Click, Pinch, Scroll), in descending priority, which raise gesture events. Code that
// wants gestures asks for a recogniser with Configure<T>() and subscribes to its events. Positions
// are screen pixels, times game time.

#include "ui/toolkit/FingerInfo.h"
#include "ui/toolkit/InputId.h"
#include "battle/presentation/input/TwoFingersInfo.h"
#include "runtime/SingletonBehaviour.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace Vexlings::Game::Battlefield {

class InputManager : public Utils::SingletonBehaviour<InputManager> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr int MAX_MOUSE_BUTTONS = 6;
    static constexpr float PIXELS_PER_SCROLL_STEP = 500.0f;
    static constexpr float MAX_WAIT_BETWEEN_SCROLLS = 0.5f;
    // The wheel axis the gestures read moves a tenth per notch of the wheel.
    static constexpr float SCROLL_AXIS_PER_NOTCH = 0.1f;

    using ActiveInputs = std::map<InputId, FingerInfo>;

    // The recognisers are tied to the manager that made them and the inputs are the state of play:
    // a copy starts with neither.
    template <class V>
    static void Fields(V&) {}

    // The base of the recognisers: tied to one manager, which hands it every new and every
    // terminated input (unless it ignores the interface and the input began over it) and calls its
    // Update once a frame.
    class InputAction : public std::enable_shared_from_this<InputAction> {
    public:
        virtual ~InputAction() = default;
        bool IgnoreGui = true;
        int Priority() const noexcept { return _priority; }
        // A new value makes the manager sort its recognisers again.
        void SetPriority(int value);
        // ArgumentNullException "inputManager"; InvalidOperationException "Another InputManager is
        // already registered with this InputAction", or "This InputManager is already registered
        // with another InputAction of this type ({0})".
        void Register(InputManager* inputManager);
        // Takes its type's entry out of its manager (it stays tied to the manager).
        void Unregister();
        const InputManager::ActiveInputs& ActiveInputs() const;
        void HandleNewInput(const FingerInfo& info);
        void HandleTerminatedInput(const FingerInfo& info);
        virtual void Update() {}

    protected:
        virtual void HandleNewInputInternal(const FingerInfo& info) {}
        virtual void HandleTerminatedInputInternal(const FingerInfo& info) {}
        InputManager* Manager() const noexcept { return _inputManager; }

    private:
        int _priority = 0;
        InputManager* _inputManager = nullptr;
    };

    // The recogniser of type T, made and registered the first time.
    template <class T>
    T& Configure() {
        if (const auto found = _configuredActions.find(std::type_index(typeid(T))); found != _configuredActions.end())
            return static_cast<T&>(*found->second);
        auto action = std::make_shared<T>();
        action->Register(this);
        return *action.get();
    }
    void UnregisterAll();
    // The first two active inputs, in the map's order; none with fewer than two.
    std::optional<TwoFingersInfo> TryGetDoubleFingerStatus() const;
    const ActiveInputs& Inputs() const noexcept { return _activeInputs; }

    void Update() override;
    void ReleaseReferences() override;

private:
    friend class InputAction;

    void Announce(const FingerInfo& info, bool terminated);
    void SortActions();
    bool StartedOverGui() const;

    std::map<std::type_index, std::shared_ptr<InputAction>> _configuredActions;
    // Registration order, which sorting by priority keeps among equals.
    std::vector<std::shared_ptr<InputAction>> _registered;
    std::vector<std::shared_ptr<InputAction>> _sortedActions;
    bool _needToUpdateSortedActions = true;
    float _lastScrollTime = 0.0f;
    ActiveInputs _activeInputs;
};

} // namespace Vexlings::Game::Battlefield
