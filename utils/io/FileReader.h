#pragma once
// Background read of a whole text file: UTF-16LE unless a byte order mark says otherwise. A missing
// file gives no text, or a file-not-found failure when the caller asks for one.

#include "utils/io/AsyncOperationWrapper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Assets::Vexlings::Scripts::Utils {

namespace file_reader_detail {

// The whole file, or none when it does not exist; with throwIfNotFound a missing file is the
// FileNotFoundException "Unable to find specified file" (its inner error names the path).
// The caller holds the file's lock.
std::optional<std::vector<std::uint8_t>> ReadAllBytesIfPresent(const std::string& path, bool throwIfNotFound);

} // namespace file_reader_detail

class FileReader final : public AsyncOperationWrapper<std::string, std::optional<std::string>> {
public:
    FileReader(std::string path, bool throwIfNotFound, bool logExceptions = true)
        : AsyncOperationWrapper(std::move(path), logExceptions), _throwIfNotFound(throwIfNotFound) {}

protected:
    std::optional<std::string> LongRunningSyncProcessing(const std::string& path) override;

private:
    bool _throwIfNotFound;
};

} // namespace Assets::Vexlings::Scripts::Utils
