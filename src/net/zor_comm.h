#pragma once
// Tzor_Commute, the one transport of the client: the two links to the game server, the receive path
// (frames cut from the stream, descrambled, one message taken out of each, queued as type and body),
// the two send lists with their pacing, the framing and scramble of outgoing messages, and the
// transport's part of the server hand-over.
//
// Who drives it:
//  - the frame calls platform::PollNetwork(), which delivers the socket events (the read event runs
//    SocketRead);
//  - the stage controller's tick drains the queue with PopMessage (or receiveTypes/receiveBodies item 0),
//    one message at a time, each in its own guard, then calls PumpSend(FrameTick) and FlushOutput();
//  - builders hand finished messages to QueueMessage.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/wire_keys.h"
#include "platform/socket.h"

class Tzor_Commute {
public:
    using SocketFactory = std::function<std::unique_ptr<platform::ClientSocket>()>;
    using ErrorHandler = std::function<void(platform::SocketError kind, int& errorCode)>;

    // Makes both sockets (real TCP sockets unless a test passes its own factory) and wires their events.
    explicit Tzor_Commute(const SocketFactory& makeSocket = {});
    ~Tzor_Commute();
    Tzor_Commute(const Tzor_Commute&) = delete;
    Tzor_Commute& operator=(const Tzor_Commute&) = delete;

    // ---- state, in the order the transport keeps it ----
    uint32_t sendDebt = 0;     // ms of send cost not yet paid off
    uint32_t lastSendTick = 0; // FrameTick of the last paced send
    bool firstReplyMode = true;
    std::string streamBuffer;  // descrambled bytes waiting for message extraction (raw in first-reply mode)
    std::string outputBuffer;  // framed, scrambled bytes the socket has not taken yet
    bool connected = false;
    bool handOverPending = false;
    bool secondLinkConfirmed = false;
    std::deque<uint32_t> receiveTypes;
    std::deque<std::string> receiveBodies;
    static constexpr int32_t normalCost = 180;
    static constexpr int32_t highTypeCost = 60;
    std::unique_ptr<platform::ClientSocket> firstSocket;
    std::unique_ptr<platform::ClientSocket> secondSocket;
    std::string rawBuffer;     // received bytes not yet cut into frames
    bool onSecondLink = false;
    // Never read here: set by the handler of incoming type 169 and read by features that refuse actions.
    bool restrictedMode = false;
    std::deque<std::string> normalList;
    std::deque<std::string> priorityList;

    // True while the whole normal list goes out each frame: a battle is in progress, or the own
    // character's ship-state flag is on. Set by the stage controller; empty means paced.
    std::function<bool()> sendUnpaced;

    // ---- links ----
    platform::ClientSocket& ActiveSocket() { return onSecondLink ? *secondSocket : *firstSocket; }
    void Connect(const std::string& address, int port);
    // Replace the connect, disconnect and error handlers of the active socket (the read event stays).
    void SetOnConnect(std::function<void()> handler);
    void SetOnDisconnect(std::function<void()> handler);
    void SetOnError(ErrorHandler handler);
    void Disconnect();
    void DrainOutput();
    std::string GetLocalAddress() const;

    // ---- receive path ----
    // The read event: takes what the socket holds and runs the receive path. Raises GeneralError for a
    // first reply that starts with no marker and for more than 10,000 unusable bytes or bytes left
    // behind a message; the read event wired by the constructor logs and drops those.
    void SocketRead(platform::ClientSocket& socket);
    // The receive path over bytes already read (the read event's work after the socket read).
    void TakeReceived(std::string_view bytes);
    // Takes one message out of the start of the buffer; see zor_comm.cpp.
    void ParseMessages(std::string& buffer);
    void Rekey(uint32_t seed);
    void DescrambleFrame(std::string& frame) const;
    const CheckValueSource& CheckValues() const { return checks_; }

    // The consumer side of the queue: item 0 of both lists, removed. False when the queue is empty.
    bool PopMessage(uint32_t& type, std::string& body);

    // ---- send path ----
    // Type 2, 3 or 4 to the priority list, any other to the normal list. RangeError for an empty
    // message. Returns the message's length.
    size_t QueueMessage(std::string message);
    // One send step per frame; `now` is the frame's FrameTick.
    void PumpSend(uint32_t now);
    void FlushOutput();
    void FrameMessage(std::string& message) const;
    void ScrambleFrame(std::string& framed) const;
    // Kind 1: the short-form marker at the current position; 2: the long-form one; otherwise empty.
    std::string MarkerFor(int kind) const;
    static void EncodeVariant(int variant, std::string& bytes);
    static void DecodeVariant(int variant, std::string& bytes);
    // What a message costs the pacing budget.
    int32_t SendCost(const std::string& message) const;
    // The connect handler's clearing: messages queued while no link was up are dropped.
    void ClearSendLists();

    // ---- the transport's steps of the server hand-over ----
    // Step 1 (announcement): the hand-over is no longer pending and the first link is closed; its
    // disconnect event follows at once.
    void BeginHandOver();
    // Step 2 (the link-loss handler asks): a loss of the first link after an announcement marks the
    // hand-over as pending and returns true. A loss of the second link, or one without an announcement
    // (ticket 0 or the start-up value), returns false: the caller ends the game.
    bool TakeHandOverDisconnect(int32_t handOverTicket);
    // Step 3 (frame): a pending hand-over switches to the second socket.
    void SwitchLinkIfPending();
    // Step 4's condition (frame): the second link is to be opened now.
    bool SecondLinkWanted(bool handOverDone) const;
    // Step 4's reset of what belongs to the old link.
    void ResetLinkForHandOver();
    // Step 7 (handler of incoming type 49): on the second link the hand-over is complete. Returns
    // whether it was confirmed now.
    bool ConfirmSecondLink();

private:
    void WireSocket(platform::ClientSocket& socket);
    int Offer();
    void TakeOne(std::deque<std::string>& list);
    void FirstReplyFrame(const std::string& frame);
    void Queue(uint8_t type, std::string body);
    void NoteLoginAnswer(uint8_t type, const std::string& body);

    CheckValueSource checks_;
};

// The start-up value of the main window's hand-over ticket; 0 means shutdown. Any other value means
// the server announced a hand-over.
constexpr int32_t HandOverNoTicket = 384679;
