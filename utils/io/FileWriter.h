#pragma once
// Base of the background writers: the whole content replaces the file, as raw DEFLATE or as the
// derived writer stores it.

// The content goes to a temporary file beside the target that is renamed over it, so a failed
// write leaves the old file whole and no temporary file behind.

#include "utils/io/AsyncOperationWrapper.h"
#include "utils/io/CompressionType.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Assets::Vexlings::Scripts::Utils {

namespace file_writer_detail {

// Under the file's lock: creates the folder, lets `write` fill a temporary file in it, gives that
// file the last-write time (taken as UTC) when there is one, and renames it over `path`. On any
// failure the temporary file is removed and the error passes on.
// With `flushToDisk` the temporary file reaches the disk before the rename, so that not even a
// power loss can leave a torn file behind.
void ReplaceFile(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write,
                 const std::optional<vx::DateTime>& lastModifiedTime, bool flushToDisk = true);
// The raw DEFLATE stream of the bytes, written as the whole file.
void WriteDeflated(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace file_writer_detail

template <class T>
class FileWriter : public AsyncOperationWrapper<std::string, bool> {
public:
    // Whether the file reaches the disk before it replaces the old one (the default). A file that
    // can be made again, such as a cache the server refills when it is found unreadable, is
    // written without waiting for the disk.
    void SetFlushToDisk(bool value) noexcept { _flushToDisk = value; }

protected:
    // Missing content (a null pointer) is ArgumentNullException "content".
    FileWriter(std::string path, T content, CompressionType compression = CompressionType::None,
               std::optional<vx::DateTime> lastModifiedTime = std::nullopt, bool logExceptions = true)
        : AsyncOperationWrapper(std::move(path), logExceptions), _content(std::move(content)),
          _compression(compression), _lastModifiedTime(lastModifiedTime) {
        if (async_operation_detail::IsMissing(_content))
            throw vx::ArgumentNullException("content", "Provided data is null: cannot write it to disk");
    }

    // The content as bytes, for compression.
    virtual std::vector<std::uint8_t> ConvertContentToByteArray() = 0;
    // Writes the content uncompressed as the whole file at `path`.
    virtual void WriteUncompressedDataToDisk(const std::string& path) = 0;

    // True once the file holds the whole content; every failure is thrown, never reported as false.
    bool LongRunningSyncProcessing(const std::string& path) override {
        if (async_operation_detail::IsMissing(_content))
            throw vx::ArgumentNullException("content", "Data to write has become null: cannot write it to disk");
        file_writer_detail::ReplaceFile(
            path,
            [this](const std::string& temporaryPath) {
                if (_compression == CompressionType::Deflate)
                    file_writer_detail::WriteDeflated(temporaryPath, ConvertContentToByteArray());
                else
                    WriteUncompressedDataToDisk(temporaryPath);
            },
            _lastModifiedTime, _flushToDisk);
        return true;
    }

    T _content;
    CompressionType _compression;
    std::optional<vx::DateTime> _lastModifiedTime;
    bool _flushToDisk = true;
};

} // namespace Assets::Vexlings::Scripts::Utils
