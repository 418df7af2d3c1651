#pragma once
// What the battle controller and the program's log lines reach of the current match log: the real
// logger of a match, or the do-nothing one while remote configuration keeps match logs off.

#include <cstddef>
#include <string_view>

namespace vx {
class FormatArg;
} // namespace vx

namespace Vexlings::Game::Utils {

class IMatchLogger {
public:
    virtual ~IMatchLogger() = default;

    // Ends the logger; lines never allowed to leave the device are dropped.
    virtual void DisposeLogger() = 0;
    // Allows this match's lines to reach the server (once a divergence has been seen) and sends them.
    virtual void UploadThisMatch(bool forceUpload = false) = 0;
    // Sends the pending lines when the upload is allowed.
    virtual void FlushMatchLogsToServer() = 0;
    // Appends one line. Any thread.
    virtual void LogMatchInfo(std::string_view infoToLog) = 0;
    // Appends the line vx::Format makes of `format` over the `count` arguments or, when `joined`,
    // of the arguments one after the other in their default forms (the format unused). Each logger
    // writes it its own way: the real one straight into its pending text. Any thread.
    virtual void LogMatchFormatted(std::string_view format, const vx::FormatArg* args, std::size_t count,
                                   bool joined) = 0;
};

} // namespace Vexlings::Game::Utils
