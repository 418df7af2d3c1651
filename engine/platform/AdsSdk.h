#pragma once
// The rewarded-video advertising SDK as the game sees it. Adverts are a phone service: the local
// implementation records its initialisation and has no video ready, unless the setting
// "LocalAdsEnabled" is true, when every placement is ready and a shown video ends at once with the
// result the setting "LocalAdResult" names ("Finished" by default, "Skipped" or "Failed").

#include <memory>
#include <mutex>
#include <functional>
#include <string>

namespace Engine {

enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdsSdk {
public:
    using ShowFinished = std::function<void(std::string placement, AdShowResult result)>;

    virtual ~AdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& /*placement*/) const { return false; }
    // Shows the placement's video; `finished` hears how it ended.
    virtual void Show(const std::string& placement, ShowFinished finished) {
        if (finished) finished(placement, AdShowResult::Failed);
    }

    // The SDK in use; the local one unless another was set.
    static std::shared_ptr<AdsSdk> Instance();
    static void SetInstance(std::shared_ptr<AdsSdk> sdk);
};

class LocalAdsSdk final : public AdsSdk {
public:
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, ShowFinished finished) override;
    int InitializeCount() const;
    std::string GameId() const;
    bool TestMode() const;

private:
    mutable std::mutex _mutex;
    int _initializeCount = 0;
    std::string _gameId;
    bool _testMode = false;
};

} // namespace Engine
