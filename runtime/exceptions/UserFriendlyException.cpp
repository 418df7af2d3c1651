/*
 * Supplies the fallback text for players and the support contact it quotes.
 */
#include "runtime/exceptions/UserFriendlyException.h"

#include "engine/platform/BuildSettings.h"

namespace Vexlings::Exceptions {

namespace {
constexpr const char* kSupportEmailSetting = "SupportEmail";
constexpr const char* kDefaultSupportEmail = "support@vexlings.example";
} // namespace

std::string UserFriendlyException::SupportContactAddress() {
    return Engine::BuildSettings::Get(kSupportEmailSetting, kDefaultSupportEmail);
}

// Assembled on each call because the contact comes from a build setting; the small-print markup is
// part of the returned string.
std::string UserFriendlyException::GENERIC_ERROR_MESSAGE() {
    return "An error has occurred. Please try again in a few moments. <small>If the problem persists, please use "
           "the Bug Report button or write us at " +
           SupportContactAddress() + "</small>";
}

} // namespace Vexlings::Exceptions
