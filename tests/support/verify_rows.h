#pragma once
// Every test program checks the frames' shortcuts against whole buffers (platform/written_rows.h): a
// write that no mark covers stops the program where it is found, instead of leaving a stale part of a
// picture that only a player would see. This header is in every test program's precompiled header (and
// golden.h includes it, so that a build folder whose precompiled header predates this file makes it
// again), so the setting is made before main, before anything reads it, and the clients and tools a
// test starts inherit it.
#include <stdlib.h>

inline const bool verifyWrittenRowsInTests = [] {
    ::setenv("QL_VERIFY_ROWS", "1", 1);
    return true;
}();
