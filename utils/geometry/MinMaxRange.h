#pragma once
// A clamped linear mapping from an input range to an output range (damage to text size, hit damage to
// shock probability, ...). A reversed range maps downward; the output never leaves its range.

namespace Vexlings::Game::Utils {

class MinMaxRange {
public:
    MinMaxRange() = default;
    MinMaxRange(float minInput, float maxInput, float minOutput = 0.0f, float maxOutput = 1.0f)
        : _minInput(minInput), _maxInput(maxInput), _minOutput(minOutput), _maxOutput(maxOutput) {}

    // The input's place between the input bounds (0 when they are equal) mapped onto the outputs.
    float GetOutput(float input) const;
    // The same from the output range back onto the input range.
    float GetInverse(float output) const;

    float MinInput() const { return _minInput; }
    float MaxInput() const { return _maxInput; }
    float MinOutput() const { return _minOutput; }
    float MaxOutput() const { return _maxOutput; }

    friend bool operator==(const MinMaxRange&, const MinMaxRange&) = default;

private:
    float _minInput = 0.0f;
    float _maxInput = 0.0f;
    float _minOutput = 0.0f;
    float _maxOutput = 0.0f;
};

} // namespace Vexlings::Game::Utils
