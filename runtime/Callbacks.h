#pragma once
// The standard completion handler: start, success, failure, finally and progress handlers, with
// start and completion counts so that nested users of one handler complete it only once, and a
// remembered failure so that a later success still ends as that failure.

#include "runtime/ISuccessFailureHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class Callbacks : public ISuccessFailureHandler {
public:
    using Action = std::function<void()>;
    using FailureAction = std::function<void(const std::string&, std::exception_ptr)>;
    using ProgressAction = std::function<void(float)>;

    // The failure message used when a success handler throws.
    static constexpr const char* DEFAULT_ERROR_MESSAGE = "An error has occurred: it may be possible to continue anyway";

    Callbacks() = default;
    // Adds the given handlers to the start, success and failure hooks; missing ones are skipped.
    explicit Callbacks(Action success, FailureAction failure = {}, Action start = {});
    ~Callbacks() override = default;

    void AddStartHandler(Action action);
    // Success handlers run once: they are dropped after a successful completion.
    void AddSuccessHandler(Action action);
    void AddFailureHandler(FailureAction action);
    void AddProgressHandler(ProgressAction action);
    // Runs after every completion, success or failure.
    void AddFinallyHandler(Action action);

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr e) override;
    void OnProgressChanged(float currentProgress) override;
    bool HasHandler(CallbacksHookType callbackType) const override;

    bool IsStarted() const noexcept { return _startCount > 0; }
    bool IsEnded() const noexcept { return _startCount >= 1 && _startCount == _terminateCount; }
    bool HasFailed() const noexcept { return _hasFailed; }
    std::string ToString() const;

protected:
    // Called after the success handlers of a successful completion (a typed handler delivers its result).
    virtual void ExecuteOnSuccess() {}

private:
    bool CheckForPreviousFailure();
    void TriggerParameterlessSuccess();
    void TriggerFinally();

    std::vector<Action> _started;
    std::vector<Action> _success;
    std::vector<FailureAction> _failure;
    std::vector<Action> _finally;
    std::vector<ProgressAction> _progressChanged;
    int _startCount = 0;
    int _terminateCount = 0;
    bool _hasFailed = false;
    std::string _lastErrorMessage;
    std::exception_ptr _lastException;
};

} // namespace Vexlings::Game::Battlefield::GUI
