#pragma once
// A request to join the test programme ("BetaRequest/create"): how to reach the person, the
// platforms and language asked for. The client carries the record; no screen sends it.

#include <string>

#include "base/math/Decimal.h"
#include "models/VexlingsEntity.h"
#include "models/settings/ClientType.h"
#include "models/shared/Language.h"

namespace Vexlings::Models {

class BetaRequest : public VexlingsEntity {
public:
    std::string Email;
    std::string Notes;
    vx::Decimal Pledge;
    bool Accepted = false;
    ::Vexlings::ClientType Platforms = ::Vexlings::ClientType::Undefined;
    Models::Language Language = Models::Language::NotSpecified;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
