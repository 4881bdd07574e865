/*
 * Runs client links, accepted server links and the listener on one shared io_context, whose
 * handlers run only inside PollNetwork and WaitNetwork. An operation is started with a handler
 * that shares ownership of a state block; a later poll runs the handler, which reaches the socket
 * object through the block's owner pointer, cleared by the object's destructor. Received bytes
 * gather in a pending string until ReceiveText takes them, and server sends wait in a queue
 * drained one write at a time. Late handlers are told apart by a generation number on the client
 * and by an open flag on the server side.
 */
#include "platform/socket.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>

#include <asio.hpp>

namespace platform {
namespace {

// Built on first use, so a socket made during static initialization still finds it.
asio::io_context& Io() {
    static asio::io_context io;
    return io;
}

using asio::ip::tcp;

// What the current poll has taken so far (PollReadBudget, PollEventBudget).
struct PollTaken {
    // Added to by the read handlers of both client and server links, not by the loop that checks
    // it.
    size_t readBytes = 0;
    size_t events = 0;
};
PollTaken& Taken() {
    static PollTaken taken;
    return taken;
}

// Runs ready events one at a time until none is ready or the poll's budget is spent. What is left stays
// queued in the io_context (or unread in the system) for the next poll.
void RunWithinBudget() {
    auto& io = Io();
    PollTaken& taken = Taken();
    // Tested before each event, so the last read may overshoot: at 262,143 bytes one more read of
    // 16,384 still runs and the poll ends at 278,527.
    while (taken.readBytes < PollReadBudget && taken.events < PollEventBudget) {
        if (io.poll_one() == 0) break;
        ++taken.events;
    }
}

// Asynchronous operations outlive the objects that started them; their handlers hold this state and
// check that its owner still exists and that the operation belongs to the current link.
struct TcpState {
    explicit TcpState(class TcpClientSocket* o) : owner(o) {}
    tcp::socket socket{Io()};
    // Null once the socket object is gone; handlers test it before anything else.
    class TcpClientSocket* owner;
    // Raised whenever a link is opened, closed, fails or is destroyed. A handler keeps the number
    // it started with: if Open made it 1, Close 2 and a new Open 3, a late handler holding 1
    // returns without effect.
    unsigned generation = 0;
    // Kept here rather than in the socket object, because a read in flight still refers to it
    // after that object is destroyed.
    std::array<char, ReadChunk> buffer{};
};

class TcpClientSocket final : public ClientSocket {
public:
    TcpClientSocket() : state_(std::make_shared<TcpState>(this)) {}
    ~TcpClientSocket() override {
        // No event is fired from here. Closing makes outstanding operations complete at a later
        // poll, where they find no owner and only release the state.
        state_->owner = nullptr;
        ++state_->generation;
        asio::error_code ec;
        state_->socket.close(ec);
    }

    void Open() override {
        if (active_) return;
        active_ = true;
        unsigned gen = ++state_->generation;
        asio::error_code ec;
        tcp::endpoint endpoint;
        // An error here means that the address is not in numeric form, and sends it down the
        // lookup path.
        auto address = asio::ip::make_address(Address(), ec);
        if (!ec) {
            endpoint = tcp::endpoint(address, static_cast<uint16_t>(Port()));
        } else {
            // A host name: the lookup blocks; launchers pass dotted addresses, so this is the rare case.
            tcp::resolver resolver(Io());
            auto results = resolver.resolve(Address(), std::to_string(Port()), ec);
            if (ec || results.empty()) {
                active_ = false;
                // The generation is left at gen so that the posted error passes its check at the
                // next poll. A lookup that succeeds with no results is reported as code 1.
                PostError(gen, SocketError::Lookup, ec ? ec.value() : 1);
                return;
            }
            // Only the first address found is tried.
            endpoint = *results.begin();
        }
        std::shared_ptr<TcpState> st = state_;
        // async_connect opens a closed socket by itself, so the same socket object serves again
        // after Close.
        st->socket.async_connect(endpoint, [st, gen](const asio::error_code& err) {
            if (!st->owner || st->generation != gen) return;
            st->owner->Connected(err);
        });
    }

