/*
 * Turns a single macro line into a scoped enumeration together with the tables and functions that
 * print, parse and list it at run time. The item list is expanded once for the enumerators and
 * once for each of three parallel arrays, which a function-local EnumInfo then points to.
 * Templates in vx reach that object through VxEnumInfo, an overload chosen by a null E* tag, and
 * convert between E and a 64-bit pattern on the way in and out. The text work itself sits in
 * EnumInfo, so the templates stay thin casts around it.
 */
#pragma once
// Reflection for enumerations declared through VX_ENUM / VX_FLAGS_ENUM: names, values, the managed
// ToString and Parse rules, and the bit operators of flags enumerations.
//
//   VX_ENUM(Side, std::uint8_t, Left, Right)                         // 0, 1
//   VX_FLAGS_ENUM(Hits, int, (None, 0), (Head, 1), (Body, 2), (All, -1))
//
// An item is a name (one more than the previous value, 0 first) or a (name, value) pair. The macros
// are used at namespace scope; VX_ENUM_IN_CLASS / VX_FLAGS_ENUM_IN_CLASS do the same inside a class
// (the helpers become hidden friends of the class, still found by argument-dependent lookup).
// Found by argument-dependent lookup next to the enumeration:
//   std::string ToString(E)                              managed rules, see EnumInfo::Format
//   bool TryParse(std::string_view, E&, bool ignoreCase = false)
// and for flags enumerations the operators | & ^ ~ |= &= ^=.
// Generic helpers in vx: EnumTraits<E>, ParseEnum<E>, TryParseEnum<E>, GetValues<E>, GetNames<E>,
// IsDefined, ToUnderlying, HasFlag.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vx {

// How an integer's text reads (base/text/Parse.h).
enum class IntegerTextStatus : std::uint8_t;

// What the macros record about one enumeration. Values are kept as 64-bit patterns (signed types
// sign-extended), so one non-template implementation serves every enumeration.
class EnumInfo {
public:
    // Keeps the pointers and the name view as they are, so the three arrays and the characters
    // behind the names must outlive the object; the macros pass static arrays and string literals.
    // The arrays run in parallel: entry i of names, bits and values describes the same item, and
    // each must hold count entries. size is in bytes, and bits must already be sign-extended for
    // signed types, since IndexOf compares all 64 bits.
    EnumInfo(std::string_view name, const std::string_view* names, const std::uint64_t* bits, const void* values,
             std::size_t count, bool isFlags, bool isSigned, int size);

    std::string_view Name() const noexcept { return _name; }
    std::size_t Count() const noexcept { return _count; }
    std::span<const std::string_view> Names() const noexcept { return {_names, _count}; }
    std::span<const std::uint64_t> Bits() const noexcept { return {_bits, _count}; }
    // Points to an array of Count() values of the enumeration itself, with the type erased because
    // this class is not a template. EnumTraits<E>::Values casts it back, which is valid only for
    // the same E that the array was built from.
    const void* Values() const noexcept { return _values; }
    bool IsFlags() const noexcept { return _isFlags; }
    bool IsSigned() const noexcept { return _isSigned; }
    int Size() const noexcept { return _size; }

    // The managed ToString: the declared name of the value (the first declared one when several share
    // it); for flags, the declared flags that make up the value joined by ", " in ascending order (0 gives
    // the zero value's name or "0"); otherwise the number.
    std::string Format(std::uint64_t bits) const;
    // The number as the underlying type prints it.
    std::string FormatNumber(std::uint64_t bits) const;
    // The managed Enum.TryParse: white space around the text and each item; a number of the underlying
    // type (declared or not); or names separated by ',' whose values are or-ed together.
    bool TryParse(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept;
    // As TryParse, but ArgumentException for unknown names or empty text, OverflowException for numbers
    // outside the underlying type.
    std::uint64_t Parse(std::string_view text, bool ignoreCase) const;
    // Looks for one declared item with exactly this value. A combination of flags is not defined
    // unless it is declared itself: with Head 1 and Body 2, 3 is not defined although Format can
    // name it.
    bool IsDefined(std::uint64_t bits) const noexcept;
    // The index of the first declared item with this value, or -1.
    int IndexOf(std::uint64_t bits) const noexcept;

private:
    // Writes bits only when it returns Ok, so the callers can go on to ParseNames after a failure
    // without clearing anything. A signed result is sign-extended to match the declared patterns:
    // -1 for a one-byte type gives all 64 bits set, not 255.
    IntegerTextStatus ParseNumber(std::string_view text, std::uint64_t& bits) const noexcept;
    // Matches each comma-separated item against the names in declaration order and ors the
    // patterns together, so repeated names change nothing. It does this without asking for a flags
    // enumeration: in a plain one with values 1 and 2, naming both gives 3. bits is written only
    // after every item has been found.
    bool ParseNames(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept;

    std::string_view _name;
    const std::string_view* _names;
    const std::uint64_t* _bits;
    const void* _values;
    std::size_t _count;
    // Decides only whether Format may split an undeclared value into several names; parsing does
    // not look at it.
    bool _isFlags;
    // Chooses int64_t or uint64_t for printing and reading numbers. The same pattern of 64 set
    // bits prints as -1 when signed and as 18446744073709551615 when not.
    bool _isSigned;
    std::uint8_t _size;
    // Item indices by ascending value (ties in reverse declaration order), for the flags decomposition.
    std::vector<std::uint16_t> _ascending;
};

// Holds for an enumeration that has both helper functions the macros generate. The calls are
// unqualified with an E* argument, so they are looked up in the namespace or class where E was
// declared, and the tag's value is never needed. An enumeration without the helpers fails the
// test, and the templates below then drop out of overload resolution rather than fail inside their
// bodies.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* tag) {
    { VxEnumInfo(tag) } -> std::same_as<const EnumInfo&>;
    { VxEnumIsFlags(tag) } -> std::same_as<bool>;
};

// Gives the plain integer, which the generated operators need: a scoped enumeration has no
// built-in | or &, so working on E directly would call the same operator again.
template <class E>
    requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) noexcept {
    return static_cast<std::underlying_type_t<E>>(value);
}

// The 64-bit pattern EnumInfo works with.
template <class E>
    requires std::is_enum_v<E>
constexpr std::uint64_t EnumBits(E value) noexcept {
    // The cast goes through the underlying type first so that the sign is kept: an int8_t value of
    // -1 becomes 0xFFFFFFFFFFFFFFFF, while a uint8_t value of 255 becomes 0xFF. IndexOf and
    // ParseNumber rely on both sides using this form.
    return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// Reverses EnumBits by keeping the low bits that fit the underlying type: 0xFFFFFFFFFFFFFFFF
// becomes -1 for int8_t. It checks neither the range nor whether the value is declared, so numbers
// read from text are held to the range in ParseNumber before they come here.
template <class E>
    requires std::is_enum_v<E>
constexpr E EnumFromBits(std::uint64_t bits) noexcept {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(bits));
}

// True when every bit of flag is set in value (a zero flag is always contained, as managed HasFlag).
template <class E>
    requires std::is_enum_v<E>
constexpr bool HasFlag(E value, E flag) noexcept {
    // Comparing with flag, not with zero, requires all bits of a combined flag: value 1 and flag 3
    // give 1 == 3, so false, while value 3 and flag 2 give 2 == 2, so true.
    return (ToUnderlying(value) & ToUnderlying(flag)) == ToUnderlying(flag);
}

// Left without a definition, so using it with an enumeration that lacks the macros' helpers stops
// at compile time.
template <class E> struct EnumTraits;

