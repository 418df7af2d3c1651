/*
 * Appends each line to a bounded list under a mutex and, if asked, prints it in the same locked
 * step, so both keep one order.
 */
#include "tools/devserver/control/ServerLog.h"

#include <cstdio>

namespace Vexlings::DevServer {

namespace {
// A long-running server keeps only the latest lines.
constexpr std::size_t kKeptLines = 20000;
} // namespace

void ServerLog::Write(const std::string& line) {
    std::lock_guard lock(_mutex);
    // Half is dropped at once, so the costly shift of a vector's front is rare: at 20000 lines the
    // oldest 10000 go.
    if (_lines.size() >= kKeptLines) _lines.erase(_lines.begin(), _lines.begin() + kKeptLines / 2);
    _lines.push_back(line);
    if (_toStandardError) std::fprintf(stderr, "devserver: %s\n", line.c_str());
}

std::vector<std::string> ServerLog::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

} // namespace Vexlings::DevServer
