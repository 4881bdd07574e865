/*
 * Finds two chat commands inside raw request bytes and builds two type 186 messages, low byte
 * first. No state is kept between calls.
 */
#include "devserver/practice_sea_fx.h"

#include <cstdio>

std::optional<PracticeSeaHit> ReadPracticeSeaHit(std::string_view request) {
    // The chat line is the text after its header bytes; the command is its tail.
    const size_t at = request.find("/seahit");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string line(request.substr(at));
    unsigned type = 0, kind = 0;
    char tail = 0;
    // The %c after the second number catches trailing text: "/seahit 3 1" fills two fields and
    // passes, "/seahit 3 1x" fills three and is refused.
    if (std::sscanf(line.c_str(), "/seahit %u %u%c", &type, &kind, &tail) != 2 || type < 1 || type > 8 || kind > 1) return std::nullopt;
    return PracticeSeaHit{static_cast<uint8_t>(type), static_cast<uint8_t>(kind)};
}

std::string PracticeSeaHitMessage(uint16_t shotId, uint16_t x, uint16_t y, int32_t shipId, uint8_t shipType, uint8_t hitKind) {
    std::string m{char(186), char(52)};
    auto put16 = [&](uint32_t v) {
        m += static_cast<char>(v & 0xFF);
        m += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(shotId);
    // put16 keeps the low 16 bits, so x and y must not exceed 35535: 35535 + 30000 = 65535 just
    // fits.
    put16(x + 30000u);
    put16(y + 30000u);
    const auto id = static_cast<uint32_t>(shipId);
    put16(id & 0xFFFF);
    put16(id >> 16);
    m += static_cast<char>(shipType);
    m += static_cast<char>(hitKind);
    return m;
}

bool ReadPracticeSetSail(std::string_view request) {
    const size_t at = request.find("/setsail");
    // The tail must equal the command, so nothing may follow it.
    return at != std::string_view::npos && request.substr(at) == "/setsail";
}

std::string PracticeSetSailMessage(uint8_t state) { return std::string{char(186), char(25), static_cast<char>(state)}; }
