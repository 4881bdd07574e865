#pragma once
// Tzor_Commute, the one transport of the client: the two links to the game server, the receive path
// (frames cut from the stream, descrambled, one message taken out of each, queued as type and body),
// the two send lists with their pacing, the framing and scramble of outgoing messages, and the
// transport's part of the server hand-over.
//
// Who drives it:
//  - the frame calls platform::PollNetwork(), which delivers the socket events (the read event runs
//    SocketRead) within the poll's budget;
//  - the stage controller's tick pops every queued message and hands it to the routing table, which runs
//    it in its own guard (net/message_guard.h); then it calls PumpSend(FrameTick, ...) and FlushOutput();
//  - builders hand finished messages to QueueMessage.
//
// Its state is private; what other subsystems read or set has an accessor below, and tests reach the
// rest through Tzor_CommuteTestView (tests/support/wire_fake_socket.h).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "base/hook.h"

#include "net/wire_keys.h"
#include "platform/socket.h"

class Tzor_Commute {
public:
    using SocketFactory = std::function<std::unique_ptr<platform::ClientSocket>()>;
    using ErrorHandler = std::function<void(platform::SocketError kind, int& errorCode)>;
    using Dispatcher = std::function<void(uint32_t type, const std::string& body)>;

    static constexpr int32_t normalCost = 180;
    static constexpr int32_t highTypeCost = 60;
    // More unusable bytes than this in the stream buffer, or left behind a message, is a receive error.
    static constexpr size_t StreamErrorSize = 10000;
    // The receive queue holds at most this many messages and this many body bytes. A message that would
    // pass either drops the link: its socket is closed (the disconnect event takes the client's road for
    // a lost link) and the read raises the receive error "网路资料接收错误！！". The tick empties the
    // queue every frame and a poll takes less than platform::PollReadBudget + ReadChunk bytes, so only a
    // flood that the frame does not keep up with ever comes near.
    static constexpr size_t ReceiveQueueMessageCap = 65536;
    static constexpr size_t ReceiveQueueByteCap = 8u << 20;
    // Receive notes (messages completed across frames, bytes dropped behind a message, errors beyond the
    // first of a read) written to the error log per link; one more line says that the rest are dropped.
    static constexpr int ReceiveNotesPerLink = 64;

    // Makes both sockets (real TCP sockets unless a test passes its own factory) and wires their events.
    explicit Tzor_Commute(const SocketFactory& makeSocket = {});
    ~Tzor_Commute();
    Tzor_Commute(const Tzor_Commute&) = delete;
    Tzor_Commute& operator=(const Tzor_Commute&) = delete;

    // ---- state that other subsystems read or set ----
    // The active link is up: set by the stage controller's connect handler, cleared by its disconnect
    // handler and by the hand-over reset.
    bool Connected() const { return connected; }
    void SetConnected(bool on) { connected = on; }
    bool FirstReplyMode() const { return firstReplyMode; }
    bool HandOverPending() const { return handOverPending; }
    bool SecondLinkConfirmed() const { return secondLinkConfirmed; }
    bool OnSecondLink() const { return onSecondLink; }
    // Sub-code 66 of incoming type 50 moves to the second link directly; it stays there for the run.
    void SetOnSecondLink() { onSecondLink = true; }
    // Never read here: set by the handler of incoming type 169 and read by features that refuse actions.
    bool RestrictedMode() const { return restrictedMode; }
    void SetRestrictedMode(bool on) { restrictedMode = on; }
    // The server announced it is saving (a bulletin sets and clears it): the battle's units and some
    // input actions wait while it is set.
    bool ServerSaving() const { return serverSaving; }
    void SetServerSaving(bool on) { serverSaving = on; }

    // ---- links ----
    platform::ClientSocket& ActiveSocket() { return onSecondLink ? *secondSocket : *firstSocket; }
    const platform::ClientSocket& FirstSocket() const { return *firstSocket; }
    const platform::ClientSocket& SecondSocket() const { return *secondSocket; }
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
    // first reply that starts with no marker, for more than 10,000 unusable bytes or bytes left behind a
    // message, and for a full receive queue (which drops the link); the read event wired by the
    // constructor logs and drops those.
    void SocketRead(platform::ClientSocket& socket);
    // The receive path over bytes already read (the read event's work after the socket read). Every
    // whole frame is taken, also those behind a frame that raised; the first error is raised at the end.
    void TakeReceived(std::string_view bytes);
    // Takes one message out of the start of the buffer; see zor_comm.cpp.
    void ParseMessages(std::string& buffer);
    void Rekey(uint32_t seed);
    void DescrambleFrame(std::string& frame) const;
    const CheckValueSource& CheckValues() const { return checks_; }

    // The consumer side of the queue: item 0 of both lists, removed. False when the queue is empty.
    bool PopMessage(uint32_t& type, std::string& body);
    // Every queued message in arrival order, each handed to `dispatch` in its own guard
    // (RunMessageGuarded). Returns how many were handed over.
    size_t DrainReceiveQueue(const Dispatcher& dispatch);
    size_t QueuedMessages() const { return receiveTypes.size(); }

    // ---- send path ----
    // Type 2, 3 or 4 to the priority list, any other to the normal list. RangeError for an empty
    // message. Returns the message's length.
    size_t QueueMessage(std::string message);
    // One send step per frame; `now` is the frame's FrameTick. `unpaced` sends the whole normal list at
    // once: the stage controller asks for it while a battle is in progress or the own character's
    // ship-state flag is on.
    void PumpSend(uint32_t now, bool unpaced = false);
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
    friend struct Tzor_CommuteTestView;

    void WireSocket(platform::ClientSocket& socket);
    int Offer();
    void TakeOne(std::deque<std::string>& list);
    void TakeFrame(std::string_view raw);
    void FirstReplyFrame(std::string_view frame);
    void DescrambleGathered(std::string& bytes);
    void Queue(uint8_t type, std::string body);
    void NoteLoginAnswer(uint8_t type, std::string_view body);
    void DropFloodedLink();
    void Note(const std::string& text);
    void StartLinkState();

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
    std::unique_ptr<platform::ClientSocket> firstSocket;
    std::unique_ptr<platform::ClientSocket> secondSocket;
    std::string rawBuffer;     // received bytes not yet cut into frames
    bool onSecondLink = false;
    bool restrictedMode = false;
    bool serverSaving = false;
    std::deque<std::string> normalList;
    std::deque<std::string> priorityList;

    CheckValueSource checks_;
    // Our own bookkeeping of the receive path.
    size_t queuedBytes_ = 0;        // body bytes in the receive queue
    size_t firstReplyLength_ = 0;   // raw bytes the gathered first reply's head claims; 0: not read yet
    uint64_t gatheredDescrambled_ = 0;  // bytes descrambled while gathering first replies (for tests)
    int waitingFrames_ = 0;         // frames that a message in the stream buffer has been waiting
    bool linkDropped_ = false;      // the queue overflowed during the current read
    int notesLeft_ = ReceiveNotesPerLink;
};

// The start-up value of the main window's hand-over ticket; 0 means shutdown. Any other value means
// the server announced a hand-over.
constexpr int32_t HandOverNoTicket = 384679;
