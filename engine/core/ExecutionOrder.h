#pragma once
// Execution-order constants for components: a class declares `static constexpr int kExecutionOrder = N;`
// and runs before every class with a higher number in each phase of the frame.

#include <climits>

namespace Engine::ExecutionOrder {

inline constexpr int First = INT_MIN;
inline constexpr int Default = 0;
inline constexpr int Last = INT_MAX;

} // namespace Engine::ExecutionOrder
