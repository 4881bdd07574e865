#pragma once
// A headless stand-in for the stage controller's connection duties, for wire tests: it connects and
// logs in, runs the frame's hand-over steps, drains the receive queue, handles the few messages the
// wire depends on (the login answer, 49, 50/67) and records everything else, then pumps the sends.
// It makes the global transport and message builder and destroys them at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/handover.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"

class WireTestClient {
public:
    explicit WireTestClient(std::string address, int port, const Tzor_Commute::SocketFactory& sockets = {});
    ~WireTestClient();
    WireTestClient(const WireTestClient&) = delete;
    WireTestClient& operator=(const WireTestClient&) = delete;

    Tzor_Commute& commute;
    Tzor_MsgSender& sender;

    std::string address;
    int port;
    std::string account, password;
    uint32_t frameTick = 1'000'000;
    // Each frame sends the whole normal list, as the client does in a battle.
    bool sendUnpaced = false;
    int32_t ownId = 0;
    int32_t handOverTicket = HandOverNoTicket;
    bool handOverDone = false;
    bool handOverAnnounced = false;
    bool loggedIn = false;
    int linkErrors = 0;
    // Messages of the fatal path (the box whose OK ends the game), in order.
    std::vector<std::string> fatal;
    // Every message the queue gave, in order.
    std::vector<std::pair<uint8_t, std::string>> received;

    void ConnectAndLogin(const std::string& account, const std::string& password);
    // One frame: socket events, the hand-over steps, the queue, the sends; the tick moves 20 ms on.
    void Frame();
    // Frames until done() holds, waiting briefly for the network between frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 500);
    // Messages of one type received so far.
    std::vector<std::string> ReceivedOfType(uint8_t type) const;

private:
    void OnLinkConnect();
    void OnLinkDisconnect();
    void OnLinkError(platform::SocketError kind, int& code);
    void Dispatch(uint8_t type, const std::string& body);
};

// The login request as the client's builder lays it out (type 1, sub-type 0, account, password and the
// client's version), for tests that play the server's side.
std::string LoginRequestBytes(const std::string& account, const std::string& password);
