#include "devserver/practice_trade.h"

#include "base/bytes.h"

PracticeTrade::Side* PracticeTrade::SideOf(int32_t id) {
    for (Side& s : sides_)
        if (s.id != 0 && s.id == id) return &s;
    return nullptr;
}

std::vector<PracticeRelay> PracticeTrade::ToBoth(std::string message) const {
    return {{std::move(message), false, {sides_[0].id, sides_[1].id}}};
}

std::vector<PracticeRelay> PracticeTrade::Relay(int32_t senderId, std::string_view request) {
    bytes::Cursor c(request);
    if (c.U8() != 28 || c.U8() != 1) return {};
    const uint8_t kind = c.U8();
    if (kind == 1) {
        const int32_t asked = c.I32();
        if (c.Overrun() || Open() || asked == senderId || asked <= 0) return {};
        sides_ = {Side{senderId}, Side{asked}};
        std::string m(1, char(31));
        bytes::PutI32(m, senderId);
        bytes::PutI32(m, asked);
        return ToBoth(m);
    }
    Side* side = SideOf(senderId);
    if (!side) return {};
    if (kind == 3) {
        const uint8_t action = c.U8();
        const std::string_view key = c.Text16();
        const uint8_t uses = c.U8();
        if (c.Overrun() || (action != 1 && action != 2) || key.size() != 4) return {};
        std::string m{char(32), 1, 1};
        bytes::PutU32(m, static_cast<uint32_t>(senderId));
        m.push_back(static_cast<char>(action));
        bytes::PutU16(m, 4);
        m += std::string(key);
        m.push_back(static_cast<char>(uses));
        m.push_back(0);
        for (Side& s : sides_) s.confirmed = s.agreed = false;
        return ToBoth(m);
    }
    if (kind == 4) {
        const int32_t total = c.I32();
        if (c.Overrun() || total < 0) return {};
        std::string m(1, char(33));
        bytes::PutI32(m, senderId);
        bytes::PutI32(m, total);
        for (Side& s : sides_) s.confirmed = s.agreed = false;
        return ToBoth(m);
    }
    if (kind != 2) return {};
    const uint8_t action = c.U8();
    if (c.Overrun()) return {};
    std::vector<PracticeRelay> out;
    auto state = [&](uint8_t st, bool withId) {
        std::string m{char(35), static_cast<char>(st)};
        if (withId) bytes::PutI32(m, senderId);
        for (auto& r : ToBoth(m)) out.push_back(std::move(r));
    };
    if (action == 0 || action == 4) {
        state(0, true);
        sides_ = {};
    } else if (action == 1) {
        side->confirmed = true;
        state(1, true);
        if (sides_[0].confirmed && sides_[1].confirmed) state(4, false);
    } else if (action == 2) {
        side->confirmed = false;
        state(3, true);
    } else if (action == 3 && sides_[0].confirmed && sides_[1].confirmed) {
        side->agreed = true;
        if (sides_[0].agreed && sides_[1].agreed) {
            for (auto& r : ToBoth(std::string(1, char(34)))) out.push_back(std::move(r));
            sides_ = {};
        }
    }
    return out;
}
