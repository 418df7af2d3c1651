#pragma once
// Background conversion of a model value into compact JSON text (no indentation, no line breaks)
// with the shared configuration.

#include "utils/io/AsyncOperationWrapper.h"

#include "models/json/Json.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Assets::Vexlings::Scripts::Utils {

// A model value to write, kept alive by the operation, with the writer of its type.
struct SerializableEntity {
    std::shared_ptr<const void> Value;
    std::string (*Write)(const void* value) = nullptr;

    explicit operator bool() const noexcept { return Value != nullptr; }
};

class JsonSerializer final : public AsyncOperationWrapper<SerializableEntity, std::string> {
public:
    // A missing entity is ArgumentNullException "input".
    template <class T>
    explicit JsonSerializer(std::shared_ptr<T> entity, bool logExceptions = true)
        : AsyncOperationWrapper(SerializableEntity{std::move(entity), &WriteAs<std::remove_const_t<T>>}, logExceptions) {}

protected:
    std::string LongRunningSyncProcessing(const SerializableEntity& entity) override;

private:
    template <class T>
    static std::string WriteAs(const void* value) {
        return ::Vexlings::Models::Extensions::ToJson(*static_cast<const T*>(value));
    }
};

} // namespace Assets::Vexlings::Scripts::Utils
