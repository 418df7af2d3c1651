#pragma once
// The social-network SDK as the game sees it (initialisation, log-in with read permissions, the
// current access token, graph queries and the app-request dialog), with a local implementation
// that initialises at once and logs in the network user its settings name.

#include "engine/platform/SocialSdkResults.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
    // The network's id of the logged-in user; empty while nobody is logged in.
    virtual std::string CurrentUserId() const { return {}; }
    virtual bool IsLoggedIn() const { return !CurrentAccessToken().empty(); }
    // Asks the user to log in granting the permissions. `onResult` gets an error text, or none when
    // the dialog ended without error (logged in, or cancelled by the user: see IsLoggedIn).
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(std::optional<std::string> error)> onResult) {
        if (onResult) onResult(std::string("This social-network SDK offers no log-in"));
    }
    virtual void LogOut() {}
    // Runs a graph query ("/me/friends?...", GET or POST); `onResult` gets the raw JSON answer, or
    // the error text.
    virtual void GraphQuery(const std::string& path, bool post, std::function<void(SocialGraphResult)> onResult) {
        (void)path, (void)post;
        if (onResult) onResult({"This social-network SDK offers no graph queries", {}});
    }
    // Opens the dialog that invites network friends to the app: the message, the recipient filter
    // ("app_non_users": friends who do not use the app yet), the data the invited receive, the title.
    virtual void AppRequest(const std::string& message, const std::string& filter, const std::string& data, const std::string& title,
                            std::function<void(SocialAppRequestResult)> onResult) {
        (void)message, (void)filter, (void)data, (void)title;
        if (onResult) onResult({"This social-network SDK offers no invitations", false, {}});
    }

    // The SDK in use; the local one unless another was set.
    static std::shared_ptr<SocialSdk> Instance();
    static void SetInstance(std::shared_ptr<SocialSdk> sdk);
};

// The network user of this machine is the one the settings "SocialUserId" and "SocialAccessToken"
// name (secrets are settings); with either missing the log-in dialog ends as if the user had
// cancelled it, and "SocialLoginError" set makes it end with that error instead.
// The user's friends on the network are the ids "SocialFriendIds" lists (separated by commas); the
// network answers a friends query with at most "SocialFriendsPageSize" of them (default: as many as
// asked for). The invitation dialog invites the ids "SocialInviteRecipients" lists; with none the
// user cancels it, and "SocialInviteError" set makes it end with that error.
class LocalSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override;
    void Init(std::function<void()> onInitComplete) override;
    std::string CurrentAccessToken() const override;
    std::string CurrentUserId() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(std::optional<std::string> error)> onResult) override;
    void LogOut() override;
    void GraphQuery(const std::string& path, bool post, std::function<void(SocialGraphResult)> onResult) override;
    void AppRequest(const std::string& message, const std::string& filter, const std::string& data, const std::string& title,
                    std::function<void(SocialAppRequestResult)> onResult) override;
    int InitCount() const;
    int LogInCount() const;

private:
    mutable std::mutex _mutex;
    bool _initialized = false;
    int _initCount = 0;
    int _logInCount = 0;
    std::string _userId;
    std::string _accessToken;
};

} // namespace Engine
