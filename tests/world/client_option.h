#pragma once
// One option byte of the client options set for the life of a test, as the options window would have
// stored it, and given back afterwards.
#include <cstddef>
#include <cstdint>

#include "base/client_options.h"

struct ScopedClientOption {
    ScopedClientOption(int option, uint8_t value) : at_(TheClientOptions().values[static_cast<size_t>(option)]), was_(at_) {
        at_ = value;
    }
    ~ScopedClientOption() { at_ = was_; }
    ScopedClientOption(const ScopedClientOption&) = delete;
    ScopedClientOption& operator=(const ScopedClientOption&) = delete;

private:
    uint8_t& at_;
    uint8_t was_;
};