// Gives templates one place to ask about E. The functions go back to the single EnumInfo of the
// enumeration, so the spans they return refer to static arrays and stay valid for the rest of the
// program.
template <ReflectedEnum E>
struct EnumTraits<E> {
    // Comes from the constexpr helper and not from Info().IsFlags(), because EnumInfo is built at
    // run time and could not be used in if constexpr or a requires clause.
    static constexpr bool isFlags = VxEnumIsFlags(static_cast<E*>(nullptr));
    // The null pointer serves only to select the overload for E and is not dereferenced. The first
    // call builds the object and sorts its indices; later calls return the same one.
    static const EnumInfo& Info() { return VxEnumInfo(static_cast<E*>(nullptr)); }
    static std::string_view Name() { return Info().Name(); }
    // In declaration order.
    static std::span<const E> Values() {
        const EnumInfo& info = Info();
        return {static_cast<const E*>(info.Values()), info.Count()};
    }
    static std::span<const std::string_view> Names() { return Info().Names(); }
};

template <ReflectedEnum E> std::span<const E> GetValues() { return EnumTraits<E>::Values(); }
template <ReflectedEnum E> std::span<const std::string_view> GetNames() { return EnumTraits<E>::Names(); }
template <ReflectedEnum E> bool IsDefined(E value) noexcept { return EnumTraits<E>::Info().IsDefined(EnumBits(value)); }
template <ReflectedEnum E> std::string EnumToString(E value) { return EnumTraits<E>::Info().Format(EnumBits(value)); }

// result is written only on success, so a caller may set a default first and ignore the return
// value. A number that fits the underlying type succeeds even when no item has it: "7" for an
// enumeration with only 0 and 1 gives an E of value 7, so call IsDefined as well when only
// declared values will do.
template <ReflectedEnum E>
bool TryParseEnum(std::string_view text, E& result, bool ignoreCase = false) noexcept {
    std::uint64_t bits = 0;
    if (!EnumTraits<E>::Info().TryParse(text, bits, ignoreCase)) return false;
    result = EnumFromBits<E>(bits);
    return true;
}

template <ReflectedEnum E>
E ParseEnum(std::string_view text, bool ignoreCase = false) {
    return EnumFromBits<E>(EnumTraits<E>::Info().Parse(text, ignoreCase));
}

} // namespace vx

