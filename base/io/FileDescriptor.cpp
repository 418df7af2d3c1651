/*
 * Closes or replaces the held descriptor, and writes a buffer in as many calls as the system
 * needs.
 */
#include "base/io/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace vx {

void FileDescriptor::Reset(int fd) noexcept {
    // Passing the descriptor already held must not close it, since it stays in use.
    if (_fd >= 0 && _fd != fd) ::close(_fd);
    _fd = fd;
}

std::size_t FileDescriptor::WriteAll(std::string_view bytes) const noexcept {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(_fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // Zero also ends the loop, which could otherwise repeat forever.
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    return done;
}

} // namespace vx