    void Close() override {
        if (!active_) return;
        // Remembered because the flags are cleared before the event: the disconnect handler sees
        // an inactive socket and may call Open again.
        bool wasConnected = connected_;
        active_ = connected_ = false;
        ++state_->generation;
        asio::error_code ec;
        state_->socket.close(ec);
        // A local close drops unread bytes; when the peer closes, Received leaves them for
        // ReceiveText.
        pending_.clear();
        if (wasConnected) FireDisconnect();
    }

    bool Active() const override { return active_; }
    bool Connected() const override { return connected_; }

    std::string ReceiveText() override { return std::exchange(pending_, std::string()); }

    int SendBuf(const void* data, int count) override {
        if (!connected_) return 0;
        if (count <= 0) return 0;
        asio::error_code ec;
        // May take only part of the data: if 600 of 1000 bytes are taken, the caller has to offer
        // the other 400 again.
        size_t n = state_->socket.write_some(asio::buffer(data, static_cast<size_t>(count)), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) return -1;
        if (ec) {
            // Posted, not fired, so the error handler never runs inside the caller's SendBuf. The
            // link stays marked as connected, and a Close before the next poll cancels the report.
            PostError(state_->generation, SocketError::Send, ec.value());
            return -1;
        }
        return static_cast<int>(n);
    }

    std::string LocalAddress() const override {
        if (!connected_) return {};
        asio::error_code ec;
        auto ep = state_->socket.local_endpoint(ec);
        return ec ? std::string() : ep.address().to_string();
    }

    void Connected(const asio::error_code& err) {
        if (err) {
            // All state is reset before the error event, so its handler may call Open again.
            active_ = false;
            ++state_->generation;
            asio::error_code ec;
            state_->socket.close(ec);
            FireError(SocketError::Connect, err.value());
            return;
        }
        connected_ = true;
        asio::error_code ec;
        // Without this, write_some in SendBuf would wait for room instead of returning
        // would_block. no_delay then lets small sends go out without being held back to be merged.
        state_->socket.non_blocking(true, ec);
        state_->socket.set_option(tcp::no_delay(true), ec);
        StartRead();
        FireConnect();
    }

private:
    void StartRead() {
        std::shared_ptr<TcpState> st = state_;
        // One read is in flight per link, since every read fills the same buffer; the captured
        // state keeps that buffer alive.
        unsigned gen = st->generation;
        st->socket.async_read_some(asio::buffer(st->buffer), [st, gen](const asio::error_code& err, size_t n) {
            if (!st->owner || st->generation != gen) return;
            st->owner->Received(err, n);
        });
    }

    void Received(const asio::error_code& err, size_t n) {
        if (!err) {
            Taken().readBytes += n;
            // The bytes must be copied out before StartRead hands the buffer to the next read.
            pending_.append(state_->buffer.data(), n);
            // Reading goes on before the handler runs, so a handler that raises leaves the link whole.
            StartRead();
            FireRead();
            return;
        }
        if (err == asio::error::operation_aborted) return;
        bool orderly = err == asio::error::eof;
        active_ = connected_ = false;
        ++state_->generation;
        asio::error_code ec;
        state_->socket.close(ec);
        if (orderly)
            FireDisconnect();
        else
            FireError(SocketError::Disconnect, err.value());
    }

