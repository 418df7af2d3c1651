#pragma once
// The one clock of the program: monotonic real time (frame loop, time-outs, back-offs) and the UTC
// date. Headless it is manual: time moves only when told, so a 30 s time-out passes in microseconds.

#include <cstdint>

namespace vx { class DateTime; }

namespace Engine {

class Clock {
public:
    // Seconds since the clock started (or was reset); never goes back.
    static double RealtimeSeconds();
    // The machine's own monotonic seconds, in manual mode too: for spacing out what costs the
    // machine's time (reading the system's tables), never for anything shown or simulated.
    static double SystemSeconds();
    // The current UTC date and time; installed as the provider of vx::DateTime's UtcNow.
    static vx::DateTime UtcNow();
    // UTC now in ticks of 100 ns since 0001-01-01T00:00:00.
    static std::int64_t UtcNowTicks();

    // Manual mode: real time and the date advance only through AdvanceRealtime.
    static void SetManual(bool manual);
    static bool IsManual();
    static void AdvanceRealtime(double seconds);
    // Sets the date (manual mode); it then advances with AdvanceRealtime.
    static void SetUtcNow(const vx::DateTime& now);
    static void SetUtcNowTicks(std::int64_t ticks);

    // Back to a system clock starting at 0 now.
    static void Reset();
};

} // namespace Engine
