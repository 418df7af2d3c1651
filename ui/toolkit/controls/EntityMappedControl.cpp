/*
 * Fills the interface components of a view from the members of an entity, matching them by name.
 * WriteAutomaticFields takes each component's scene object name, has MemberText copy the member of
 * that name out of the entity through its type descriptor, and has ValueText turn the copy into
 * text. The other helpers run a mapping, postpone an action to a late update and find the
 * collection that an object belongs to.
 */
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "runtime/routines/Async.h"
#include "utils/extensions/EventExtensions.h"
#include "ui/toolkit/labels/LabelWithIcon.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichTextMarkup.h"
#include "models/json/Json.h"
#include "models/json/TypeDescriptor.h"
#include "models/json/ValueType.h"

#include <limits>
#include <memory>
#include <typeinfo>

namespace Vexlings::Game::Battlefield::GUI::entity_view_detail {

namespace {

// A value of `type` at `value` as the player reads it: texts as they are, yes/no as True/False,
// enumerations by name, missing values as nothing, the rest in its JSON form without quotes.
std::string ValueText(const void* value, const Models::ValueType& type) {
    using Kind = Models::ValueKind;
    // Optionals and pointers recurse into their element: an optional holding true reads "True", an
    // empty one gives an empty text.
    switch (type.Kind) {
        case Kind::String: return *static_cast<const std::string*>(value);
        case Kind::Bool: return *static_cast<const bool*>(value) ? "True" : "False";
        case Kind::Optional:
        case Kind::Pointer:
            if (!type.HasValue(value)) return {};
            return ValueText(type.Get(value), *type.Element());
        default: break;
    }
    std::string json = Models::Extensions::WriteJson(value, type, Models::Extensions::JsonSettings::Shared());
    // A value written as "Fire" with quotes loses them, while a number such as 42 passes
    // unchanged. The size test keeps a lone quote from counting as a pair.
    if (json.size() >= 2 && json.front() == '"' && json.back() == '"') json = json.substr(1, json.size() - 2);
    if (json == "null") return {};
    return json;
}

std::string MemberText(const void* entity, const Models::TypeDescriptor& descriptor, const std::string& name) {
    const Models::MemberDescriptor* member = descriptor.Find(name);
    // An unknown name costs a warning and an empty text, not an exception, so the remaining fields
    // are still written.
    if (!member) {
        Engine::Debug::LogWarning(vx::Format("{0} has no member named '{1}' to show", descriptor.Name(), name));
        return {};
    }
    const Models::ValueType& type = member->Type();
    if (!type.Construct) return {};
    // A buffer of the member's type to copy the value into.
    std::unique_ptr<unsigned char[]> storage(new unsigned char[type.Size + type.Align]);
    // The buffer is larger than the value by one alignment, which leaves room to move the start.
    // With size 12 and alignment 8 there are 20 bytes; at most 7 are skipped, and 13 remain.
    void* raw = storage.get();
    std::size_t space = type.Size + type.Align;
    void* aligned = std::align(type.Align, type.Size, raw, space);
    type.Construct(aligned);
    std::string text;
    // The value has to be destroyed on both ways out, because the storage frees bare bytes and
    // runs no destructor for what was built in them.
    try {
        member->CopyTo(entity, aligned);
        text = ValueText(aligned, type);
    } catch (...) {
        type.Destroy(aligned);
        throw;
    }
    type.Destroy(aligned);
    return text;
}

} // namespace

void RunMapping(const std::function<void()>& mapping, const std::string& viewName) {
    // Handed over as a list of one, with a callable that builds its name: a view called
    // "Inventory" gives "Inventory mapping".
    Utils::ExtensionMethods::SafeInvokeEach(
        1, [&](std::size_t) { mapping(); }, [&](std::size_t) { return viewName + " mapping"; }, "Refresh", false);
}

void WriteAutomaticFields(const std::vector<vx::ObjectRef<Engine::Component>>& fields, const void* entity,
                          const Models::TypeDescriptor& descriptor) {
    for (const auto& field : fields) {
        if (!field.alive() || !field->gameObjectPtr()) continue;
        // The scene object's name is the binding, so renaming the object or the member breaks the
        // match.
        std::string text = MemberText(entity, descriptor, field->gameObjectPtr()->name());
        if (auto* plain = dynamic_cast<Engine::Text*>(field.get())) {
            plain->SetText(std::move(text));
        } else if (auto* label = dynamic_cast<LabelWithIcon*>(field.get())) {
            // Shown only with something to say.
            const bool shown = !text.empty();
            // Escaped unless the label holds plain text, where escape marks would themselves be
            // visible.
            label->SetText(label->HasPlainText() ? text : Engine::RichTextMarkup::Escape(text));
            // Set on each write, so a label hidden for an empty text comes back when a later
            // entity has one.
            label->gameObject()->SetActive(shown);
        } else if (auto* rich = dynamic_cast<Engine::RichText*>(field.get())) {
            // Entity texts come from outside (other players' names): markup in them never acts.
            rich->SetText(Engine::RichTextMarkup::Escape(text));
        } else {
            const Engine::Component& component = *field;
            // Ends the whole loop: fields after the unsupported one are not written. The type is
            // taken through a reference to the component, so the message names its actual class,
            // not the base.
            throw vx::NotSupportedException(
                vx::Format("{0} components are not supported for auto-mapping", vx::ShortTypeName(typeid(component))));
        }
    }
}

void CallAtNextLateUpdate(std::function<void()> action) {
    // The smallest positive float makes the delay as short as possible without being zero.
    // Unscaled time keeps it independent of the game's time scale.
    Utils::Coroutines::Async::Call(std::numeric_limits<float>::denorm_min(), vx::Delegate<void()>(std::move(action)),
                                   Utils::Coroutines::Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::LateUpdate);
}

ISelectableUiCollection* FindCollection(Engine::SceneObject* from, vx::ObjectRef<Engine::Component>& owner) {
    // Searches the object itself first and then its parents, so the nearest collection wins. The
    // owner is set to the component behind the returned pointer, which lets the caller test
    // whether it is still alive; with no match it is left untouched.
    for (Engine::SceneObject* o = from; o; o = o->parentPtr())
        for (const auto& c : o->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* collection = dynamic_cast<ISelectableUiCollection*>(c.get())) {
                owner = c;
                return collection;
            }
        }
    return nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI::entity_view_detail