    void PostError(unsigned gen, SocketError kind, int code) {
        std::shared_ptr<TcpState> st = state_;
        asio::post(Io(), [st, gen, kind, code] {
            if (!st->owner || st->generation != gen) return;
            st->owner->ReportError(kind, code);
        });
    }

public:
    void ReportError(SocketError kind, int code) { FireError(kind, code); }

private:
    std::shared_ptr<TcpState> state_;
    bool active_ = false;
    bool connected_ = false;
    std::string pending_;
};

}  // namespace

void PollNetwork() {
    Taken() = {};
    // An io_context that has run out of work is stopped and would run nothing more until
    // restarted.
    Io().restart();
    RunWithinBudget();
}

void WaitNetwork(int maxMs) {
    auto& io = Io();
    Taken() = {};
    io.restart();
    // This event runs outside RunWithinBudget, so it is counted by hand. With maxMs at 0 or below
    // there is no wait.
    if (maxMs > 0 && io.run_one_for(std::chrono::milliseconds(maxMs)) > 0) ++Taken().events;
    // Running the last outstanding operation stops the context again, which would hide events
    // queued since.
    io.restart();
    RunWithinBudget();
}

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<TcpClientSocket>(); }

// ---- server side ----

struct ServerConnection::State : std::enable_shared_from_this<ServerConnection::State> {
    explicit State(tcp::socket s) : socket(std::move(s)) {}
    tcp::socket socket;
    ServerConnection* owner = nullptr;
    bool open = true;
    // Set by Close: new sends are refused while the queue drains.
    bool closing = false;
    bool writing = false;
    std::string pending;
    // The front block is the one being written. A deque does not move its elements when one is
    // added at the back, so Send may queue more during a write.
    std::deque<std::string> outgoing;
    // Falls only when a whole block has gone: after sends of 100 and 50 bytes it is 150, then 50,
    // then 0.
    size_t unsent = 0;
    std::array<char, ReadChunk> buffer{};

    void StartRead() {
        auto self = shared_from_this();
        socket.async_read_some(asio::buffer(buffer), [self](const asio::error_code& err, size_t n) {
            if (!self->open) return;
            if (err) {
                // Shut comes first, so onClose already sees Connected() false.
                self->Shut();
                if (self->owner && self->owner->onClose) self->owner->onClose();
                return;
            }
            Taken().readBytes += n;
            self->pending.append(self->buffer.data(), n);
            self->StartRead();
            if (self->owner && self->owner->onRead) self->owner->onRead();
        });
    }

    void StartWrite() {
        // Overlapping writes could interleave their bytes, so Send only queues while one is
        // running and its handler starts the next.
        if (writing || outgoing.empty() || !open) return;
        writing = true;
        auto self = shared_from_this();
        asio::async_write(socket, asio::buffer(outgoing.front()), [self](const asio::error_code& err, size_t n) {
            self->writing = false;
            if (!self->open) return;
            if (err) {
                self->Shut();
                if (self->owner && self->owner->onClose) self->owner->onClose();
                return;
            }
            self->unsent -= n;
            self->outgoing.pop_front();
            // The last block of a link being closed has gone out. onClose is not called, as this
            // end asked for the close.
            if (self->outgoing.empty() && self->closing)
                self->Shut();
            else
                self->StartWrite();
        });
    }

    void Shut() {
        if (!open) return;
        open = false;
        asio::error_code ec;
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        outgoing.clear();
        unsent = 0;
    }
};

ServerConnection::ServerConnection(std::shared_ptr<State> state) : state_(std::move(state)) {
    state_->owner = this;
    // Needs a state already held by a shared_ptr. Its handler runs at a later event, which leaves
    // onAccept time to set onRead and onClose.
    state_->StartRead();
}

ServerConnection::~ServerConnection() {
    state_->owner = nullptr;
    state_->Shut();
}

bool ServerConnection::Connected() const { return state_->open && !state_->closing; }

std::string ServerConnection::ReceiveText() { return std::exchange(state_->pending, std::string()); }

void ServerConnection::Send(std::string_view bytes) {
    if (!state_->open || state_->closing || bytes.empty()) return;
    state_->outgoing.emplace_back(bytes);
    state_->unsent += bytes.size();
    state_->StartWrite();
}

