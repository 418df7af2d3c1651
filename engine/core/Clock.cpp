/*
 * Serves elapsed time and the UTC date from the system's clocks or, in manual mode, from counters
 * that move only on request. System real time is an offset plus the steady time since an origin,
 * which lets SetManual carry the reached value across a switch in either direction. The manual
 * date is derived from the same counter as manual real time, so one advance moves both.
 */
#include "engine/core/Clock.h"

#include "base/time/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// The origin is taken on construction, so real time counts from the first use of the clock.
struct ClockState {
    ClockState() { systemOriginNanos.store(SteadyNanosNow()); }
    static std::int64_t SteadyNanosNow() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::atomic<bool> manual{false};
    std::atomic<std::int64_t> manualNanos{0};
    std::atomic<std::int64_t> manualUtcTicks{0}; // date at manualNanos == utcSetNanos
    std::atomic<std::int64_t> utcSetNanos{0};
    std::atomic<std::int64_t> systemOriginNanos{0}; // steady-clock origin of RealtimeSeconds
    std::atomic<std::int64_t> systemOffsetNanos{0}; // realtime reached when switching back from manual
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t SystemUtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::int64_t RealtimeNanos() {
    ClockState& s = State();
    if (s.manual.load(std::memory_order_acquire)) return s.manualNanos.load(std::memory_order_acquire);
    // After a switch back from manual at 12 s the offset is 12 s and the origin is that moment; 3
    // s later this gives 15 s.
    return s.systemOffsetNanos.load() + ClockState::SteadyNanosNow() - s.systemOriginNanos.load();
}

} // namespace

double Clock::RealtimeSeconds() { return static_cast<double>(RealtimeNanos()) / 1e9; }

double Clock::SystemSeconds() { return static_cast<double>(ClockState::SteadyNanosNow()) / 1e9; }

std::int64_t Clock::UtcNowTicks() {
    ClockState& s = State();
    if (!s.manual.load(std::memory_order_acquire)) return SystemUtcTicks();
    // A tick is 100 ns, hence the division: an advance of 30 s adds 300000000 ticks to the date
    // that was set.
    return s.manualUtcTicks.load() + (s.manualNanos.load() - s.utcSetNanos.load()) / 100;
}

void Clock::SetManual(bool manual) {
    ClockState& s = State();
    if (manual == s.manual.load()) return;
    // Read before the flag changes, so it comes from the mode being left; the new mode starts from
    // it and real time does not jump.
    std::int64_t now = RealtimeNanos();
    if (manual) {
        s.manualNanos.store(now);
        s.utcSetNanos.store(now);
        s.manualUtcTicks.store(SystemUtcTicks());
    } else {
        s.systemOffsetNanos.store(now);
        s.systemOriginNanos.store(ClockState::SteadyNanosNow());
    }
    // Stored last, with release order: a thread that sees the new mode through an acquire load
    // also sees the values written above.
    s.manual.store(manual, std::memory_order_release);
}

bool Clock::IsManual() { return State().manual.load(std::memory_order_acquire); }

void Clock::AdvanceRealtime(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps, which
    // keeps time from going back.
    if (!(seconds > 0.0) || !IsManual()) return;
    State().manualNanos.fetch_add(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

void Clock::SetUtcNowTicks(std::int64_t ticks) {
    ClockState& s = State();
    // The date counts from the present counter value, so time advanced earlier is not added to it.
    // A later switch into manual mode replaces this date with the system's.
    s.utcSetNanos.store(s.manualNanos.load());
    s.manualUtcTicks.store(ticks);
}

void Clock::Reset() {
    ClockState& s = State();
    s.manual.store(false);
    s.manualNanos.store(0);
    s.manualUtcTicks.store(0);
    s.utcSetNanos.store(0);
    s.systemOffsetNanos.store(0);
    s.systemOriginNanos.store(ClockState::SteadyNanosNow());
}

vx::DateTime Clock::UtcNow() { return vx::DateTime(UtcNowTicks(), vx::DateTimeKind::Utc); }
void Clock::SetUtcNow(const vx::DateTime& now) { SetUtcNowTicks(now.ToUniversalTime().Ticks()); }

namespace detail {
void InstallClockAsDateSource() { vx::DateTime::SetUtcNowProvider([] { return Clock::UtcNow(); }); }
} // namespace detail

} // namespace Engine
