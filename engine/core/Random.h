#pragma once
// The engine's general random numbers: choices that only affect this device (which sound variant
// plays, which eye animation runs). Never for anything simulated, which draws from the match's
// generator. Seeded from the operating system unless a test fixes the seed. Thread-safe.

namespace Engine {

class Random {
public:
    Random() = delete;

    // A number in [0, 1], both ends included.
    static float value();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Restarts the sequence from `seed`.
    static void InitState(int seed);
};

} // namespace Engine
