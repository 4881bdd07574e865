#pragma once
// TCP links of the client and of the practice servers, polled by the frame: no threads. Every event
// (connect, read, disconnect, error) is delivered on the thread that calls PollNetwork or WaitNetwork,
// so game code sees them between frames, never inside one of its own calls (Close excepted, below).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What an error event is about. A link closed by the peer with an error (a reset) is reported as an
// error of kind Disconnect, without a disconnect event.
enum class SocketError : int { General = 0, Send = 1, Receive = 2, Connect = 3, Disconnect = 4, Accept = 5, Lookup = 6 };

// Runs every event that is ready, without waiting. Called once per frame.
void PollNetwork();
// Waits at most maxMs for the first event, then runs every event that is ready. For servers and tests.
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

// A listening socket bound to 127.0.0.1 only.
class ListenSocket {
public:
    ListenSocket();
    ~ListenSocket();
    ListenSocket(const ListenSocket&) = delete;
    ListenSocket& operator=(const ListenSocket&) = delete;

    std::function<void(std::unique_ptr<ServerConnection>)> onAccept;

    // Port 0 picks a free port. False when the port cannot be bound.
    bool Listen(uint16_t port);
    uint16_t Port() const;
    void Close();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
