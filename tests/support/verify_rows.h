#pragma once
// Every test program checks the frames' shortcuts against whole buffers (platform/written_rows.h): a
// write that no mark covers stops the program where it is found, instead of leaving a stale part of a
// picture that only a player would see. This header is in every test program's precompiled header, so
// the setting is made before main, before anything reads it, and the clients and tools a test starts
// inherit it. No source of the support library includes it: the benchmarks link that library too, and
// must time the client as a player runs it, without the checks.
#include <stdlib.h>

inline const bool verifyWrittenRowsInTests = [] {
    ::setenv("QL_VERIFY_ROWS", "1", 1);
    return true;
}();
