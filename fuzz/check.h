// What a fuzz target asserts about a parser's result: a broken promise stops the fuzzer at once
// with the input that broke it, in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>

#define GW_FUZZ_CHECK(cond)                                                              \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)
