#pragma once
// Base of the model records exchanged with the server and kept in the cache: an id unique within
// its type and an optional name.

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

class VexlingsEntity {
public:
    virtual ~VexlingsEntity() = default;

    // "{0} - {1}" with the Id and the Name.
    virtual std::string ToString() const;
    virtual std::int32_t Id() const { return _id; }
    virtual void SetId(std::int32_t id) { _id = id; }
    virtual const std::optional<std::string>& Name() const { return _name; }
    void SetName(std::optional<std::string> name) { _name = std::move(name); }

    static const TypeDescriptor& Describe();

protected:
    VexlingsEntity() = default;
    VexlingsEntity(const VexlingsEntity&) = default;
    VexlingsEntity& operator=(const VexlingsEntity&) = default;
    VexlingsEntity(VexlingsEntity&&) = default;
    VexlingsEntity& operator=(VexlingsEntity&&) = default;

private:
    std::int32_t _id = 0;
    std::optional<std::string> _name;
};

} // namespace Vexlings::Models
