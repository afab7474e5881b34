#pragma once

// What a fuzz target does when an invariant breaks: says which, and aborts,
// so that libFuzzer keeps the input that did it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvex::fuzz {

inline void Require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace orvex::fuzz
