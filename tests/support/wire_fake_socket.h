#pragma once
// A client socket that a test drives by hand: it connects, delivers bytes and takes sends when told,
// so transport tests need no network and control exactly how much each send takes. Also the tests' view
// of the transport's private state.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "net/zor_comm.h"
#include "platform/socket.h"

class WireFakeSocket : public platform::ClientSocket {
public:
    void Open() override { active = true; }
    void Close() override {
        if (!active) return;
        bool was = connected;
        active = connected = false;
        if (was) FireDisconnect();
    }
    bool Active() const override { return active; }
    bool Connected() const override { return connected; }
    std::string ReceiveText() override { return std::exchange(incoming, std::string()); }
    int SendBuf(const void* data, int count) override {
        ++sendCalls;
        if (!connected) return 0;
        if (wouldBlock) return -1;
        int taken = acceptLimit < 0 ? count : std::min(count, acceptLimit);
        sent.append(static_cast<const char*>(data), static_cast<size_t>(taken));
        return taken;
    }
    std::string LocalAddress() const override { return connected ? "127.0.0.1" : ""; }

    // What a test does to it.
    void CompleteConnect() {
        connected = true;
        FireConnect();
    }
    void Deliver(const std::string& bytes) {
        incoming += bytes;
        FireRead();
    }
    void PeerClose() {
        active = connected = false;
        FireDisconnect();
    }
    void Fail(platform::SocketError kind) { FireError(kind, 10054); }

    bool active = false;
    bool connected = false;
    bool wouldBlock = false;
    int acceptLimit = -1;  // bytes one send takes at most; -1 takes all
    int sendCalls = 0;
    std::string incoming;
    std::string sent;
};

// A transport over two fake sockets, reachable by the test.
struct WireFakeLink {
    WireFakeSocket* first = nullptr;
    WireFakeSocket* second = nullptr;
    Tzor_Commute::SocketFactory Factory() {
        return [this]() -> std::unique_ptr<platform::ClientSocket> {
            auto s = std::make_unique<WireFakeSocket>();
            (first ? second : first) = s.get();
            return s;
        };
    }
};

// The transport's private state, for tests only: each member names the field of the same name.
struct Tzor_CommuteTestView {
    explicit Tzor_CommuteTestView(Tzor_Commute& c)
        : sendDebt(c.sendDebt), lastSendTick(c.lastSendTick), firstReplyMode(c.firstReplyMode),
          streamBuffer(c.streamBuffer), outputBuffer(c.outputBuffer), connected(c.connected),
          handOverPending(c.handOverPending), secondLinkConfirmed(c.secondLinkConfirmed),
          receiveTypes(c.receiveTypes), receiveBodies(c.receiveBodies), rawBuffer(c.rawBuffer),
          onSecondLink(c.onSecondLink), normalList(c.normalList), priorityList(c.priorityList), commute_(c) {}

    uint32_t& sendDebt;
    uint32_t& lastSendTick;
    bool& firstReplyMode;
    std::string& streamBuffer;
    std::string& outputBuffer;
    bool& connected;
    bool& handOverPending;
    bool& secondLinkConfirmed;
    const std::deque<uint32_t>& receiveTypes;
    const std::deque<std::string>& receiveBodies;
    std::string& rawBuffer;
    bool& onSecondLink;
    std::deque<std::string>& normalList;
    std::deque<std::string>& priorityList;

    // Every message waiting to be sent, the priority list first, and the last of them.
    std::vector<std::string> Outgoing() const {
        std::vector<std::string> out(priorityList.begin(), priorityList.end());
        out.insert(out.end(), normalList.begin(), normalList.end());
        return out;
    }
    // The same, taken off both lists.
    std::vector<std::string> TakeOutgoing() {
        auto out = Outgoing();
        priorityList.clear();
        normalList.clear();
        return out;
    }
    std::string LastOutgoing() const {
        auto q = Outgoing();
        return q.empty() ? std::string() : q.back();
    }

    // Puts a message on the receive queue as the receive path does, caps included.
    void Queue(uint8_t type, std::string body) { commute_.Queue(type, std::move(body)); }
    // Body bytes in the receive queue.
    size_t QueuedBytes() const { return commute_.queuedBytes_; }
    // Bytes descrambled so far while gathering first replies.
    uint64_t GatheredDescrambled() const { return commute_.gatheredDescrambled_; }

private:
    Tzor_Commute& commute_;
};
