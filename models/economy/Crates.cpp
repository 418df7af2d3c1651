/*
 * Keeps one count per crate kind in a list indexed by the numeric value of CrateType. The list
 * starts with five zeros and is also a JSON field, so its length may differ after reading, and
 * each access is checked against the real length.
 */
#include "models/economy/Crates.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

std::int32_t& Crates::operator[](CrateType type) {
    const auto index = static_cast<std::size_t>(type);
    // With only three counts present, Silver (index 3) throws, and so does ToString, which reads
    // all five kinds.
    if (index >= _availability.size()) throw vx::IndexOutOfRangeException();
    return _availability[index];
}

std::int32_t Crates::operator[](CrateType type) const {
    // The cast picks the overload above, sharing its range check; nothing is modified, as the
    // count is returned by value.
    return const_cast<Crates&>(*this)[type];
}

std::string Crates::ToString() const {
    const Crates& c = *this;
    return vx::Format("Wood: {0} | Iron: {1} | Bronze: {2} | Silver: {3} | Gold: {4}", c[CrateType::Wood],
                      c[CrateType::Iron], c[CrateType::Bronze], c[CrateType::Silver], c[CrateType::Gold]);
}

const TypeDescriptor& Crates::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Crates>("Crates").Field("_availability", &Crates::_availability).Build();
    return descriptor;
}

} // namespace Vexlings::Models
