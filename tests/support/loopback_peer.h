#pragma once
// The loopback peer: a scripted game server on 127.0.0.1 (a free port) that speaks the server side of
// framing, first-reply framing and scramble. A test scripts what it answers (On), what the client's
// messages must hold (Expect), and sends or closes whenever it likes. Every link it accepts keeps its
// own keys and its own record of the messages the client sent on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket.h"
#include "devserver/wire_server.h"

class LoopbackPeer {
public:
    struct Link {
        std::unique_ptr<platform::ServerConnection> connection;
        WireServerCodec codec;
        std::vector<std::string> received;  // client messages, type byte restored
        bool closedByClient = false;
    };
    using Reply = std::function<void(LoopbackPeer& peer, const std::string& message)>;
    using Check = std::function<bool(const std::string& message)>;

    LoopbackPeer();
    ~LoopbackPeer();

    uint16_t Port() const { return listener_.Port(); }
    size_t LinkCount() const { return links_.size(); }
    Link& LinkAt(size_t index) { return *links_.at(index); }
    // The link accepted last: where Send and friends go.
    Link& Current() {
        if (links_.empty()) throw std::logic_error("the client has not connected");
        return *links_.back();
    }

    // Every client message of this type (on any link) is answered by `reply`, on the link it came on.
    void On(uint8_t type, Reply reply);
    // The next client message of this type must pass `check`; the failures are kept with `what`.
    void Expect(uint8_t type, std::string what, Check check);
    // True when every expectation was met by a message and none failed.
    bool ExpectationsMet() const;
    const std::vector<std::string>& Failures() const { return failures_; }

    // ---- on the current link ----
    void Send(std::string_view message);
    void SendLong(std::string_view message);
    void SendFirstReply(std::string_view message, bool longForm = false, const std::vector<size_t>& cuts = {});
    void SendRaw(std::string_view bytes);
    void Rekey(uint32_t seed);
    // An orderly close once the sent bytes are out; Abort resets the link.
    void Close();
    void Abort();

    // Messages of one type that the client sent on one link.
    std::vector<std::string> ReceivedOfType(size_t link, uint8_t type) const;

private:
    struct Expectation {
        uint8_t type;
        std::string what;
        Check check;
        bool done = false;
    };
    void Accept(std::unique_ptr<platform::ServerConnection> connection);
    void Read(Link& link);

    platform::ListenSocket listener_;
    std::vector<std::unique_ptr<Link>> links_;
    std::vector<std::pair<uint8_t, Reply>> replies_;
    std::vector<Expectation> expectations_;
    std::vector<std::string> failures_;
    Link* replyLink_ = nullptr;
};
