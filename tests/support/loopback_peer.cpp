/*
 * Plays the server end of a connection for tests, driven by callbacks: the listener hands a
 * connection to Accept, its onRead leads to Read, and Read decodes, records, checks expectations
 * and then runs the replies. Each link has its own codec, so bytes are handled with the state of
 * the link they travel on. While a reply runs, replyLink_ steers the sending methods to the link
 * that asked; otherwise they use the link accepted last.
 */
#include "support/loopback_peer.h"

#include <stdexcept>

LoopbackPeer::LoopbackPeer() {
    listener_.onAccept = [this](std::unique_ptr<platform::ServerConnection> c) { Accept(std::move(c)); };
    if (!listener_.Listen(0)) throw std::runtime_error("loopback peer cannot listen on 127.0.0.1");
}

LoopbackPeer::~LoopbackPeer() {
    listener_.Close();
    // onRead holds this and a raw Link pointer, onClose the raw pointer, so both are cleared
    // before the members they reach are destroyed.
    for (auto& link : links_) {
        link->connection->onRead = nullptr;
        link->connection->onClose = nullptr;
    }
}

void LoopbackPeer::Accept(std::unique_ptr<platform::ServerConnection> connection) {
    auto link = std::make_unique<Link>();
    link->connection = std::move(connection);
    // The callbacks keep this raw pointer; it stays good when links_ grows, since the vector moves
    // the unique_ptrs and not the Links.
    Link* l = link.get();
    l->connection->onRead = [this, l] { Read(*l); };
    l->connection->onClose = [l] { l->closedByClient = true; };
    links_.push_back(std::move(link));
}

void LoopbackPeer::Read(Link& link) {
    link.codec.Feed(link.connection->ReceiveText());
    std::string message;
    while (link.codec.Next(message)) {
        link.received.push_back(message);
        if (message.empty()) continue;
        uint8_t type = static_cast<uint8_t>(message[0]);
        // The message settles the first open expectation of its type, so two for one type are met
        // in the order added. A failed check also marks it done: a later message cannot make up
        // for it.
        for (auto& e : expectations_) {
            if (e.done || e.type != type) continue;
            e.done = true;
            if (!e.check(message)) failures_.push_back(e.what);
            break;
        }
        for (auto& [t, reply] : replies_) {
            if (t != type) continue;
            // Replies go out on the link the message came on, whatever link was accepted last.
            replyLink_ = &link;
            reply(*this, message);
            replyLink_ = nullptr;
        }
    }
}

void LoopbackPeer::On(uint8_t type, Reply reply) { replies_.emplace_back(type, std::move(reply)); }

void LoopbackPeer::Expect(uint8_t type, std::string what, Check check) {
    expectations_.push_back({type, std::move(what), std::move(check)});
}

bool LoopbackPeer::ExpectationsMet() const {
    if (!failures_.empty()) return false;
    for (const auto& e : expectations_)
        if (!e.done) return false;
    return true;
}

namespace {
LoopbackPeer::Link& Target(LoopbackPeer::Link* replyLink, LoopbackPeer& peer) {
    // Outside a reply, Current throws logic_error if no client has connected yet.
    return replyLink ? *replyLink : peer.Current();
}
}  // namespace

void LoopbackPeer::Send(std::string_view message) {
    Link& l = Target(replyLink_, *this);
    l.connection->Send(l.codec.Encode(message));
}

void LoopbackPeer::SendLong(std::string_view message) {
    Link& l = Target(replyLink_, *this);
    l.connection->Send(l.codec.EncodeLong(message));
}

void LoopbackPeer::SendFirstReply(std::string_view message, bool longForm, const std::vector<size_t>& cuts) {
    Link& l = Target(replyLink_, *this);
    l.connection->Send(l.codec.EncodeFirstReply(message, longForm, cuts));
}

void LoopbackPeer::SendRaw(std::string_view bytes) { Target(replyLink_, *this).connection->Send(bytes); }

void LoopbackPeer::Rekey(uint32_t seed) { Target(replyLink_, *this).codec.Rekey(seed); }

void LoopbackPeer::Close() { Target(replyLink_, *this).connection->Close(); }

void LoopbackPeer::Abort() { Target(replyLink_, *this).connection->Abort(); }

std::vector<std::string> LoopbackPeer::ReceivedOfType(size_t link, uint8_t type) const {
    std::vector<std::string> out;
    for (const auto& m : links_.at(link)->received)
        if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m);
    return out;
}
