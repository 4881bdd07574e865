#include <gtest/gtest.h>

#include "app/draw_wiring.h"

TEST(DrawWiring, FlashRemovalLeadsWithItsSubCodeAndCarriesTheIdLowByteFirst) {
    EXPECT_EQ(FlashRemovalPayload(0x1234), std::string("\x3a\x03\x34\x12", 4));
    EXPECT_EQ(FlashRemovalPayload(0), std::string("\x3a\x03\x00\x00", 4));
}
