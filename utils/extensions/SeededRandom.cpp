/*
 * Fills a table of 55 words from the seed, then makes each sample by subtracting two entries and
 * storing the result over one of them. Every sample changes the table and both indices, so equally
 * seeded generators stay in step only while they make the same number of draws.
 */
#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"

#include <cstdlib>
#include <limits>

namespace Vexlings::Game::Utils {

namespace {

constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// The seeding arithmetic wraps around on 32 bits for large seeds; the sequence depends on that
// wrapping, so it is done on unsigned values (signed overflow would be undefined).
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // The absolute value of the smallest int would overflow, so the largest int is used for it.
    // Only the magnitude counts: seeds 5 and -5 give the same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : std::abs(seed);
    std::int32_t mj = MSEED - subtraction;
    _seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each of the slots 1 to 54 once (21,
        // 42, 8 and so on).
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrappingSubtract(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = WrappingSubtract(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] += MBIG;
        }
    }
}

std::int32_t SeededRandom::InternalSample() {
    int locINext = _inext;
    int locINextp = _inextp;
    if (++locINext >= 56) locINext = 1;
    if (++locINextp >= 56) locINextp = 1;
    std::int32_t retVal = WrappingSubtract(_seedArray[locINext], _seedArray[locINextp]);
    // Keeps the sample below MBIG, so that Sample stays below 1.
    if (retVal == MBIG) retVal--;
    if (retVal < 0) retVal += MBIG;
    _seedArray[locINext] = retVal;
    _inext = locINext;
    _inextp = locINextp;
    return retVal;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

// Bypasses Sample, so a subclass that overrides Sample does not change this draw.
std::int32_t SeededRandom::Next() { return InternalSample(); }

std::int32_t SeededRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0) throw vx::ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t SeededRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue)
        throw vx::ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    // One sample scaled over the range; the range is taken in 64 bits so that the widest range fits.
    const auto range = static_cast<std::int64_t>(maxValue) - static_cast<std::int64_t>(minValue);
    // The offset is truncated before minValue is added, so negative results round down too: -5, 5
    // and a sample of 0.37 give 3.7, then 3, then -2.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(minValue) +
                                     static_cast<std::int64_t>(Sample() * static_cast<double>(range)));
}

double SeededRandom::NextDouble() { return Sample(); }

} // namespace Vexlings::Game::Utils
