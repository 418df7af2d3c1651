#pragma once
// The match log while remote configuration keeps match logs off: it keeps nothing and sends nothing.

#include "runtime/logging/IMatchLogger.h"

namespace Vexlings::Game::Utils {

class DummyMatchLogger final : public IMatchLogger {
public:
    void DisposeLogger() override {}
    // Logs, without raising it, the invalid-operation error that says why there is nothing to upload.
    void UploadThisMatch(bool forceUpload = false) override;
    void FlushMatchLogsToServer() override {}
    void LogMatchInfo(std::string_view) override {}
    // Kept nowhere, so not even formatted.
    void LogMatchFormatted(std::string_view, const vx::FormatArg*, std::size_t, bool) override {}
};

} // namespace Vexlings::Game::Utils
