#include "lobby/hub/HubThread.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace Vexlings::Game::IoTHubProxy {

namespace {

thread_local HubThread* t_current = nullptr;

// How often a wait looks at the clock and at the interruption: the engine's clock may be a manual
// one that no notification follows.
constexpr auto kLookAgain = std::chrono::milliseconds(10);

// The niceness a below-normal thread adds to the process's own.
constexpr int kBelowNormalNiceness = 5;

} // namespace

HubThread::HubThread(std::string name, std::function<void()> body, bool belowNormalPriority)
    : _name(std::move(name)), _body(std::move(body)), _belowNormalPriority(belowNormalPriority) {}

HubThread::~HubThread() {
    Interrupt();
    Join();
}

void HubThread::Start() {
    if (_started.exchange(true)) return;
    _alive = true;
    _thread = std::thread([this] { Run(); });
}

void HubThread::Run() {
    t_current = this;
    if (_belowNormalPriority) {
        const auto self = static_cast<id_t>(::syscall(SYS_gettid));
        errno = 0;
        const int current = ::getpriority(PRIO_PROCESS, self);
        if (errno == 0) ::setpriority(PRIO_PROCESS, self, std::min(current + kBelowNormalNiceness, 19));
    }
    try {
        _body();
    } catch (...) {
        // The bodies catch what they expect; anything else still must not end the program.
        Engine::Debug::LogException(std::current_exception());
    }
    t_current = nullptr;
    _alive = false;
    _ended = true;
}

std::string HubThread::StateName() const {
    if (!_started) return "Unstarted";
    if (_ended || !_alive) return "Stopped";
    return _waiting ? "WaitSleepJoin" : "Running";
}

void HubThread::Join() {
    if (!_thread.joinable() || _thread.get_id() == std::this_thread::get_id()) return;
    _thread.join();
}

HubThread* HubThread::Current() noexcept { return t_current; }

void HubThread::CheckInterrupted() {
    // An interrupted thread stays so: it is ending, and none of its later waits may hold it.
    if (t_current != nullptr && t_current->_interrupted) throw ThreadInterruptedException();
}

bool HubThread::WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, double seconds,
                        const std::function<bool()>& done) {
    const double deadline = Engine::Clock::RealtimeSeconds() + seconds;
    struct Waiting {
        explicit Waiting(HubThread* thread) : thread(thread) {
            if (thread != nullptr) thread->_waiting = true;
        }
        ~Waiting() {
            if (thread != nullptr) thread->_waiting = false;
        }
        HubThread* thread;
    } waiting(t_current);
    for (;;) {
        if (done()) return true;
        CheckInterrupted();
        const double left = deadline - Engine::Clock::RealtimeSeconds();
        if (left <= 0.0) return false;
        auto slice = kLookAgain;
        if (!Engine::Clock::IsManual() && left < 0.010)
            slice = std::chrono::milliseconds(static_cast<long>(left * 1000.0) + 1);
        changed.wait_for(lock, slice);
    }
}

void HubThread::Sleep(double seconds) {
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    WaitFor(lock, never, seconds, [] { return false; });
}

} // namespace Vexlings::Game::IoTHubProxy
