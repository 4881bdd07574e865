/*
 * Gives range-checked access to option and colour arrays owned elsewhere, falling back when an
 * array is not set. The one ChatOptions object is built on first use and shared by its callers.
 */
#include "hud/chat_options.h"

const char* const PartnerMark = "\xA1\xB0";
const char* const NoPartnerMark = "__";

namespace {
// The defaults of the colour slots, for a run without options.
constexpr std::array<uint16_t, 9> DefaultColours = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
}  // namespace

uint8_t ChatOptions::Option(int n, uint8_t fallback) const {
    if (!options || n < 0 || n >= OptionCount) return fallback;
    return (*options)[static_cast<size_t>(n)];
}

void ChatOptions::SetOption(int n, uint8_t value) {
    if (options && n >= 0 && n < OptionCount) (*options)[static_cast<size_t>(n)] = value;
}

uint16_t ChatOptions::ChatColour(int slot) const {
    if (slot < 0 || slot >= ColourCount) return 0;
    if (chatColours) return (*chatColours)[static_cast<size_t>(slot)];
    // There are nine defaults for 30 slots: slot 8 gives 0xF816, slot 9 gives 0.
    return static_cast<size_t>(slot) < DefaultColours.size() ? DefaultColours[static_cast<size_t>(slot)] : 0;
}

ChatOptions& TheChatOptions() {
    static ChatOptions options;
    return options;
}
