#pragma once
// Small utilities of the model beside ExtensionMethods: Base64 of UTF-8 text, the start of a week
// and list conversions.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/time/DateTime.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models::Extensions::UtilityExtensions {

// Base64 of the text's UTF-8 bytes; none for empty text.
std::optional<std::string> Base64Encode(std::string_view plainText);
// The UTF-8 text of the decoded bytes; none for empty input; FormatException for invalid Base64.
std::optional<std::string> Base64Decode(std::string_view base64EncodedData);

// Midnight of the most recent day, on or before `date`, that falls on `startOfWeek`.
vx::DateTime StartOfWeek(vx::DateTime date, vx::DayOfWeek startOfWeek);

// The same records, in order, as entities.
template <class T>
std::vector<std::shared_ptr<VexlingsEntity>> ToBaseList(const std::vector<std::shared_ptr<T>>& list) {
    return std::vector<std::shared_ptr<VexlingsEntity>>(list.begin(), list.end());
}

// Appends the shorter list's items to the longer list (on equal counts, `first`'s items to `second`)
// and returns the longer list itself; an empty list gives the other one unchanged.
template <class T>
std::vector<T>& MergeLists(std::vector<T>& first, std::vector<T>& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    std::vector<T>& longer = first.size() > second.size() ? first : second;
    const std::vector<T>& shorter = &longer == &first ? second : first;
    longer.insert(longer.end(), shorter.begin(), shorter.end());
    return longer;
}

} // namespace Vexlings::Models::Extensions::UtilityExtensions
