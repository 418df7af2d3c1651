#pragma once
// A static-data record merged by the server's row version. Every versioned record stores the two
// values the same way, so they live here once, with their part of the JSON form.

#include <cstdint>

#include "models/EntityAvailability.h"

namespace Vexlings::Models {

class TypeDescriptor;

class IVersioned {
public:
    virtual ~IVersioned() = default;
    virtual std::int64_t RowVersion() const { return _rowVersion; }
    virtual void SetRowVersion(std::int64_t rowVersion) { _rowVersion = rowVersion; }
    virtual EntityAvailability Availability() const { return _availability; }
    virtual void SetAvailability(EntityAvailability availability) { _availability = availability; }

    // "RowVersion" and "Availability"; each record takes them in with Base<IVersioned>() where
    // they stand among its members.
    static const TypeDescriptor& Describe();

protected:
    IVersioned() = default;
    IVersioned(const IVersioned&) = default;
    IVersioned& operator=(const IVersioned&) = default;
    IVersioned(IVersioned&&) = default;
    IVersioned& operator=(IVersioned&&) = default;

private:
    std::int64_t _rowVersion = 0;
    EntityAvailability _availability = EntityAvailability::Available;
};

} // namespace Vexlings::Models
