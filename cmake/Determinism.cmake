# Both devices of a match must compute bit-identical physics: no fused multiply-add contraction,
# no fast-math reassociation, and SSE2 scalar floats (never the x87 stack with its 80-bit temporaries).
set(VX_DETERMINISM_FLAGS -ffp-contract=off -fno-fast-math)

string(TOLOWER "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}}" _vx_all_flags)
if(_vx_all_flags MATCHES "fast-math|ffp-contract=fast|-ofast")
  message(FATAL_ERROR "Determinism: fast-math or fp contraction is not allowed (flags: ${_vx_all_flags})")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}} -ffp-contract=off -fno-fast-math")
check_cxx_source_compiles([=[
#if defined(__FAST_MATH__)
#error fast math
#endif
#if !defined(__SSE2_MATH__) || !defined(__x86_64__)
#error SSE2 floating point required
#endif
#if !defined(__FLT_EVAL_METHOD__) || __FLT_EVAL_METHOD__ != 0
#error floats must be evaluated in their own precision
#endif
int main() { return 0; }
]=] VX_DETERMINISTIC_FLOATS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VX_DETERMINISTIC_FLOATS)
  message(FATAL_ERROR "Determinism: the compiler does not evaluate floats in SSE2 precision without fast math")
endif()
