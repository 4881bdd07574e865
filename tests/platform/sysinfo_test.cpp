// System facts.
#include "platform/sysinfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SystemInfo, LocaleNamesMapToLanguages) {
    using platform::SystemLocale;
    struct Case {
        const char* name;
        SystemLocale locale;
    };
    // The part after the dot does not matter: zh_CN gives {4, 2} with either encoding. The
    // territory picks the second number, and a bare zh gets the same pair as zh_CN.
    const Case cases[] = {
        {"zh_CN.UTF-8", {4, 2}}, {"zh_CN.GBK", {4, 2}}, {"zh_SG", {4, 4}}, {"zh_TW.Big5", {4, 1}},
        {"zh_HK.UTF-8", {4, 3}}, {"zh", {4, 2}},        {"en_US.UTF-8", {9, 1}}, {"ja_JP", {0x11, 1}},
        {"C", {0, 0}},           {"POSIX", {0, 0}},     {"C.UTF-8", {0, 0}},     {"", {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::LocaleFromName(c.name), c.locale) << c.name;
}

TEST(SystemInfo, LocaleComesFromTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // the pointer is only tested for null, so a variable that was unset is removed again, not left
    // empty.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(platform::GetSystemLocale(), (platform::SystemLocale{4, 1}));
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(SystemInfo, MachineFacts) {
    // The floor is 64 * 1,048,576 = 67,108,864 bytes.
    EXPECT_GT(platform::InstalledMemoryBytes(), 64ull << 20);
    EXPECT_FALSE(platform::ExecutablePath().empty());
}

}  // namespace
