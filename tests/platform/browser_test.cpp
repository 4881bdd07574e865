// The system browser hand-over refuses every address that is not a plain https address before any
// program is started: another scheme, a blank (which an opener could split into a second argument) or a
// control byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/browser.h"

TEST(SystemBrowser, RefusesAnythingButAPlainHttpsAddress) {
    const std::string urls[] = {"", "https://", "http://shop.example/", "file:///etc/passwd", "javascript:alert(1)",
                                  "https://shop.example/a b", "https://shop.example/\n--new-window",
                                  std::string("https://shop.example/\0x", 22), "HTTPS://shop.example/"};
    for (const std::string& url : urls) {
        std::string why;
        EXPECT_FALSE(platform::OpenInSystemBrowser(url, &why)) << url;
        EXPECT_FALSE(why.empty()) << url;
    }
}
