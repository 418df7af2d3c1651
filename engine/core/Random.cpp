/*
 * Draws all numbers from one shared generator, created and seeded at its first use, with a mutex
 * held around each draw and reseed.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace Engine {

namespace {

std::mutex g_lock;

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

} // namespace

float Random::value() {
    std::lock_guard lock(g_lock);
    // 2^24 + 1 equally likely steps from 0 to 1: both ends can come up.
    return static_cast<float>(std::uniform_int_distribution<int>(0, 1 << 24)(Generator())) / static_cast<float>(1 << 24);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::lock_guard lock(g_lock);
    // The distribution includes its upper bound, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

// Takes no lock itself: value() does, and std::mutex must not be locked twice by one thread.
float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

void Random::InitState(int seed) {
    std::lock_guard lock(g_lock);
    Generator().seed(static_cast<std::mt19937::result_type>(seed));
}

} // namespace Engine
