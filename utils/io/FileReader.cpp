/*
 * Loads a file whole and decodes it to text. The byte-reading helper takes no lock itself, so the
 * reader locks the file's key first and keeps it through both the read and the decoding.
 */
#include "utils/io/FileReader.h"

#include "utils/io/LockProvider.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"

#include <filesystem>
#include <mutex>

namespace Assets::Vexlings::Scripts::Utils {

std::optional<std::vector<std::uint8_t>> file_reader_detail::ReadAllBytesIfPresent(const std::string& path,
                                                                                  bool throwIfNotFound) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // An empty optional means the file is absent; a file that exists but holds no bytes goes
        // on to the read.
        if (!throwIfNotFound) return std::nullopt;
        throw vx::FileNotFoundException("Unable to find specified file",
                                        std::make_exception_ptr(vx::FileNotFoundException("Could not find file '" + path + "'")));
    }
    return vx::TextFile::ReadAllBytes(path);
}

std::optional<std::string> FileReader::LongRunningSyncProcessing(const std::string& path) {
    auto key = ::Vexlings::Models::LockProvider::GetFileLock(path);
    std::lock_guard guard(key);
    auto bytes = file_reader_detail::ReadAllBytesIfPresent(path, _throwIfNotFound);
    if (!bytes) return std::nullopt;
    return vx::TextFile::DecodeText(*bytes);
}

} // namespace Assets::Vexlings::Scripts::Utils
