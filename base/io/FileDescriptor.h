#pragma once
// An open file descriptor with one owner: moved, never copied, and closed when it goes, so that an
// early return or an exception cannot leave a file open.

#include <cstddef>
#include <string_view>
#include <utility>

namespace vx {

class FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    // Takes `fd` over; a negative one is no file.
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) Reset(std::exchange(other._fd, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const noexcept { return _fd; }
    bool IsOpen() const noexcept { return _fd >= 0; }
    // Closes the file held, if any, and holds `fd` instead.
    void Reset(int fd = -1) noexcept;

    // Writes `bytes`, going on after short writes and interruptions, and returns how many were
    // written: all of them unless a write failed (errno then tells why).
    std::size_t WriteAll(std::string_view bytes) const noexcept;

private:
    int _fd = -1;
};

} // namespace vx
