#pragma once
// The server's static-data reply cannot be used as it is (none, or no records): logged, and the
// load goes on with what the device holds.

#include "base/errors/Exception.h"

namespace Vexlings::Game::Data {

class StaticDataRetrievalException : public vx::Exception {
public:
    using vx::Exception::Exception;
    std::string TypeName() const override { return "Vexlings.Game.Data.StaticDataRetrievalException"; }
};

} // namespace Vexlings::Game::Data
