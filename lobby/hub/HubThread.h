#pragma once
// A thread of the hub client (connecting, receiving, sending). It can be interrupted: every wait of
// the hub client on it then ends with ThreadInterruptedException. Waits count the engine's real
// time, so a 60 s wait of a headless run passes with its frames, and they look at the clock and the
// interruption often enough that neither is missed for long.

#include "base/errors/Exception.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

namespace Vexlings::Game::IoTHubProxy {

VX_DECLARE_EXCEPTION(ThreadInterruptedException, vx::Exception, "System.Threading.ThreadInterruptedException",
                     "Thread was interrupted from a waiting state.");

class HubThread {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // `belowNormalPriority` lowers the thread's scheduling priority once it runs.
    HubThread(std::string name, std::function<void()> body, bool belowNormalPriority);
    // Interrupts the thread and waits for it to end.
    ~HubThread();
    HubThread(const HubThread&) = delete;
    HubThread& operator=(const HubThread&) = delete;

    void Start();
    // The wait it is in, and every later one, ends with ThreadInterruptedException.
    void Interrupt() noexcept { _interrupted = true; }
    bool IsAlive() const noexcept { return _alive; }
    // "Unstarted", "Running", "WaitSleepJoin" or "Stopped".
    std::string StateName() const;
    const std::string& Name() const noexcept { return _name; }
    // Waits until the body has ended; nothing when it never started or the caller is this thread.
    void Join();

    // The hub thread the caller runs on; none on any other thread.
    static HubThread* Current() noexcept;
    // Throws ThreadInterruptedException when the calling hub thread was interrupted.
    static void CheckInterrupted();

    // Waits until `done` holds (true) or `seconds` of the engine's real time have passed (false).
    // `lock` holds the mutex that `changed` is notified under.
    static bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, double seconds,
                        const std::function<bool()>& done);
    // Sleeps `seconds` of the engine's real time.
    static void Sleep(double seconds);

private:
    void Run();

    std::string _name;
    std::function<void()> _body;
    bool _belowNormalPriority;
    std::thread _thread;
    std::atomic<bool> _started{false};
    std::atomic<bool> _alive{false};
    std::atomic<bool> _ended{false};
    std::atomic<bool> _interrupted{false};
    std::atomic<bool> _waiting{false};
};

} // namespace Vexlings::Game::IoTHubProxy
