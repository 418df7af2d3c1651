#include "models/json/TypeDescriptor.h"

#include "base/text/InvariantText.h"

namespace Vexlings::Models {

void MemberDescriptor::ThrowReadOnly() const {
    throw vx::InvalidOperationException("Member " + _name + " is read-only");
}

void TypeDescriptor::Add(std::unique_ptr<MemberDescriptor> member) {
    if (Find(member->Name()) != nullptr)
        throw vx::InvalidOperationException("Type " + _name + " declares member " + member->Name() + " twice");
    _view.push_back(member.get());
    _members.push_back(std::move(member));
}

const MemberDescriptor* TypeDescriptor::Find(std::string_view name) const noexcept {
    for (const MemberDescriptor* member : _view)
        if (member->Name() == name) return member;
    return nullptr;
}

const MemberDescriptor* TypeDescriptor::FindIgnoreCase(std::string_view name) const noexcept {
    for (const MemberDescriptor* member : _view)
        if (vx::EqualsIgnoreCase(member->Name(), name)) return member;
    return nullptr;
}

const MemberDescriptor& TypeDescriptor::Get(std::string_view name) const {
    const MemberDescriptor* member = Find(name);
    if (member == nullptr) throw vx::InvalidOperationException("Type " + _name + " has no member " + std::string(name));
    return *member;
}

void TypeDescriptor::CheckAccess(const std::type_info& objectType, const MemberDescriptor& member,
                                 const std::type_info& valueType) const {
    if (objectType != *_type)
        throw vx::InvalidOperationException("Descriptor of " + _name + " used on an object of another type");
    if (valueType != *member.Type().CppType)
        throw vx::InvalidOperationException("Member " + _name + "." + member.Name() + " is not of the requested type");
}

} // namespace Vexlings::Models
