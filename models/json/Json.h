#pragma once
// Text of a model value in the JSON form, and a model value read from it, with the shared
// configuration. T is any model value type: a record, std::shared_ptr of one, a list, a map, a scalar.
// A failed read throws JsonReadException.

#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>

#include "base/errors/Exception.h"
#include "models/json/JsonReadException.h"
#include "models/json/JsonSettings.h"
#include "models/json/ValueType.h"

namespace Vexlings::Models::Extensions {

// The untyped entry points behind ToJson and ParseJson.
std::string WriteJson(const void* value, const ValueType& type, const JsonSettings& settings);
void ReadJson(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings);

// Compact text: no indentation, no line breaks.
template <class T>
std::string ToJson(const T& objectToSerialize, const JsonSettings& settings = JsonSettings::Shared()) {
    if constexpr (std::is_polymorphic_v<T>) {
        // The form has no type marks, so writing a derived record through its base would lose members.
        if (typeid(objectToSerialize) != typeid(T))
            throw vx::ArgumentException("Write the record through its own type, not a base", "objectToSerialize");
    }
    return WriteJson(&objectToSerialize, ValueTypeOf<T>(), settings);
}

template <class T>
T ParseJson(std::string_view json, const JsonSettings& settings = JsonSettings::Shared()) {
    T result{};
    ReadJson(json, &result, ValueTypeOf<T>(), settings);
    return result;
}

// The JSON entry points as members of the model helper family, as callers spell them.
namespace ExtensionMethods {
using Extensions::ParseJson;
using Extensions::ToJson;
inline const Extensions::JsonSettings& JsonSettings() { return Extensions::JsonSettings::Shared(); }
} // namespace ExtensionMethods

} // namespace Vexlings::Models::Extensions
