#pragma once
// The program's seeded pseudo-random generator: the same seed gives the same sequence on every
// device, compiler and standard library, which the synchronised random choices of a match rely on.
//
// It is the classic subtractive generator (Knuth's lagged-Fibonacci scheme with 55 words) in the
// exact form of the managed runtime's seeded System.Random. That form was picked over the standard
// library's distributions, whose outputs differ between library implementations, and over newer
// generators because it is integer-only (no floating-point state to drift), fully specified, and its
// published sequences for known seeds make the port checkable. The one floating-point step, the
// conversion of a 31-bit sample to a double, is a single multiplication by 1 / 2147483647.

#include <array>
#include <cstdint>

namespace Vexlings::Game::Utils {

class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);
    virtual ~SeededRandom() = default;

    // A sample in [0, 2147483647).
    std::int32_t Next();
    // An integer in [0, maxValue); ArgumentOutOfRangeException "maxValue" when maxValue is negative.
    std::int32_t Next(std::int32_t maxValue);
    // An integer in [minValue, maxValue): minValue + the sample times the range, truncated, from one
    // sample; minValue when both are equal. ArgumentOutOfRangeException "minValue" when minValue
    // is greater than maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // A double in [0, 1).
    double NextDouble();

protected:
    // For generators that replace Sample (a scripted sequence of draws).
    SeededRandom() : SeededRandom(0) {}
    // The draw behind Next(maxValue) and NextDouble: the next sample scaled to [0, 1).
    virtual double Sample();

private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 21;
};

} // namespace Vexlings::Game::Utils