// Preprocessor plumbing: a loop over up to 256 items, and telling a (name, value) pair from a name.
#define VX_ENUM_FE_1(M, d, x) M(d, x)
// Each step applies M to the first item and hands the rest to the step one lower, ending at
// VX_ENUM_FE_1. With three items A, B, C, VX_ENUM_FE_3 gives M(d, A) M(d, B) M(d, C), in that
// order. The chain of numbered macros is needed because a macro is not expanded again inside its
// own expansion, so one macro cannot loop. d is passed along unchanged: the enumeration's name
// where M needs it, ~ where it does not.
#define VX_ENUM_FE_2(M, d, x, ...) M(d, x) VX_ENUM_FE_1(M, d, __VA_ARGS__)
#define VX_ENUM_FE_3(M, d, x, ...) M(d, x) VX_ENUM_FE_2(M, d, __VA_ARGS__)
#define VX_ENUM_FE_4(M, d, x, ...) M(d, x) VX_ENUM_FE_3(M, d, __VA_ARGS__)
#define VX_ENUM_FE_5(M, d, x, ...) M(d, x) VX_ENUM_FE_4(M, d, __VA_ARGS__)
#define VX_ENUM_FE_6(M, d, x, ...) M(d, x) VX_ENUM_FE_5(M, d, __VA_ARGS__)
#define VX_ENUM_FE_7(M, d, x, ...) M(d, x) VX_ENUM_FE_6(M, d, __VA_ARGS__)
#define VX_ENUM_FE_8(M, d, x, ...) M(d, x) VX_ENUM_FE_7(M, d, __VA_ARGS__)
#define VX_ENUM_FE_9(M, d, x, ...) M(d, x) VX_ENUM_FE_8(M, d, __VA_ARGS__)
#define VX_ENUM_FE_10(M, d, x, ...) M(d, x) VX_ENUM_FE_9(M, d, __VA_ARGS__)
#define VX_ENUM_FE_11(M, d, x, ...) M(d, x) VX_ENUM_FE_10(M, d, __VA_ARGS__)
#define VX_ENUM_FE_12(M, d, x, ...) M(d, x) VX_ENUM_FE_11(M, d, __VA_ARGS__)
#define VX_ENUM_FE_13(M, d, x, ...) M(d, x) VX_ENUM_FE_12(M, d, __VA_ARGS__)
#define VX_ENUM_FE_14(M, d, x, ...) M(d, x) VX_ENUM_FE_13(M, d, __VA_ARGS__)
#define VX_ENUM_FE_15(M, d, x, ...) M(d, x) VX_ENUM_FE_14(M, d, __VA_ARGS__)
#define VX_ENUM_FE_16(M, d, x, ...) M(d, x) VX_ENUM_FE_15(M, d, __VA_ARGS__)
#define VX_ENUM_FE_17(M, d, x, ...) M(d, x) VX_ENUM_FE_16(M, d, __VA_ARGS__)
#define VX_ENUM_FE_18(M, d, x, ...) M(d, x) VX_ENUM_FE_17(M, d, __VA_ARGS__)
#define VX_ENUM_FE_19(M, d, x, ...) M(d, x) VX_ENUM_FE_18(M, d, __VA_ARGS__)
#define VX_ENUM_FE_20(M, d, x, ...) M(d, x) VX_ENUM_FE_19(M, d, __VA_ARGS__)
#define VX_ENUM_FE_21(M, d, x, ...) M(d, x) VX_ENUM_FE_20(M, d, __VA_ARGS__)
#define VX_ENUM_FE_22(M, d, x, ...) M(d, x) VX_ENUM_FE_21(M, d, __VA_ARGS__)
#define VX_ENUM_FE_23(M, d, x, ...) M(d, x) VX_ENUM_FE_22(M, d, __VA_ARGS__)
#define VX_ENUM_FE_24(M, d, x, ...) M(d, x) VX_ENUM_FE_23(M, d, __VA_ARGS__)
#define VX_ENUM_FE_25(M, d, x, ...) M(d, x) VX_ENUM_FE_24(M, d, __VA_ARGS__)
#define VX_ENUM_FE_26(M, d, x, ...) M(d, x) VX_ENUM_FE_25(M, d, __VA_ARGS__)
#define VX_ENUM_FE_27(M, d, x, ...) M(d, x) VX_ENUM_FE_26(M, d, __VA_ARGS__)
#define VX_ENUM_FE_28(M, d, x, ...) M(d, x) VX_ENUM_FE_27(M, d, __VA_ARGS__)
#define VX_ENUM_FE_29(M, d, x, ...) M(d, x) VX_ENUM_FE_28(M, d, __VA_ARGS__)
#define VX_ENUM_FE_30(M, d, x, ...) M(d, x) VX_ENUM_FE_29(M, d, __VA_ARGS__)
#define VX_ENUM_FE_31(M, d, x, ...) M(d, x) VX_ENUM_FE_30(M, d, __VA_ARGS__)
#define VX_ENUM_FE_32(M, d, x, ...) M(d, x) VX_ENUM_FE_31(M, d, __VA_ARGS__)
#define VX_ENUM_FE_33(M, d, x, ...) M(d, x) VX_ENUM_FE_32(M, d, __VA_ARGS__)
#define VX_ENUM_FE_34(M, d, x, ...) M(d, x) VX_ENUM_FE_33(M, d, __VA_ARGS__)
#define VX_ENUM_FE_35(M, d, x, ...) M(d, x) VX_ENUM_FE_34(M, d, __VA_ARGS__)
#define VX_ENUM_FE_36(M, d, x, ...) M(d, x) VX_ENUM_FE_35(M, d, __VA_ARGS__)
#define VX_ENUM_FE_37(M, d, x, ...) M(d, x) VX_ENUM_FE_36(M, d, __VA_ARGS__)
#define VX_ENUM_FE_38(M, d, x, ...) M(d, x) VX_ENUM_FE_37(M, d, __VA_ARGS__)
#define VX_ENUM_FE_39(M, d, x, ...) M(d, x) VX_ENUM_FE_38(M, d, __VA_ARGS__)
#define VX_ENUM_FE_40(M, d, x, ...) M(d, x) VX_ENUM_FE_39(M, d, __VA_ARGS__)
#define VX_ENUM_FE_41(M, d, x, ...) M(d, x) VX_ENUM_FE_40(M, d, __VA_ARGS__)
#define VX_ENUM_FE_42(M, d, x, ...) M(d, x) VX_ENUM_FE_41(M, d, __VA_ARGS__)
#define VX_ENUM_FE_43(M, d, x, ...) M(d, x) VX_ENUM_FE_42(M, d, __VA_ARGS__)
#define VX_ENUM_FE_44(M, d, x, ...) M(d, x) VX_ENUM_FE_43(M, d, __VA_ARGS__)
#define VX_ENUM_FE_45(M, d, x, ...) M(d, x) VX_ENUM_FE_44(M, d, __VA_ARGS__)
#define VX_ENUM_FE_46(M, d, x, ...) M(d, x) VX_ENUM_FE_45(M, d, __VA_ARGS__)
#define VX_ENUM_FE_47(M, d, x, ...) M(d, x) VX_ENUM_FE_46(M, d, __VA_ARGS__)
#define VX_ENUM_FE_48(M, d, x, ...) M(d, x) VX_ENUM_FE_47(M, d, __VA_ARGS__)
#define VX_ENUM_FE_49(M, d, x, ...) M(d, x) VX_ENUM_FE_48(M, d, __VA_ARGS__)
#define VX_ENUM_FE_50(M, d, x, ...) M(d, x) VX_ENUM_FE_49(M, d, __VA_ARGS__)
#define VX_ENUM_FE_51(M, d, x, ...) M(d, x) VX_ENUM_FE_50(M, d, __VA_ARGS__)
#define VX_ENUM_FE_52(M, d, x, ...) M(d, x) VX_ENUM_FE_51(M, d, __VA_ARGS__)
#define VX_ENUM_FE_53(M, d, x, ...) M(d, x) VX_ENUM_FE_52(M, d, __VA_ARGS__)
#define VX_ENUM_FE_54(M, d, x, ...) M(d, x) VX_ENUM_FE_53(M, d, __VA_ARGS__)
#define VX_ENUM_FE_55(M, d, x, ...) M(d, x) VX_ENUM_FE_54(M, d, __VA_ARGS__)
#define VX_ENUM_FE_56(M, d, x, ...) M(d, x) VX_ENUM_FE_55(M, d, __VA_ARGS__)
#define VX_ENUM_FE_57(M, d, x, ...) M(d, x) VX_ENUM_FE_56(M, d, __VA_ARGS__)
#define VX_ENUM_FE_58(M, d, x, ...) M(d, x) VX_ENUM_FE_57(M, d, __VA_ARGS__)
#define VX_ENUM_FE_59(M, d, x, ...) M(d, x) VX_ENUM_FE_58(M, d, __VA_ARGS__)
#define VX_ENUM_FE_60(M, d, x, ...) M(d, x) VX_ENUM_FE_59(M, d, __VA_ARGS__)
#define VX_ENUM_FE_61(M, d, x, ...) M(d, x) VX_ENUM_FE_60(M, d, __VA_ARGS__)
#define VX_ENUM_FE_62(M, d, x, ...) M(d, x) VX_ENUM_FE_61(M, d, __VA_ARGS__)
#define VX_ENUM_FE_63(M, d, x, ...) M(d, x) VX_ENUM_FE_62(M, d, __VA_ARGS__)
#define VX_ENUM_FE_64(M, d, x, ...) M(d, x) VX_ENUM_FE_63(M, d, __VA_ARGS__)
#define VX_ENUM_FE_65(M, d, x, ...) M(d, x) VX_ENUM_FE_64(M, d, __VA_ARGS__)
#define VX_ENUM_FE_66(M, d, x, ...) M(d, x) VX_ENUM_FE_65(M, d, __VA_ARGS__)
#define VX_ENUM_FE_67(M, d, x, ...) M(d, x) VX_ENUM_FE_66(M, d, __VA_ARGS__)
#define VX_ENUM_FE_68(M, d, x, ...) M(d, x) VX_ENUM_FE_67(M, d, __VA_ARGS__)
#define VX_ENUM_FE_69(M, d, x, ...) M(d, x) VX_ENUM_FE_68(M, d, __VA_ARGS__)
#define VX_ENUM_FE_70(M, d, x, ...) M(d, x) VX_ENUM_FE_69(M, d, __VA_ARGS__)
#define VX_ENUM_FE_71(M, d, x, ...) M(d, x) VX_ENUM_FE_70(M, d, __VA_ARGS__)
#define VX_ENUM_FE_72(M, d, x, ...) M(d, x) VX_ENUM_FE_71(M, d, __VA_ARGS__)
#define VX_ENUM_FE_73(M, d, x, ...) M(d, x) VX_ENUM_FE_72(M, d, __VA_ARGS__)
#define VX_ENUM_FE_74(M, d, x, ...) M(d, x) VX_ENUM_FE_73(M, d, __VA_ARGS__)
#define VX_ENUM_FE_75(M, d, x, ...) M(d, x) VX_ENUM_FE_74(M, d, __VA_ARGS__)
#define VX_ENUM_FE_76(M, d, x, ...) M(d, x) VX_ENUM_FE_75(M, d, __VA_ARGS__)
#define VX_ENUM_FE_77(M, d, x, ...) M(d, x) VX_ENUM_FE_76(M, d, __VA_ARGS__)
#define VX_ENUM_FE_78(M, d, x, ...) M(d, x) VX_ENUM_FE_77(M, d, __VA_ARGS__)
#define VX_ENUM_FE_79(M, d, x, ...) M(d, x) VX_ENUM_FE_78(M, d, __VA_ARGS__)
#define VX_ENUM_FE_80(M, d, x, ...) M(d, x) VX_ENUM_FE_79(M, d, __VA_ARGS__)
#define VX_ENUM_FE_81(M, d, x, ...) M(d, x) VX_ENUM_FE_80(M, d, __VA_ARGS__)
#define VX_ENUM_FE_82(M, d, x, ...) M(d, x) VX_ENUM_FE_81(M, d, __VA_ARGS__)
#define VX_ENUM_FE_83(M, d, x, ...) M(d, x) VX_ENUM_FE_82(M, d, __VA_ARGS__)
#define VX_ENUM_FE_84(M, d, x, ...) M(d, x) VX_ENUM_FE_83(M, d, __VA_ARGS__)
#define VX_ENUM_FE_85(M, d, x, ...) M(d, x) VX_ENUM_FE_84(M, d, __VA_ARGS__)
#define VX_ENUM_FE_86(M, d, x, ...) M(d, x) VX_ENUM_FE_85(M, d, __VA_ARGS__)
#define VX_ENUM_FE_87(M, d, x, ...) M(d, x) VX_ENUM_FE_86(M, d, __VA_ARGS__)
#define VX_ENUM_FE_88(M, d, x, ...) M(d, x) VX_ENUM_FE_87(M, d, __VA_ARGS__)
#define VX_ENUM_FE_89(M, d, x, ...) M(d, x) VX_ENUM_FE_88(M, d, __VA_ARGS__)
#define VX_ENUM_FE_90(M, d, x, ...) M(d, x) VX_ENUM_FE_89(M, d, __VA_ARGS__)
#define VX_ENUM_FE_91(M, d, x, ...) M(d, x) VX_ENUM_FE_90(M, d, __VA_ARGS__)
#define VX_ENUM_FE_92(M, d, x, ...) M(d, x) VX_ENUM_FE_91(M, d, __VA_ARGS__)
#define VX_ENUM_FE_93(M, d, x, ...) M(d, x) VX_ENUM_FE_92(M, d, __VA_ARGS__)
#define VX_ENUM_FE_94(M, d, x, ...) M(d, x) VX_ENUM_FE_93(M, d, __VA_ARGS__)
#define VX_ENUM_FE_95(M, d, x, ...) M(d, x) VX_ENUM_FE_94(M, d, __VA_ARGS__)
#define VX_ENUM_FE_96(M, d, x, ...) M(d, x) VX_ENUM_FE_95(M, d, __VA_ARGS__)
#define VX_ENUM_FE_97(M, d, x, ...) M(d, x) VX_ENUM_FE_96(M, d, __VA_ARGS__)
#define VX_ENUM_FE_98(M, d, x, ...) M(d, x) VX_ENUM_FE_97(M, d, __VA_ARGS__)
#define VX_ENUM_FE_99(M, d, x, ...) M(d, x) VX_ENUM_FE_98(M, d, __VA_ARGS__)
#define VX_ENUM_FE_100(M, d, x, ...) M(d, x) VX_ENUM_FE_99(M, d, __VA_ARGS__)
#define VX_ENUM_FE_101(M, d, x, ...) M(d, x) VX_ENUM_FE_100(M, d, __VA_ARGS__)
#define VX_ENUM_FE_102(M, d, x, ...) M(d, x) VX_ENUM_FE_101(M, d, __VA_ARGS__)
#define VX_ENUM_FE_103(M, d, x, ...) M(d, x) VX_ENUM_FE_102(M, d, __VA_ARGS__)
#define VX_ENUM_FE_104(M, d, x, ...) M(d, x) VX_ENUM_FE_103(M, d, __VA_ARGS__)
#define VX_ENUM_FE_105(M, d, x, ...) M(d, x) VX_ENUM_FE_104(M, d, __VA_ARGS__)
#define VX_ENUM_FE_106(M, d, x, ...) M(d, x) VX_ENUM_FE_105(M, d, __VA_ARGS__)
#define VX_ENUM_FE_107(M, d, x, ...) M(d, x) VX_ENUM_FE_106(M, d, __VA_ARGS__)
#define VX_ENUM_FE_108(M, d, x, ...) M(d, x) VX_ENUM_FE_107(M, d, __VA_ARGS__)
#define VX_ENUM_FE_109(M, d, x, ...) M(d, x) VX_ENUM_FE_108(M, d, __VA_ARGS__)
#define VX_ENUM_FE_110(M, d, x, ...) M(d, x) VX_ENUM_FE_109(M, d, __VA_ARGS__)
#define VX_ENUM_FE_111(M, d, x, ...) M(d, x) VX_ENUM_FE_110(M, d, __VA_ARGS__)
#define VX_ENUM_FE_112(M, d, x, ...) M(d, x) VX_ENUM_FE_111(M, d, __VA_ARGS__)
#define VX_ENUM_FE_113(M, d, x, ...) M(d, x) VX_ENUM_FE_112(M, d, __VA_ARGS__)
#define VX_ENUM_FE_114(M, d, x, ...) M(d, x) VX_ENUM_FE_113(M, d, __VA_ARGS__)
#define VX_ENUM_FE_115(M, d, x, ...) M(d, x) VX_ENUM_FE_114(M, d, __VA_ARGS__)
#define VX_ENUM_FE_116(M, d, x, ...) M(d, x) VX_ENUM_FE_115(M, d, __VA_ARGS__)
#define VX_ENUM_FE_117(M, d, x, ...) M(d, x) VX_ENUM_FE_116(M, d, __VA_ARGS__)
#define VX_ENUM_FE_118(M, d, x, ...) M(d, x) VX_ENUM_FE_117(M, d, __VA_ARGS__)
#define VX_ENUM_FE_119(M, d, x, ...) M(d, x) VX_ENUM_FE_118(M, d, __VA_ARGS__)
#define VX_ENUM_FE_120(M, d, x, ...) M(d, x) VX_ENUM_FE_119(M, d, __VA_ARGS__)
#define VX_ENUM_FE_121(M, d, x, ...) M(d, x) VX_ENUM_FE_120(M, d, __VA_ARGS__)
#define VX_ENUM_FE_122(M, d, x, ...) M(d, x) VX_ENUM_FE_121(M, d, __VA_ARGS__)
#define VX_ENUM_FE_123(M, d, x, ...) M(d, x) VX_ENUM_FE_122(M, d, __VA_ARGS__)
#define VX_ENUM_FE_124(M, d, x, ...) M(d, x) VX_ENUM_FE_123(M, d, __VA_ARGS__)
#define VX_ENUM_FE_125(M, d, x, ...) M(d, x) VX_ENUM_FE_124(M, d, __VA_ARGS__)
#define VX_ENUM_FE_126(M, d, x, ...) M(d, x) VX_ENUM_FE_125(M, d, __VA_ARGS__)
#define VX_ENUM_FE_127(M, d, x, ...) M(d, x) VX_ENUM_FE_126(M, d, __VA_ARGS__)
#define VX_ENUM_FE_128(M, d, x, ...) M(d, x) VX_ENUM_FE_127(M, d, __VA_ARGS__)
#define VX_ENUM_FE_129(M, d, x, ...) M(d, x) VX_ENUM_FE_128(M, d, __VA_ARGS__)
#define VX_ENUM_FE_130(M, d, x, ...) M(d, x) VX_ENUM_FE_129(M, d, __VA_ARGS__)
#define VX_ENUM_FE_131(M, d, x, ...) M(d, x) VX_ENUM_FE_130(M, d, __VA_ARGS__)
#define VX_ENUM_FE_132(M, d, x, ...) M(d, x) VX_ENUM_FE_131(M, d, __VA_ARGS__)
#define VX_ENUM_FE_133(M, d, x, ...) M(d, x) VX_ENUM_FE_132(M, d, __VA_ARGS__)
#define VX_ENUM_FE_134(M, d, x, ...) M(d, x) VX_ENUM_FE_133(M, d, __VA_ARGS__)
#define VX_ENUM_FE_135(M, d, x, ...) M(d, x) VX_ENUM_FE_134(M, d, __VA_ARGS__)
#define VX_ENUM_FE_136(M, d, x, ...) M(d, x) VX_ENUM_FE_135(M, d, __VA_ARGS__)
#define VX_ENUM_FE_137(M, d, x, ...) M(d, x) VX_ENUM_FE_136(M, d, __VA_ARGS__)
#define VX_ENUM_FE_138(M, d, x, ...) M(d, x) VX_ENUM_FE_137(M, d, __VA_ARGS__)
#define VX_ENUM_FE_139(M, d, x, ...) M(d, x) VX_ENUM_FE_138(M, d, __VA_ARGS__)
#define VX_ENUM_FE_140(M, d, x, ...) M(d, x) VX_ENUM_FE_139(M, d, __VA_ARGS__)
#define VX_ENUM_FE_141(M, d, x, ...) M(d, x) VX_ENUM_FE_140(M, d, __VA_ARGS__)
#define VX_ENUM_FE_142(M, d, x, ...) M(d, x) VX_ENUM_FE_141(M, d, __VA_ARGS__)
#define VX_ENUM_FE_143(M, d, x, ...) M(d, x) VX_ENUM_FE_142(M, d, __VA_ARGS__)
#define VX_ENUM_FE_144(M, d, x, ...) M(d, x) VX_ENUM_FE_143(M, d, __VA_ARGS__)
#define VX_ENUM_FE_145(M, d, x, ...) M(d, x) VX_ENUM_FE_144(M, d, __VA_ARGS__)
#define VX_ENUM_FE_146(M, d, x, ...) M(d, x) VX_ENUM_FE_145(M, d, __VA_ARGS__)
#define VX_ENUM_FE_147(M, d, x, ...) M(d, x) VX_ENUM_FE_146(M, d, __VA_ARGS__)
#define VX_ENUM_FE_148(M, d, x, ...) M(d, x) VX_ENUM_FE_147(M, d, __VA_ARGS__)
#define VX_ENUM_FE_149(M, d, x, ...) M(d, x) VX_ENUM_FE_148(M, d, __VA_ARGS__)
#define VX_ENUM_FE_150(M, d, x, ...) M(d, x) VX_ENUM_FE_149(M, d, __VA_ARGS__)
#define VX_ENUM_FE_151(M, d, x, ...) M(d, x) VX_ENUM_FE_150(M, d, __VA_ARGS__)
#define VX_ENUM_FE_152(M, d, x, ...) M(d, x) VX_ENUM_FE_151(M, d, __VA_ARGS__)
#define VX_ENUM_FE_153(M, d, x, ...) M(d, x) VX_ENUM_FE_152(M, d, __VA_ARGS__)
#define VX_ENUM_FE_154(M, d, x, ...) M(d, x) VX_ENUM_FE_153(M, d, __VA_ARGS__)
#define VX_ENUM_FE_155(M, d, x, ...) M(d, x) VX_ENUM_FE_154(M, d, __VA_ARGS__)
#define VX_ENUM_FE_156(M, d, x, ...) M(d, x) VX_ENUM_FE_155(M, d, __VA_ARGS__)
#define VX_ENUM_FE_157(M, d, x, ...) M(d, x) VX_ENUM_FE_156(M, d, __VA_ARGS__)
#define VX_ENUM_FE_158(M, d, x, ...) M(d, x) VX_ENUM_FE_157(M, d, __VA_ARGS__)
#define VX_ENUM_FE_159(M, d, x, ...) M(d, x) VX_ENUM_FE_158(M, d, __VA_ARGS__)
#define VX_ENUM_FE_160(M, d, x, ...) M(d, x) VX_ENUM_FE_159(M, d, __VA_ARGS__)
#define VX_ENUM_FE_161(M, d, x, ...) M(d, x) VX_ENUM_FE_160(M, d, __VA_ARGS__)
#define VX_ENUM_FE_162(M, d, x, ...) M(d, x) VX_ENUM_FE_161(M, d, __VA_ARGS__)
#define VX_ENUM_FE_163(M, d, x, ...) M(d, x) VX_ENUM_FE_162(M, d, __VA_ARGS__)
#define VX_ENUM_FE_164(M, d, x, ...) M(d, x) VX_ENUM_FE_163(M, d, __VA_ARGS__)
#define VX_ENUM_FE_165(M, d, x, ...) M(d, x) VX_ENUM_FE_164(M, d, __VA_ARGS__)
#define VX_ENUM_FE_166(M, d, x, ...) M(d, x) VX_ENUM_FE_165(M, d, __VA_ARGS__)
#define VX_ENUM_FE_167(M, d, x, ...) M(d, x) VX_ENUM_FE_166(M, d, __VA_ARGS__)
#define VX_ENUM_FE_168(M, d, x, ...) M(d, x) VX_ENUM_FE_167(M, d, __VA_ARGS__)
#define VX_ENUM_FE_169(M, d, x, ...) M(d, x) VX_ENUM_FE_168(M, d, __VA_ARGS__)
#define VX_ENUM_FE_170(M, d, x, ...) M(d, x) VX_ENUM_FE_169(M, d, __VA_ARGS__)
#define VX_ENUM_FE_171(M, d, x, ...) M(d, x) VX_ENUM_FE_170(M, d, __VA_ARGS__)
#define VX_ENUM_FE_172(M, d, x, ...) M(d, x) VX_ENUM_FE_171(M, d, __VA_ARGS__)
#define VX_ENUM_FE_173(M, d, x, ...) M(d, x) VX_ENUM_FE_172(M, d, __VA_ARGS__)
#define VX_ENUM_FE_174(M, d, x, ...) M(d, x) VX_ENUM_FE_173(M, d, __VA_ARGS__)
#define VX_ENUM_FE_175(M, d, x, ...) M(d, x) VX_ENUM_FE_174(M, d, __VA_ARGS__)
#define VX_ENUM_FE_176(M, d, x, ...) M(d, x) VX_ENUM_FE_175(M, d, __VA_ARGS__)
#define VX_ENUM_FE_177(M, d, x, ...) M(d, x) VX_ENUM_FE_176(M, d, __VA_ARGS__)
#define VX_ENUM_FE_178(M, d, x, ...) M(d, x) VX_ENUM_FE_177(M, d, __VA_ARGS__)
#define VX_ENUM_FE_179(M, d, x, ...) M(d, x) VX_ENUM_FE_178(M, d, __VA_ARGS__)
#define VX_ENUM_FE_180(M, d, x, ...) M(d, x) VX_ENUM_FE_179(M, d, __VA_ARGS__)
#define VX_ENUM_FE_181(M, d, x, ...) M(d, x) VX_ENUM_FE_180(M, d, __VA_ARGS__)
#define VX_ENUM_FE_182(M, d, x, ...) M(d, x) VX_ENUM_FE_181(M, d, __VA_ARGS__)
#define VX_ENUM_FE_183(M, d, x, ...) M(d, x) VX_ENUM_FE_182(M, d, __VA_ARGS__)
#define VX_ENUM_FE_184(M, d, x, ...) M(d, x) VX_ENUM_FE_183(M, d, __VA_ARGS__)
#define VX_ENUM_FE_185(M, d, x, ...) M(d, x) VX_ENUM_FE_184(M, d, __VA_ARGS__)
#define VX_ENUM_FE_186(M, d, x, ...) M(d, x) VX_ENUM_FE_185(M, d, __VA_ARGS__)
#define VX_ENUM_FE_187(M, d, x, ...) M(d, x) VX_ENUM_FE_186(M, d, __VA_ARGS__)
#define VX_ENUM_FE_188(M, d, x, ...) M(d, x) VX_ENUM_FE_187(M, d, __VA_ARGS__)
#define VX_ENUM_FE_189(M, d, x, ...) M(d, x) VX_ENUM_FE_188(M, d, __VA_ARGS__)
#define VX_ENUM_FE_190(M, d, x, ...) M(d, x) VX_ENUM_FE_189(M, d, __VA_ARGS__)
#define VX_ENUM_FE_191(M, d, x, ...) M(d, x) VX_ENUM_FE_190(M, d, __VA_ARGS__)
#define VX_ENUM_FE_192(M, d, x, ...) M(d, x) VX_ENUM_FE_191(M, d, __VA_ARGS__)
#define VX_ENUM_FE_193(M, d, x, ...) M(d, x) VX_ENUM_FE_192(M, d, __VA_ARGS__)
#define VX_ENUM_FE_194(M, d, x, ...) M(d, x) VX_ENUM_FE_193(M, d, __VA_ARGS__)
#define VX_ENUM_FE_195(M, d, x, ...) M(d, x) VX_ENUM_FE_194(M, d, __VA_ARGS__)
#define VX_ENUM_FE_196(M, d, x, ...) M(d, x) VX_ENUM_FE_195(M, d, __VA_ARGS__)
#define VX_ENUM_FE_197(M, d, x, ...) M(d, x) VX_ENUM_FE_196(M, d, __VA_ARGS__)
#define VX_ENUM_FE_198(M, d, x, ...) M(d, x) VX_ENUM_FE_197(M, d, __VA_ARGS__)
#define VX_ENUM_FE_199(M, d, x, ...) M(d, x) VX_ENUM_FE_198(M, d, __VA_ARGS__)
#define VX_ENUM_FE_200(M, d, x, ...) M(d, x) VX_ENUM_FE_199(M, d, __VA_ARGS__)
#define VX_ENUM_FE_201(M, d, x, ...) M(d, x) VX_ENUM_FE_200(M, d, __VA_ARGS__)
#define VX_ENUM_FE_202(M, d, x, ...) M(d, x) VX_ENUM_FE_201(M, d, __VA_ARGS__)
#define VX_ENUM_FE_203(M, d, x, ...) M(d, x) VX_ENUM_FE_202(M, d, __VA_ARGS__)
#define VX_ENUM_FE_204(M, d, x, ...) M(d, x) VX_ENUM_FE_203(M, d, __VA_ARGS__)
#define VX_ENUM_FE_205(M, d, x, ...) M(d, x) VX_ENUM_FE_204(M, d, __VA_ARGS__)
#define VX_ENUM_FE_206(M, d, x, ...) M(d, x) VX_ENUM_FE_205(M, d, __VA_ARGS__)
#define VX_ENUM_FE_207(M, d, x, ...) M(d, x) VX_ENUM_FE_206(M, d, __VA_ARGS__)
#define VX_ENUM_FE_208(M, d, x, ...) M(d, x) VX_ENUM_FE_207(M, d, __VA_ARGS__)
#define VX_ENUM_FE_209(M, d, x, ...) M(d, x) VX_ENUM_FE_208(M, d, __VA_ARGS__)
#define VX_ENUM_FE_210(M, d, x, ...) M(d, x) VX_ENUM_FE_209(M, d, __VA_ARGS__)
#define VX_ENUM_FE_211(M, d, x, ...) M(d, x) VX_ENUM_FE_210(M, d, __VA_ARGS__)
#define VX_ENUM_FE_212(M, d, x, ...) M(d, x) VX_ENUM_FE_211(M, d, __VA_ARGS__)
#define VX_ENUM_FE_213(M, d, x, ...) M(d, x) VX_ENUM_FE_212(M, d, __VA_ARGS__)
#define VX_ENUM_FE_214(M, d, x, ...) M(d, x) VX_ENUM_FE_213(M, d, __VA_ARGS__)
#define VX_ENUM_FE_215(M, d, x, ...) M(d, x) VX_ENUM_FE_214(M, d, __VA_ARGS__)
#define VX_ENUM_FE_216(M, d, x, ...) M(d, x) VX_ENUM_FE_215(M, d, __VA_ARGS__)
#define VX_ENUM_FE_217(M, d, x, ...) M(d, x) VX_ENUM_FE_216(M, d, __VA_ARGS__)
#define VX_ENUM_FE_218(M, d, x, ...) M(d, x) VX_ENUM_FE_217(M, d, __VA_ARGS__)
#define VX_ENUM_FE_219(M, d, x, ...) M(d, x) VX_ENUM_FE_218(M, d, __VA_ARGS__)
#define VX_ENUM_FE_220(M, d, x, ...) M(d, x) VX_ENUM_FE_219(M, d, __VA_ARGS__)
#define VX_ENUM_FE_221(M, d, x, ...) M(d, x) VX_ENUM_FE_220(M, d, __VA_ARGS__)
#define VX_ENUM_FE_222(M, d, x, ...) M(d, x) VX_ENUM_FE_221(M, d, __VA_ARGS__)
#define VX_ENUM_FE_223(M, d, x, ...) M(d, x) VX_ENUM_FE_222(M, d, __VA_ARGS__)
#define VX_ENUM_FE_224(M, d, x, ...) M(d, x) VX_ENUM_FE_223(M, d, __VA_ARGS__)
#define VX_ENUM_FE_225(M, d, x, ...) M(d, x) VX_ENUM_FE_224(M, d, __VA_ARGS__)
#define VX_ENUM_FE_226(M, d, x, ...) M(d, x) VX_ENUM_FE_225(M, d, __VA_ARGS__)
#define VX_ENUM_FE_227(M, d, x, ...) M(d, x) VX_ENUM_FE_226(M, d, __VA_ARGS__)
#define VX_ENUM_FE_228(M, d, x, ...) M(d, x) VX_ENUM_FE_227(M, d, __VA_ARGS__)
#define VX_ENUM_FE_229(M, d, x, ...) M(d, x) VX_ENUM_FE_228(M, d, __VA_ARGS__)
#define VX_ENUM_FE_230(M, d, x, ...) M(d, x) VX_ENUM_FE_229(M, d, __VA_ARGS__)
#define VX_ENUM_FE_231(M, d, x, ...) M(d, x) VX_ENUM_FE_230(M, d, __VA_ARGS__)
#define VX_ENUM_FE_232(M, d, x, ...) M(d, x) VX_ENUM_FE_231(M, d, __VA_ARGS__)
#define VX_ENUM_FE_233(M, d, x, ...) M(d, x) VX_ENUM_FE_232(M, d, __VA_ARGS__)
#define VX_ENUM_FE_234(M, d, x, ...) M(d, x) VX_ENUM_FE_233(M, d, __VA_ARGS__)
#define VX_ENUM_FE_235(M, d, x, ...) M(d, x) VX_ENUM_FE_234(M, d, __VA_ARGS__)
#define VX_ENUM_FE_236(M, d, x, ...) M(d, x) VX_ENUM_FE_235(M, d, __VA_ARGS__)
#define VX_ENUM_FE_237(M, d, x, ...) M(d, x) VX_ENUM_FE_236(M, d, __VA_ARGS__)
#define VX_ENUM_FE_238(M, d, x, ...) M(d, x) VX_ENUM_FE_237(M, d, __VA_ARGS__)
#define VX_ENUM_FE_239(M, d, x, ...) M(d, x) VX_ENUM_FE_238(M, d, __VA_ARGS__)
#define VX_ENUM_FE_240(M, d, x, ...) M(d, x) VX_ENUM_FE_239(M, d, __VA_ARGS__)
#define VX_ENUM_FE_241(M, d, x, ...) M(d, x) VX_ENUM_FE_240(M, d, __VA_ARGS__)
#define VX_ENUM_FE_242(M, d, x, ...) M(d, x) VX_ENUM_FE_241(M, d, __VA_ARGS__)
#define VX_ENUM_FE_243(M, d, x, ...) M(d, x) VX_ENUM_FE_242(M, d, __VA_ARGS__)
#define VX_ENUM_FE_244(M, d, x, ...) M(d, x) VX_ENUM_FE_243(M, d, __VA_ARGS__)
#define VX_ENUM_FE_245(M, d, x, ...) M(d, x) VX_ENUM_FE_244(M, d, __VA_ARGS__)
#define VX_ENUM_FE_246(M, d, x, ...) M(d, x) VX_ENUM_FE_245(M, d, __VA_ARGS__)
#define VX_ENUM_FE_247(M, d, x, ...) M(d, x) VX_ENUM_FE_246(M, d, __VA_ARGS__)
#define VX_ENUM_FE_248(M, d, x, ...) M(d, x) VX_ENUM_FE_247(M, d, __VA_ARGS__)
#define VX_ENUM_FE_249(M, d, x, ...) M(d, x) VX_ENUM_FE_248(M, d, __VA_ARGS__)
#define VX_ENUM_FE_250(M, d, x, ...) M(d, x) VX_ENUM_FE_249(M, d, __VA_ARGS__)
#define VX_ENUM_FE_251(M, d, x, ...) M(d, x) VX_ENUM_FE_250(M, d, __VA_ARGS__)
#define VX_ENUM_FE_252(M, d, x, ...) M(d, x) VX_ENUM_FE_251(M, d, __VA_ARGS__)
#define VX_ENUM_FE_253(M, d, x, ...) M(d, x) VX_ENUM_FE_252(M, d, __VA_ARGS__)
#define VX_ENUM_FE_254(M, d, x, ...) M(d, x) VX_ENUM_FE_253(M, d, __VA_ARGS__)
#define VX_ENUM_FE_255(M, d, x, ...) M(d, x) VX_ENUM_FE_254(M, d, __VA_ARGS__)
// The top step sets the limit of 256 items. Raising it takes three changes together: more steps
// here, a longer countdown in VX_ENUM_COUNT and as many more placeholders in VX_ENUM_COUNT_I. If
// they disagree, the count picks a wrong step.
#define VX_ENUM_FE_256(M, d, x, ...) M(d, x) VX_ENUM_FE_255(M, d, __VA_ARGS__)
// Counts its arguments by pushing a countdown to the right. VX_ENUM_COUNT_I returns its 257th
// argument; with three items in front, that is the 254th number of the countdown, 3. A (name,
// value) pair counts as one, as commas inside parentheses do not separate arguments. An empty list
// still counts as 1, one empty argument, so the enumeration macros need at least one item. The ~
// at the end leaves something for the final ... when there is only one item.
#define VX_ENUM_COUNT(...) VX_ENUM_COUNT_I(__VA_ARGS__, 256, 255, 254, 253, 252, 251, 250, 249, 248, 247, 246, 245, 244, 243, 242, 241, 240, 239, 238, 237, 236, 235, 234, 233, 232, 231, 230, 229, 228, 227, 226, 225, 224, 223, 222, 221, 220, 219, 218, 217, 216, 215, 214, 213, 212, 211, 210, 209, 208, 207, 206, 205, 204, 203, 202, 201, 200, 199, 198, 197, 196, 195, 194, 193, 192, 191, 190, 189, 188, 187, 186, 185, 184, 183, 182, 181, 180, 179, 178, 177, 176, 175, 174, 173, 172, 171, 170, 169, 168, 167, 166, 165, 164, 163, 162, 161, 160, 159, 158, 157, 156, 155, 154, 153, 152, 151, 150, 149, 148, 147, 146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128, 127, 126, 125, 124, 123, 122, 121, 120, 119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, ~)
// The 256 named parameters only take up places; n is the value that lands just after them. With
// 257 items n would be the last item itself rather than a number, and no VX_ENUM_FE_ step would
// match.
#define VX_ENUM_COUNT_I(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, _83, _84, _85, _86, _87, _88, _89, _90, _91, _92, _93, _94, _95, _96, _97, _98, _99, _100, _101, _102, _103, _104, _105, _106, _107, _108, _109, _110, _111, _112, _113, _114, _115, _116, _117, _118, _119, _120, _121, _122, _123, _124, _125, _126, _127, _128, _129, _130, _131, _132, _133, _134, _135, _136, _137, _138, _139, _140, _141, _142, _143, _144, _145, _146, _147, _148, _149, _150, _151, _152, _153, _154, _155, _156, _157, _158, _159, _160, _161, _162, _163, _164, _165, _166, _167, _168, _169, _170, _171, _172, _173, _174, _175, _176, _177, _178, _179, _180, _181, _182, _183, _184, _185, _186, _187, _188, _189, _190, _191, _192, _193, _194, _195, _196, _197, _198, _199, _200, _201, _202, _203, _204, _205, _206, _207, _208, _209, _210, _211, _212, _213, _214, _215, _216, _217, _218, _219, _220, _221, _222, _223, _224, _225, _226, _227, _228, _229, _230, _231, _232, _233, _234, _235, _236, _237, _238, _239, _240, _241, _242, _243, _244, _245, _246, _247, _248, _249, _250, _251, _252, _253, _254, _255, _256, n, ...) n
// Pastes two tokens after expanding them. The extra step matters because ## stops its operands
// from being expanded: pasting directly would give VX_ENUM_FE_VX_ENUM_COUNT rather than
// VX_ENUM_FE_3.
#define VX_ENUM_CAT(a, b) VX_ENUM_CAT_I(a, b)
#define VX_ENUM_CAT_I(a, b) a##b
// Counts the items, picks the matching step and calls it. For A and B it becomes VX_ENUM_FE_2(M,
// d, A, B), then M(d, A) M(d, B). M receives d first and the item second, and must bring its own
// separator, since none is placed between the results.
#define VX_ENUM_FOR_EACH(M, d, ...) VX_ENUM_CAT(VX_ENUM_FE_, VX_ENUM_COUNT(__VA_ARGS__))(M, d, __VA_ARGS__)
#define VX_ENUM_SECOND(a, b, ...) b
// Puts a 0 behind whatever it receives. A single argument leaves that 0 in second place; when the
// argument expanded to ~, 1, the 1 gets there first. The closing ~ keeps the ... of VX_ENUM_SECOND
// filled in the single-argument case.
#define VX_ENUM_CHECK(...) VX_ENUM_SECOND(__VA_ARGS__, 0, ~)
// Expands only when the item after it starts with a parenthesis: the item then serves as its
// argument list and the whole turns into ~, 1, where the comma makes the second argument that
// VX_ENUM_SECOND picks.
#define VX_ENUM_PROBE(...) ~, 1
// Gives 1 for a pair and 0 for a bare name, as a digit that can be pasted. For (Head, 1),
// VX_ENUM_PROBE (Head, 1) becomes ~, 1 and the second argument is 1. For Left, VX_ENUM_PROBE Left
// is no macro call, stays a single argument, and the added 0 is second. The test only looks for a
// leading parenthesis, not at what is inside it.
#define VX_ENUM_IS_PAIR(x) VX_ENUM_CHECK(VX_ENUM_PROBE x)
// Takes exactly two arguments, so a value with a comma outside parentheses, such as a template
// argument list, needs its own pair of parentheses.
#define VX_ENUM_PAIR_NAME(name, value) name
// The value is a constant expression that fits the underlying type. It can use items declared
// before it, as in (Both, Head | Body), because inside the enumeration's braces they still have
// the underlying integer type.
#define VX_ENUM_PAIR_DECL(name, value) name = value
#define VX_ENUM_NAME_0(x) x
#define VX_ENUM_NAME_1(x) VX_ENUM_PAIR_NAME x
// Reduces either form of item to its bare name. The digit from VX_ENUM_IS_PAIR selects
// VX_ENUM_NAME_0 or VX_ENUM_NAME_1, which takes the place of an if: Left stays Left, and (Head, 1)
// becomes Head because its own parentheses turn into the call of VX_ENUM_PAIR_NAME.
#define VX_ENUM_ITEM_NAME(x) VX_ENUM_CAT(VX_ENUM_NAME_, VX_ENUM_IS_PAIR(x))(x)
#define VX_ENUM_DECL_0(x) x
// (Head, 1) becomes Head = 1. A bare name goes through VX_ENUM_DECL_0 without a value, so the
// language gives it the previous value plus one.
#define VX_ENUM_DECL_1(x) VX_ENUM_PAIR_DECL x
// Expands its argument before # turns it into text. Applied directly, # would quote the
// VX_ENUM_ITEM_NAME call itself instead of the name it yields.
#define VX_ENUM_STR(x) VX_ENUM_STR_I(x)
#define VX_ENUM_STR_I(x) #x
// The comma belongs to the macro because VX_ENUM_FOR_EACH adds none. The one after the last item
// is allowed in an enumerator list, and in the array initialisers below as well.
#define VX_ENUM_EMIT_DECL(d, x) VX_ENUM_CAT(VX_ENUM_DECL_, VX_ENUM_IS_PAIR(x))(x),
#define VX_ENUM_EMIT_NAME(d, x) VX_ENUM_STR(VX_ENUM_ITEM_NAME(x)),
// Needs the qualified E:: because the list is expanded inside a function, where the names of a
// scoped enumeration are not visible on their own.
#define VX_ENUM_EMIT_VALUE(E, x) E::VX_ENUM_ITEM_NAME(x),
#define VX_ENUM_EMIT_BITS(E, x) ::vx::EnumBits(E::VX_ENUM_ITEM_NAME(x)),

