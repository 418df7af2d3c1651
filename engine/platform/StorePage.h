#pragma once
// The native plugin that opens the app's page in the device's app store and reports when the page
// closes. The local implementation records each request (in memory and as a JSON line in a file)
// and reports the page closed at the start of the next frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class StorePage {
public:
    virtual ~StorePage() = default;
    // Opens the store page at `url`.
    virtual void OpenInAppStore(const std::string& url) = 0;
    // Called on the main thread when an opened page has closed; replaces any earlier one.
    virtual void SetClosedHandler(std::function<void()> handler) = 0;

    // The plugin in use; unless another was set, a local one writing to "StorePageRequests.jsonl"
    // in the persistent data folder.
    static std::shared_ptr<StorePage> Instance();
    // Null puts a local one back.
    static void SetInstance(std::shared_ptr<StorePage> page);
};

class LocalStorePage final : public StorePage {
public:
    // An empty path keeps the requests in memory only.
    explicit LocalStorePage(std::filesystem::path requestsFile = {});

    void OpenInAppStore(const std::string& url) override;
    void SetClosedHandler(std::function<void()> handler) override;

    // The addresses opened so far.
    std::vector<std::string> Requests() const;

private:
    std::filesystem::path _requestsFile;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::shared_ptr<std::function<void()>> _closed = std::make_shared<std::function<void()>>();
};

} // namespace Engine
