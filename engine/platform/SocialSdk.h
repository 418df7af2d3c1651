#pragma once
// The social-network SDK as the game sees it (initialisation now; log-in, graph queries and app
// requests grow here), with a local implementation that initialises at once.

#include "engine/platform/SocialSdkResults.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onInitComplete` runs when it is done (possibly at once).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // The text of the current access token; empty while nobody is logged in to the network (the
    // local SDK logs nobody in).
    virtual std::string CurrentAccessToken() const { return {}; }

    // The SDK in use; the local one unless another was set.
    static std::shared_ptr<SocialSdk> Instance();
    static void SetInstance(std::shared_ptr<SocialSdk> sdk);
};

class LocalSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    int InitCount() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    int _initCount = 0;
};

} // namespace Engine
