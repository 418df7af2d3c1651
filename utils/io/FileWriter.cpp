/*
 * Replaces files through a temporary sibling while holding the target's named lock. The caller's
 * callback fills the temporary file, which is then flushed and stamped with a time if asked, and
 * finally renamed over the target. Anything thrown from the callback onwards removes the temporary
 * file before the error passes on.
 */
#include "utils/io/FileWriter.h"

#include "utils/io/LockProvider.h"

#include "base/codec/Deflate.h"
#include "base/io/TextFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace Assets::Vexlings::Scripts::Utils::file_writer_detail {

namespace {

namespace fs = std::filesystem;

std::string TemporaryPathFor(const fs::path& target) {
    static std::atomic<std::uint64_t> counter{0};
    // The process id and the atomic counter keep concurrent writers on different names: the third
    // call in process 412, for a.json, gives a.json.412-3.tmp. Staying in the target's folder lets
    // the rename work within one file system.
    return target.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

// The temporary file reaches the disk before it replaces the target, so the rename never exposes
// a file whose data is still in flight.
void FlushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw vx::IOException("Could not open file '" + path + "' to flush it: " + std::strerror(errno));
    const int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0) throw vx::IOException("Could not flush file '" + path + "': " + std::strerror(error));
}

fs::file_time_type ToFileTime(const vx::DateTime& utc) {
    // 100 ns ticks since the Unix epoch, as nanoseconds; dates beyond what the file clock holds are refused.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    const std::int64_t ticks = utc.Ticks() - vx::DateTime::UnixEpochTicks;
    // Checked before the multiplication by 100, which could otherwise overflow 64 bits. One second
    // past the epoch is 10,000,000 ticks and becomes 1,000,000,000 ns.
    if (ticks > kLimit || ticks < -kLimit)
        throw vx::ArgumentOutOfRangeException("lastModifiedTime", "The date cannot be stored as a file's last-write time");
    const std::chrono::sys_time<std::chrono::nanoseconds> time{std::chrono::nanoseconds(ticks * 100)};
    return std::chrono::file_clock::from_sys(time);
}

} // namespace

void ReplaceFile(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write,
                 const std::optional<vx::DateTime>& lastModifiedTime, bool flushToDisk) {
    auto key = ::Vexlings::Models::LockProvider::GetFileLock(path);
    std::lock_guard guard(key);
    const fs::path target(path);
    if (target.has_parent_path()) {
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error)
            throw vx::IOException("Could not create the folder of '" + path + "': " + error.message());
    }
    const std::string temporaryPath = TemporaryPathFor(target);
    try {
        write(temporaryPath);
        if (flushToDisk) FlushToDisk(temporaryPath);
        // Comes after the content is written, since writing would reset the time; the rename keeps
        // it.
        if (lastModifiedTime) fs::last_write_time(temporaryPath, ToFileTime(*lastModifiedTime));
        fs::rename(temporaryPath, target);
    } catch (const fs::filesystem_error& e) {
        // This overload reports a failed removal through the code instead of throwing, so the
        // write's own error is the one the caller gets.
        std::error_code ignored;
        fs::remove(temporaryPath, ignored);
        throw vx::IOException("Could not write file '" + path + "': " + e.code().message());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporaryPath, ignored);
        throw;
    }
}

void WriteDeflated(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    vx::TextFile::WriteAllBytes(path, vx::DeflateRaw(bytes));
}

} // namespace Assets::Vexlings::Scripts::Utils::file_writer_detail
