#pragma once
// TCP links of the client and of the practice servers, polled by the frame: no threads. Every event
// (connect, read, disconnect, error) is delivered on the thread that calls PollNetwork or WaitNetwork,
// so game code sees them between frames, never inside one of its own calls (Close excepted, below).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What an error event is about. A link closed by the peer with an error (a reset) is reported as an
// error of kind Disconnect, without a disconnect event.
enum class SocketError : int { General = 0, Send = 1, Receive = 2, Connect = 3, Disconnect = 4, Accept = 5, Lookup = 6 };

// What one poll may take, so that a flooding peer can neither stall a frame nor pile up bytes faster
// than the frame hands them on: once a poll's read events have delivered PollReadBudget bytes (all
// links together), or it has run PollEventBudget events of any kind, it stops; whatever else is ready
// stays with the system and runs at the next poll. One read delivers at most ReadChunk bytes, so a poll
// takes less than PollReadBudget + ReadChunk bytes.
constexpr size_t PollReadBudget = 256 * 1024;
constexpr size_t PollEventBudget = 4096;
constexpr size_t ReadChunk = 16 * 1024;

// Runs the events that are ready, without waiting, within the poll budget. Called once per frame.
void PollNetwork();
// Waits at most maxMs for the first event, then runs what is ready within the poll budget. For servers
// and tests.
void WaitNetwork(int maxMs);

// The client side of one link. Sends never block: SendBuf returns the bytes the system took, 0 when not
// connected, -1 when it would block or failed (a failure is reported by an error event of kind Send at
// the next poll). The error handler may set the code to 0; a socket never raises whatever it holds.
class ClientSocket {
public:
    virtual ~ClientSocket() = default;

    std::function<void()> onConnect;
    std::function<void()> onDisconnect;
    std::function<void()> onRead;
    std::function<void(SocketError kind, int& errorCode)> onError;

    void SetAddress(std::string address) { address_ = std::move(address); }
    void SetPort(int port) { port_ = port; }
    const std::string& Address() const { return address_; }
    int Port() const { return port_; }

    // Activates the socket: the connection completes later, reported by the connect event, or fails,
    // reported by an error event of kind Connect (or Lookup for a name that does not resolve).
    virtual void Open() = 0;
    // Deactivates the socket. When the link was up, the disconnect event runs before Close returns.
    virtual void Close() = 0;
    // Connecting or connected.
    virtual bool Active() const = 0;
    virtual bool Connected() const = 0;
    // The bytes received and not yet taken; empty when there are none.
    virtual std::string ReceiveText() = 0;
    virtual int SendBuf(const void* data, int count) = 0;
    // The local address of the link in dotted form; empty when not connected.
    virtual std::string LocalAddress() const = 0;

protected:
    void FireConnect() { if (onConnect) onConnect(); }
    void FireDisconnect() { if (onDisconnect) onDisconnect(); }
    void FireRead() { if (onRead) onRead(); }
    void FireError(SocketError kind, int code) {
        if (onError) onError(kind, code);
    }

private:
    std::string address_;
    int port_ = 0;
};

// The socket of a real TCP link.
std::unique_ptr<ClientSocket> MakeTcpClientSocket();

// One accepted link of a server. Sends are queued and go out as the peer takes them.
class ServerConnection {
public:
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    std::function<void()> onRead;
    // The peer closed the link, or it failed; the connection is then closed.
    std::function<void()> onClose;

    bool Connected() const;
    std::string ReceiveText();
    void Send(std::string_view bytes);
    // Closes the link once everything sent so far has gone out.
    void Close();
    // Closes at once, dropping what has not gone out.
    void Abort();
    // Bytes queued and not yet taken by the system.
    size_t Unsent() const;

    struct State;
    explicit ServerConnection(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

// A listening socket bound to 127.0.0.1 only. When an accept fails (out of descriptors, say) it waits
// before trying again, AcceptRetryFirstMs at first and twice as long after each further failure, up to
// AcceptRetryMaxMs, instead of spinning on a connection that cannot be taken yet.
class ListenSocket {
public:
    static constexpr int AcceptRetryFirstMs = 50;
    static constexpr int AcceptRetryMaxMs = 1000;

    ListenSocket();
    ~ListenSocket();
    ListenSocket(const ListenSocket&) = delete;
    ListenSocket& operator=(const ListenSocket&) = delete;

    std::function<void(std::unique_ptr<ServerConnection>)> onAccept;
    // An accept failed with the system's error code; the next try comes after retryMs.
    std::function<void(int errorCode, int retryMs)> onAcceptError;

    // Port 0 picks a free port. False when the port cannot be bound.
    bool Listen(uint16_t port);
    uint16_t Port() const;
    void Close();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
