#pragma once
// What the fuzz targets share: a check that stops the run with a message, so that libFuzzer keeps
// the input that broke an invariant the way it keeps one that crashed.

#include <cstdio>
#include <cstdlib>

#define VX_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
