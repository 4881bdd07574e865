#pragma once
// Another player beside the road's client: a transport of its own (not the client's global one) that
// logs in, enters the world, sends the raw requests a test gives it and keeps what it receives.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "net/zor_comm.h"
#include "support/wire_client.h"

namespace roadpeer {

inline std::string Raw(std::initializer_list<int> head, const std::string& tail = "") {
    std::string s;
    for (int b : head) s.push_back(static_cast<char>(b));
    return s + tail;
}

struct SecondPlayer {
    Tzor_Commute link;
    std::vector<std::pair<uint32_t, std::string>> received;
    uint32_t tick = 5'000'000;
    int32_t ownId = 0;
    // The account it logs in with: a third player beside the road's client needs one of its own.
    std::string account = "second";
    // A name (GBK) to create its character under: it asks for the name, then creates instead of
    // taking the account's character.
    std::string createAs;

    void Start(int port) {
        link.SetOnConnect([this] {
            link.ClearSendLists();
            link.SetConnected(true);
            link.QueueMessage(LoginRequestBytes(account, "secret"));
        });
        link.Connect("127.0.0.1", port);
    }
    void Frame() {
        link.DrainReceiveQueue([this](uint32_t type, const std::string& body) {
            if (type == 1 && ownId == 0 && body.size() > 20) {
                bytes::Cursor c(body, 5);
                c.Text8();
                c.Text8();
                c.Skip(7);
                ownId = c.I32();
                if (createAs.empty()) link.QueueMessage(Raw({25, 1}));  // the slot request leads into the world
                else link.QueueMessage(Raw({32, 1}, createAs));
            }
            // The name is free: start scene 1000, no nickname, the starting values, face and figure 1.
            if (type == 32 && !createAs.empty() && body.size() == 1 && body[0] == 0) {
                std::string creation = Raw({25, 1, 0xE8, 0x03, static_cast<int>(createAs.size())}, createAs);
                creation += Raw({0, 10, 10, 10, 10, 10, 10, 10, 1, 1, 1, 1});
                link.QueueMessage(creation);
            }
            received.emplace_back(type, body);
        });
        link.PumpSend(tick += 20);
        link.FlushOutput();
    }
    std::vector<std::string> OfType(uint32_t type) const {
        std::vector<std::string> out;
        for (const auto& [t, b] : received)
            if (t == type) out.push_back(b);
        return out;
    }
    std::vector<std::string> Chat() const { return OfType(4); }
};

}  // namespace roadpeer
