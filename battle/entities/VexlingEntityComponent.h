#pragma once
// Base of the components that stand for one static-data record: the record's id is part of the
// object's name (objects are made from assets named after the record, "BB_12" for block 12), and the
// component finds its record from that name the first time it is asked.

#include "battle/entities/IVexlingEntityComponent.h"
#include "data/Cache.h"
#include "models/IIdBased.h"

#include "base/errors/Exception.h"
#include "base/types/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace Vexlings::Game::Battlefield::Core {

namespace vexling_entity_detail {
// The number of the first "[A-Z]+_([0-9]+)" match of the name, case ignored; none when nothing
// matches or the digits do not fit a 32-bit integer.
std::optional<std::int32_t> ParseIdFromName(const std::string& objectName);
void LogUnidentified(const std::string& typeName, const std::string& objectName);
void LogMissing(const std::string& typeName, const std::string& componentName, const std::string& objectName);
} // namespace vexling_entity_detail

template <class T>
class VexlingEntityComponent : public Engine::Component, public IVexlingEntityComponent<T>, public Models::IIdBased {
public:
    // The record, resolved from the object's name at the first read. A name that gives no record
    // logs its warnings once: the answer is remembered until Info is set again or the object is
    // renamed, so a component asked at every step does not flood the log.
    std::shared_ptr<T> Info() override {
        if (_info) return _info;
        const Engine::SceneObject* object = gameObjectPtr();
        const std::string name = object != nullptr ? object->name() : std::string();
        if (_failedLookupName && *_failedLookupName == name) return nullptr;
        // The type's name only goes into the warnings: worked out when there is one to write.
        if (const auto id = vexling_entity_detail::ParseIdFromName(name)) {
            if (Models::Caching::Cache::IsInitialized())
                _info = Models::Caching::Cache::Manager().template Get<T>(*id, false);
        } else {
            vexling_entity_detail::LogUnidentified(vx::ShortTypeName(typeid(T)), name);
        }
        if (!_info) {
            vexling_entity_detail::LogMissing(vx::ShortTypeName(typeid(T)), vx::ShortTypeName(typeid(*this)), name);
            _failedLookupName = name;
        }
        return _info;
    }
    void SetInfo(std::shared_ptr<T> value) override {
        _info = std::move(value);
        _failedLookupName.reset();
    }
    // The record's id; NullReferenceException when no record resolves.
    // A copy keeps the record its original found.
    template <class V>
    static void Fields(V& v) {
        v.Kept("Info", &VexlingEntityComponent::_info);
        v.Kept("FailedLookupName", &VexlingEntityComponent::_failedLookupName);
    }

    std::int32_t Id() const override {
        auto info = const_cast<VexlingEntityComponent*>(this)->Info();
        if (!info) throw vx::NullReferenceException(vx::ShortTypeName(typeid(T)) + " record not found");
        return info->Id();
    }

private:
    std::shared_ptr<T> _info;
    std::optional<std::string> _failedLookupName;
};

} // namespace Vexlings::Game::Battlefield::Core