void ServerConnection::Close() {
    if (!state_->open) return;
    state_->closing = true;
    if (state_->outgoing.empty()) state_->Shut();
}

void ServerConnection::Abort() {
    if (!state_->open) return;
    // A reset rather than an orderly close: the peer sees the link fail.
    asio::error_code ec;
    // Zero linger makes close send a reset. Shut is not used because its shutdown call would begin
    // an orderly end first.
    state_->socket.set_option(asio::socket_base::linger(true, 0), ec);
    state_->open = false;
    state_->outgoing.clear();
    state_->unsent = 0;
    state_->socket.close(ec);
}

size_t ServerConnection::Unsent() const { return state_->unsent; }

struct ListenSocket::State : std::enable_shared_from_this<ListenSocket::State> {
    tcp::acceptor acceptor{Io()};
    asio::steady_timer retry{Io()};
    ListenSocket* owner = nullptr;
    bool open = false;
    int retryMs = 0;  // the wait after the last failed accept; 0 after a success

    void StartAccept() {
        auto self = shared_from_this();
        acceptor.async_accept([self](const asio::error_code& err, tcp::socket s) {
            if (!self->open) return;
            if (err) {
                self->RetryLater(err);
                return;
            }
            self->retryMs = 0;
            // With no onAccept set, the accepted socket is closed as it goes out of scope.
            if (self->owner && self->owner->onAccept) {
                auto state = std::make_shared<ServerConnection::State>(std::move(s));
                self->owner->onAccept(std::make_unique<ServerConnection>(state));
            }
            // onAccept may have closed the listener.
            if (self->open) self->StartAccept();
        });
    }

    // A failed accept leaves the pending connection in the backlog, so trying again at once fails again
    // at once: wait, longer after each failure in a row.
    void RetryLater(const asio::error_code& err) {
        // Failures in a row wait 50, 100, 200, 400, 800, then 1000 ms, where the doubling is
        // capped.
        retryMs = retryMs == 0 ? AcceptRetryFirstMs : std::min(retryMs * 2, AcceptRetryMaxMs);
        if (owner && owner->onAcceptError) owner->onAcceptError(err.value(), retryMs);
        // onAcceptError may have called Close, and then no timer must be started.
        if (!open) return;
        auto self = shared_from_this();
        retry.expires_after(std::chrono::milliseconds(retryMs));
        retry.async_wait([self](const asio::error_code& waitErr) {
            if (waitErr || !self->open) return;
            self->StartAccept();
        });
    }
};

ListenSocket::ListenSocket() : state_(std::make_shared<State>()) { state_->owner = this; }

ListenSocket::~ListenSocket() {
    // Cleared before Close so that no late handler calls back into this object.
    state_->owner = nullptr;
    Close();
}

bool ListenSocket::Listen(uint16_t port) {
    // Listening again replaces the earlier port; if the new one cannot be bound, the socket stays
    // closed.
    Close();
    asio::error_code ec;
    tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    auto& a = state_->acceptor;
    a.open(endpoint.protocol(), ec);
    // Each step runs only if those before it succeeded, so ec keeps the first failure.
    if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        asio::error_code ignored;
        a.close(ignored);
        return false;
    }
    state_->open = true;
    state_->StartAccept();
    return true;
}

uint16_t ListenSocket::Port() const {
    // Gives the port the system picked after Listen(0), and 0 when not listening.
    asio::error_code ec;
    auto ep = state_->acceptor.local_endpoint(ec);
    return ec ? 0 : ep.port();
}

void ListenSocket::Close() {
    if (!state_->open) return;
    // Cleared before the cancel and close, whose handlers then return at once. Resetting retryMs
    // lets the next Listen start again from the shortest wait.
    state_->open = false;
    state_->retryMs = 0;
    state_->retry.cancel();
    asio::error_code ec;
    state_->acceptor.close(ec);
}

}  // namespace platform
