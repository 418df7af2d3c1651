#pragma once
// The native plugins that save a video to the device's gallery and open the share sheet for a file.
// The local implementation copies a saved video into "Gallery/<album>/<name>" under the persistent
// data folder and remembers each share request; names are kept to one plain file in that album.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class MediaGallery {
public:
    struct ShareRequest {
        std::string File;
        std::string Subject;
        std::string Text;
        std::string Title;
    };

    virtual ~MediaGallery() = default;
    // Saves a copy of `file` in the album under `fileName`; `done` gets an empty text on success,
    // else the error.
    virtual void SaveVideoToGallery(const std::filesystem::path& file, const std::string& album, const std::string& fileName,
                                    std::function<void(const std::string& error)> done) = 0;
    virtual void Share(const ShareRequest& request) = 0;

    // The plugin in use; unless another was set, a local one.
    static std::shared_ptr<MediaGallery> Instance();
    // Null puts a local one back.
    static void SetInstance(std::shared_ptr<MediaGallery> gallery);
};

class LocalMediaGallery final : public MediaGallery {
public:
    // An empty folder means "Gallery" under the persistent data folder.
    explicit LocalMediaGallery(std::filesystem::path folder = {});

    void SaveVideoToGallery(const std::filesystem::path& file, const std::string& album, const std::string& fileName,
                            std::function<void(const std::string& error)> done) override;
    void Share(const ShareRequest& request) override;

    std::filesystem::path Folder() const;
    std::vector<std::filesystem::path> SavedFiles() const;
    std::vector<ShareRequest> ShareRequests() const;

private:
    std::filesystem::path _folder;
    mutable std::mutex _lock;
    std::vector<std::filesystem::path> _saved;
    std::vector<ShareRequest> _shares;
};

} // namespace Engine
