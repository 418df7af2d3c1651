/*
 * Keeps the name index of a type's members and answers look-ups by name. Add checks a new member
 * against the index, stores it and builds the index again; Match probes the index, and Find,
 * FindIgnoreCase and Get rest on Match. The index holds places in _view, so the two must change
 * together.
 */
#include "models/json/TypeDescriptor.h"

#include "base/text/InvariantText.h"

namespace Vexlings::Models {

void MemberDescriptor::ThrowReadOnly() const {
    throw vx::InvalidOperationException("Member " + _name + " is read-only");
}

namespace {

constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};

// Names that EqualsIgnoreCase takes as equal must fold alike; otherwise their hashes differ and a
// look-up starts at the wrong slot.
char Folded(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t FoldedHash(std::string_view name) noexcept {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 1099511628211ull;
    return hash;
}

} // namespace

void TypeDescriptor::Add(std::unique_ptr<MemberDescriptor> member) {
    // Only an exact repeat is refused: "Id" and "ID" may stand side by side. The check runs before
    // anything is stored, so a throw leaves the descriptor unchanged.
    if (Find(member->Name()) != nullptr)
        throw vx::InvalidOperationException("Type " + _name + " declares member " + member->Name() + " twice");
    // The raw pointer must be taken before the move below empties member.
    _view.push_back(member.get());
    _members.push_back(std::move(member));
    IndexNames();
}

// Built again with every member added: records are described once, at their first use.
void TypeDescriptor::IndexNames() {
    // The size is a power of two, so the mask can stand in for a modulo, and at least half the
    // slots stay empty, so each probe ends. Five members get 16 slots.
    std::size_t size = 8;
    while (size < _view.size() * 2) size *= 2;
    _slots.assign(size, 0);
    _sameFolded.assign(_view.size(), kNoPlace);
    for (std::uint32_t place = 0; place < _view.size(); ++place) {
        const std::string& name = _view[place]->Name();
        for (std::size_t slot = FoldedHash(name) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            if (_slots[slot] == 0) {
                _slots[slot] = place + 1;
                break;
            }
            std::uint32_t head = _slots[slot] - 1;
            // A different name holds this slot, so try the next. An equal one gets the new place
            // at its chain's end, which keeps the first declared member at the head.
            if (!vx::EqualsIgnoreCase(_view[head]->Name(), name)) continue;
            while (_sameFolded[head] != kNoPlace) head = _sameFolded[head];
            _sameFolded[head] = place;
            break;
        }
    }
}

TypeDescriptor::MemberMatch TypeDescriptor::Match(std::string_view name) const noexcept {
    MemberMatch match;
    if (_slots.empty()) return match;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = FoldedHash(name) & mask; _slots[slot] != 0; slot = (slot + 1) & mask) {
        std::uint32_t place = _slots[slot] - 1;
        if (!vx::EqualsIgnoreCase(_view[place]->Name(), name)) continue;
        // With "Id" at place 0 and "ID" at 1, looking up "ID" gives ignoringCase 0 and exact 1;
        // "id" gives 0 and kNoMember.
        match.ignoringCase = place;
        for (; place != kNoPlace; place = _sameFolded[place]) {
            if (_view[place]->Name() == name) {
                match.exact = place;
                break;
            }
        }
        break;
    }
    return match;
}

const MemberDescriptor* TypeDescriptor::Find(std::string_view name) const noexcept {
    const std::size_t place = Match(name).exact;
    return place == kNoMember ? nullptr : _view[place];
}

const MemberDescriptor* TypeDescriptor::FindIgnoreCase(std::string_view name) const noexcept {
    const std::size_t place = Match(name).ignoringCase;
    return place == kNoMember ? nullptr : _view[place];
}

const MemberDescriptor& TypeDescriptor::Get(std::string_view name) const {
    const MemberDescriptor* member = Find(name);
    if (member == nullptr) throw vx::InvalidOperationException("Type " + _name + " has no member " + std::string(name));
    return *member;
}

void TypeDescriptor::CheckAccess(const std::type_info& objectType, const MemberDescriptor& member,
                                 const std::type_info& valueType) const {
    // Members cast untyped pointers without checking, so this guards typed access. The object's
    // static type counts: a derived object needs its own descriptor.
    if (objectType != *_type)
        throw vx::InvalidOperationException("Descriptor of " + _name + " used on an object of another type");
    if (valueType != *member.Type().CppType)
        throw vx::InvalidOperationException("Member " + _name + "." + member.Name() + " is not of the requested type");
}

} // namespace Vexlings::Models