// Generates the functions found through the enumeration. The three arrays expand the same item
// list in the same order, which is what makes index i mean the same item in each; they are static
// because EnumInfo keeps only pointers to them. info is a static local: it is built on the first
// call, once even with several threads, and shared by the source files that include the header.
// spec is inline or friend, depending on where the macro is used. VxEnumIsFlags repeats the flag
// as a constexpr function so that it can be read at compile time.
#define VX_ENUM_HELPERS(spec, Name, isFlags, ...)                                                              \
    spec const ::vx::EnumInfo& VxEnumInfo(Name*) {                                                             \
        static constexpr Name values[] = {VX_ENUM_FOR_EACH(VX_ENUM_EMIT_VALUE, Name, __VA_ARGS__)};            \
        static constexpr std::uint64_t bits[] = {VX_ENUM_FOR_EACH(VX_ENUM_EMIT_BITS, Name, __VA_ARGS__)};      \
        static constexpr std::string_view names[] = {VX_ENUM_FOR_EACH(VX_ENUM_EMIT_NAME, ~, __VA_ARGS__)};     \
        static const ::vx::EnumInfo info(#Name, names, bits, values, sizeof(values) / sizeof(values[0]),       \
                                         isFlags, std::is_signed_v<std::underlying_type_t<Name>>,              \
                                         static_cast<int>(sizeof(Name)));                                      \
        return info;                                                                                           \
    }                                                                                                          \
    spec constexpr bool VxEnumIsFlags(Name*) { return isFlags; }                                               \
    spec std::string ToString(Name value) { return VxEnumInfo(static_cast<Name*>(nullptr)).Format(::vx::EnumBits(value)); } \
    spec bool TryParse(std::string_view text, Name& result, bool ignoreCase = false) noexcept {                \
        return ::vx::TryParseEnum(text, result, ignoreCase);                                                   \
    }

