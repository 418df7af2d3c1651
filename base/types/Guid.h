#pragma once
// A 128-bit globally unique identifier with the managed Guid's text forms and byte order.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

class Guid {
public:
    static const Guid Empty;

    constexpr Guid() noexcept = default;
    // From the 16 bytes in the managed order (the first three groups little-endian), as
    // ToByteArray gives them.
    explicit Guid(const std::array<std::uint8_t, 16>& managedBytes) noexcept;
    // A random version 4 GUID. Not for simulation code: the generator is seeded from the system.
    static Guid NewGuid();

    // Accepts the "D" (8-4-4-4-12), "N" (32 digits), "B" ({D}) and "P" ((D)) forms, surrounding
    // white space and either letter case. FormatException otherwise.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result) noexcept;

    // "D" (default), "N", "B" or "P", lower-case hex digits. FormatException for other formats.
    std::string ToString(std::string_view format = {}) const;
    std::array<std::uint8_t, 16> ToByteArray() const noexcept;

    constexpr bool operator==(const Guid&) const noexcept = default;
    // Orders by the text form (the managed order compares the same fields the same way).
    constexpr auto operator<=>(const Guid&) const noexcept = default;
    std::size_t Hash() const noexcept;

private:
    // In the order of the text form (big-endian groups).
    std::array<std::uint8_t, 16> _bytes{};
};

inline constexpr Guid Guid::Empty{};

} // namespace vx

template <>
struct std::hash<vx::Guid> {
    std::size_t operator()(const vx::Guid& g) const noexcept { return g.Hash(); }
};
