/*
 * Turns a path of names into an element, checks that a press at its centre would reach it, queues
 * the input and runs frames until the queue is empty. Clicks and drags pass through PressPoint,
 * which throws with the reason when the element can't be pressed. Typing and key presses name no
 * element, so they go wherever the interface sends keyboard input at that moment.
 */
#include "tests/support/UiDriver.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/automation/UiAutomation.h"

namespace Vexlings::Testing {

using Engine::UiAutomation;

vx::ObjectRef<Engine::SceneObject> UiDriver::Find(std::string_view path, bool includeInactive) const {
    auto found = UiAutomation::Find(path, includeInactive);
    if (!found.alive()) throw vx::InvalidOperationException("No interface element at " + std::string(path));
    return found;
}

bool UiDriver::Exists(std::string_view path) const { return UiAutomation::Find(path).alive(); }

bool UiDriver::IsHittable(std::string_view path) const {
    auto found = UiAutomation::Find(path);
    return found.alive() && UiAutomation::IsHittable(*found);
}

vx::ObjectRef<Engine::SceneObject> UiDriver::WaitFor(std::string_view path, int maxFrames) {
    // The outcome of the wait is dropped: after a timeout Find throws if the element is missing,
    // but returns one that exists and still can't be pressed.
    _game.RunUntil([&] { return IsHittable(path); }, maxFrames);
    return Find(path);
}

Engine::Vector2 UiDriver::PressPoint(const Engine::SceneObject& element) const {
    auto center = UiAutomation::ScreenCenter(element);
    if (!center) throw vx::InvalidOperationException(UiAutomation::PathOf(element) + " is on no canvas");
    if (!UiAutomation::IsHittable(element)) {
        // Looks up what lies at the centre, so that the error names the covering element.
        auto hit = UiAutomation::HitAt(*center);
        throw vx::InvalidOperationException(UiAutomation::PathOf(element) + " cannot be pressed: " +
                                            (hit.alive() ? UiAutomation::PathOf(*hit) + " is over it" : "nothing is hit there"));
    }
    return *center;
}

void UiDriver::Settle(int extra) {
    // At most 200 frames are given to the queue, and running out of them raises no error here.
    _game.RunUntil([] { return UiAutomation::QueuedInput() == 0; }, 200);
    _game.RunFrames(extra);
}

void UiDriver::Click(const Engine::SceneObject& element) {
    UiAutomation::QueueClick(PressPoint(element));
    Settle();
}

void UiDriver::Click(std::string_view path) { Click(*Find(path)); }

void UiDriver::Drag(std::string_view path, Engine::Vector2 delta, int steps) {
    // Just the starting point is checked; the drag may end over anything.
    Engine::Vector2 from = PressPoint(*Find(path));
    UiAutomation::QueueDrag(from, from + delta, steps);
    Settle();
}

void UiDriver::Type(std::string_view text) {
    UiAutomation::QueueText(text);
    Settle();
}

void UiDriver::Press(Engine::KeyCode key) {
    UiAutomation::QueueKeyPress(key);
    Settle();
}

void UiDriver::TypeInto(std::string_view path, std::string_view text) {
    // Click settles before it returns, so the field has taken the press by the time the text is
    // queued.
    Click(path);
    Type(text);
}

std::string UiDriver::TextOf(std::string_view path) const {
    // Inactive elements count too, so a hidden label can be read. Rich text is preferred over
    // plain text wherever both exist below the element, and with neither the result is empty.
    auto element = Find(path, true);
    if (auto rich = element->GetComponentInChildren<Engine::RichText>(true)) return rich->GetParsedText();
    if (auto plain = element->GetComponentInChildren<Engine::Text>(true)) return plain->text();
    return {};
}

} // namespace Vexlings::Testing
