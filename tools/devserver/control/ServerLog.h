#pragma once
// The server's own log: one line per request, delivery and notable event, kept in memory for the
// tests and written to standard error when a developer runs the server by hand. No line ever holds
// a token, a signature or a password.

#include <mutex>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

class ServerLog {
public:
    explicit ServerLog(bool toStandardError = false) : _toStandardError(toStandardError) {}

    void Write(const std::string& line);
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    bool _toStandardError;
};

} // namespace Vexlings::DevServer