// The operators work on the underlying integers and cast back to Name. Types narrower than int are
// promoted first, and the cast cuts the result down again: ~ on a uint8_t value of 1 gives -2 as
// int and 254 as Name. The result may hold bits that no item declares, in which case Format prints
// a number. The assigning forms are built on the plain ones and return the left operand, so they
// can be chained.
#define VX_ENUM_FLAG_OPERATORS(spec, Name)                                                                     \
    spec constexpr Name operator|(Name a, Name b) noexcept {                                                   \
        return static_cast<Name>(::vx::ToUnderlying(a) | ::vx::ToUnderlying(b));                               \
    }                                                                                                          \
    spec constexpr Name operator&(Name a, Name b) noexcept {                                                   \
        return static_cast<Name>(::vx::ToUnderlying(a) & ::vx::ToUnderlying(b));                               \
    }                                                                                                          \
    spec constexpr Name operator^(Name a, Name b) noexcept {                                                   \
        return static_cast<Name>(::vx::ToUnderlying(a) ^ ::vx::ToUnderlying(b));                               \
    }                                                                                                          \
    spec constexpr Name operator~(Name a) noexcept { return static_cast<Name>(~::vx::ToUnderlying(a)); }      \
    spec constexpr Name& operator|=(Name& a, Name b) noexcept { return a = a | b; }                           \
    spec constexpr Name& operator&=(Name& a, Name b) noexcept { return a = a & b; }                           \
    spec constexpr Name& operator^=(Name& a, Name b) noexcept { return a = a ^ b; }

