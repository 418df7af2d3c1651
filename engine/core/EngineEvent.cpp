/*
 * Passes event handlers' exceptions to Debug, sparing EngineEvent.h that include.
 */
#include "engine/core/EngineEvent.h"

#include "engine/core/Debug.h"

namespace Engine::detail {

void LogHandlerException(std::exception_ptr exception) { Debug::LogException(std::move(exception)); }

} // namespace Engine::detail
