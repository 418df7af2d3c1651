/*
 * Backs ValueType with its non-template parts: the two errors, integers of 1, 2, 4 or 8 bytes
 * moved as 64-bit patterns, range checks and an owner for one type-erased value. StoreIntegerBits
 * cuts off high bits silently, so a number has to pass IntegerFits first.
 */
#include "models/json/ValueType.h"

#include <new>

#include "base/errors/Exception.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace value_type_detail {

// An inherited Describe() returns the base's descriptor, whose Type() differs from the type asked
// for; that mismatch is what gets caught.
void CheckOwnDescriptor(const TypeDescriptor& descriptor, const std::type_info& type) {
    if (descriptor.Type() != type)
        throw vx::InvalidOperationException("Type " + std::string(type.name()) + " has no descriptor of its own (it inherits " +
                                            descriptor.Name() + "'s)");
}

void ThrowNotConstructible(const std::type_info& type) {
    throw vx::InvalidOperationException("Type " + std::string(type.name()) + " cannot be created without arguments");
}

} // namespace value_type_detail

// The signed branch widens through a signed type: a one-byte -1 becomes 64 one bits, while an
// unsigned 255 stays 255.
std::uint64_t LoadIntegerBits(const ValueType& type, const void* value) noexcept {
    switch (type.Size) {
    case 1: return type.IsSigned ? static_cast<std::uint64_t>(*static_cast<const std::int8_t*>(value)) : *static_cast<const std::uint8_t*>(value);
    case 2: return type.IsSigned ? static_cast<std::uint64_t>(*static_cast<const std::int16_t*>(value)) : *static_cast<const std::uint16_t*>(value);
    case 4: return type.IsSigned ? static_cast<std::uint64_t>(*static_cast<const std::int32_t*>(value)) : *static_cast<const std::uint32_t*>(value);
    default: return *static_cast<const std::uint64_t*>(value);
    }
}

// Signed types need no case of their own, as the low bytes are the same: the pattern of -1 stores
// 0xFF in one byte and loads back as -1.
void StoreIntegerBits(const ValueType& type, void* value, std::uint64_t bits) noexcept {
    switch (type.Size) {
    case 1: *static_cast<std::uint8_t*>(value) = static_cast<std::uint8_t>(bits); break;
    case 2: *static_cast<std::uint16_t*>(value) = static_cast<std::uint16_t>(bits); break;
    case 4: *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(bits); break;
    default: *static_cast<std::uint64_t*>(value) = bits; break;
    }
}

bool IntegerFits(const ValueType& type, std::int64_t value) noexcept {
    if (value >= 0) return IntegerFits(type, static_cast<std::uint64_t>(value));
    if (!type.IsSigned) return false;
    const int bits = static_cast<int>(type.Size) * 8;
    // One signed byte gives bits = 8 and a lower limit of -128. Eight bytes skip the shift, whose
    // negated result would overflow.
    return bits >= 64 || value >= -(std::int64_t{1} << (bits - 1));
}

bool IntegerFits(const ValueType& type, std::uint64_t value) noexcept {
    // The sign bit is taken off: a signed byte allows values below 128, an unsigned one below 256.
    // The 64-bit test avoids an undefined shift by 64.
    const int bits = static_cast<int>(type.Size) * 8 - (type.IsSigned ? 1 : 0);
    return bits >= 64 || value < (std::uint64_t{1} << bits);
}

ValueHolder::ValueHolder(const ValueType& type) : _type(type) {
    // Checked before allocating, so this throw leaves nothing to release.
    if (type.Construct == nullptr) value_type_detail::ThrowNotConstructible(*type.CppType);
    _value = ::operator new(type.Size, std::align_val_t(type.Align));
    // The destructor does not run when a constructor throws, so the memory is given back here.
    try {
        type.Construct(_value);
    } catch (...) {
        ::operator delete(_value, std::align_val_t(type.Align));
        throw;
    }
}

ValueHolder::~ValueHolder() {
    _type.Destroy(_value);
    ::operator delete(_value, std::align_val_t(_type.Align));
}

} // namespace Vexlings::Models
