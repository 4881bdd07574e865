/*
 * Holds the one option table, zeroed on first use; out-of-range numbers read as 0.
 */
#include "base/client_options.h"

#include <cstddef>

ClientOptions& TheClientOptions() {
    static ClientOptions options;
    return options;
}

uint8_t ClientOption(int n) {
    if (n < 0 || n >= ClientOptions::Count) return 0;
    return TheClientOptions().values[static_cast<std::size_t>(n)];
}