// Leaves off the closing semicolon, which the callers add. Type is fixed as the underlying type,
// so a value that does not fit it fails to compile, and the size and signedness that EnumInfo
// receives follow from it.
#define VX_ENUM_DECLARE(Name, Type, ...)                                                                       \
    enum class Name : Type { VX_ENUM_FOR_EACH(VX_ENUM_EMIT_DECL, ~, __VA_ARGS__) }

// The enumeration must come first, as the helpers name its items. They are inline so that a header
// holding the enumeration can be included in many source files. No semicolon is needed after the
// macro, since it ends with a function body. No bit operators are generated here.
#define VX_ENUM(Name, Type, ...)                                                                               \
    VX_ENUM_DECLARE(Name, Type, __VA_ARGS__);                                                                  \
    VX_ENUM_HELPERS(inline, Name, false, __VA_ARGS__)

// Passing true lets Format split combinations into names and makes EnumTraits<E>::isFlags true.
// The operators need only the type, not the item list.
#define VX_FLAGS_ENUM(Name, Type, ...)                                                                         \
    VX_ENUM_DECLARE(Name, Type, __VA_ARGS__);                                                                  \
    VX_ENUM_HELPERS(inline, Name, true, __VA_ARGS__)                                                           \
    VX_ENUM_FLAG_OPERATORS(inline, Name)

// friend replaces inline because a function defined in a class would otherwise become a member,
// which argument-dependent lookup does not find. As friends they stay free functions, implicitly
// inline, and are visible only through an argument of the enumeration's type or a pointer to it.
#define VX_ENUM_IN_CLASS(Name, Type, ...)                                                                      \
    VX_ENUM_DECLARE(Name, Type, __VA_ARGS__);                                                                  \
    VX_ENUM_HELPERS(friend, Name, false, __VA_ARGS__)

// The bodies of these friends are compiled only when the enclosing class is complete, so a
// constant such as static constexpr Hits Both = Hits::Head | Hits::Body cannot be a member of that
// same class. A combined item in the list itself works, since it uses the underlying integers.
#define VX_FLAGS_ENUM_IN_CLASS(Name, Type, ...)                                                                \
    VX_ENUM_DECLARE(Name, Type, __VA_ARGS__);                                                                  \
    VX_ENUM_HELPERS(friend, Name, true, __VA_ARGS__)                                                           \
    VX_ENUM_FLAG_OPERATORS(friend, Name)
