#pragma once
// The parameters of an analytics event are missing or malformed.

#include "base/errors/Exception.h"

#include <optional>
#include <string>

namespace Vexlings::Game::Utils {

class AnalyticsDataException : public vx::Exception {
public:
    // No message means "Error while preparing analytics data".
    explicit AnalyticsDataException(std::optional<std::string> message = std::nullopt)
        : vx::Exception(message ? std::move(*message) : std::string("Error while preparing analytics data")) {}
    std::string TypeName() const override { return "Vexlings.Game.Utils.AnalyticsDataException"; }
};

} // namespace Vexlings::Game::Utils
