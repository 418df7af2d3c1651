#pragma once
// Background conversion of JSON text into a model value of type T with the shared configuration;
// text that is not a valid form of T fails the operation with a JSON read error.

#include "utils/io/AsyncOperationWrapper.h"

#include "models/json/Json.h"

#include <string>

namespace Assets::Vexlings::Scripts::Utils {

template <class T>
class JsonDeserializer final : public AsyncOperationWrapper<std::string, T> {
public:
    explicit JsonDeserializer(std::string json, bool logExceptions = true)
        : AsyncOperationWrapper<std::string, T>(std::move(json), logExceptions) {}

protected:
    T LongRunningSyncProcessing(const std::string& json) override {
        return ::Vexlings::Models::Extensions::ParseJson<T>(json);
    }
};

} // namespace Assets::Vexlings::Scripts::Utils
