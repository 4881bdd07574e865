#include "net/zor_comm.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "net/message_guard.h"
#include "net/scramble.h"

namespace {

constexpr std::string_view ShortMark = "\x8E\x63";
constexpr std::string_view LongMark = "\xFB\x93";

const std::string& StreamErrorText() { return "网路资料接收错误！！"_gbk; }
constexpr const char* FirstReplyErrorText = "message receive error !";

enum class Form { None, Short, Long };

// The marker and the total length n at the start of descrambled bytes: short form 8E 63 n, long form
// FB 93 n n. Form::None when neither marker is there or the length is cut off.
struct Head {
    Form form = Form::None;
    size_t length = 0;
};

Head ReadHead(std::string_view bytes) {
    bytes::Cursor c(bytes);
    const std::string_view mark = c.Bytes(2);
    Head head;
    if (mark == ShortMark) {
        head = {Form::Short, c.U8()};
    } else if (mark == LongMark) {
        head = {Form::Long, c.U16()};
    }
    return c.Overrun() ? Head{} : head;
}

// n bytes at offset, or nothing when they do not all lie inside.
std::string Piece(std::string_view bytes, size_t offset, size_t n) { return std::string(bytes::Cursor(bytes, offset).Bytes(n)); }

// The log is a witness, not a party: a log that cannot be written never costs the receive path.
void LogLine(const std::string& line) {
    try {
        LogError(line);
    } catch (const ClientError&) {
    }
}

ScrambleKeys Keys() {
    const WireTables& t = TheWireTables();
    return {t.k1, t.k2, t.k3};
}

}  // namespace

Tzor_Commute::Tzor_Commute(const SocketFactory& makeSocket) {
    SocketFactory make = makeSocket ? makeSocket : SocketFactory(platform::MakeTcpClientSocket);
    firstSocket = make();
    secondSocket = make();
    WireSocket(*firstSocket);
    WireSocket(*secondSocket);
}

Tzor_Commute::~Tzor_Commute() {
    StartMessageGuardLink();  // the last link's held-back count, if any
    // The handlers belong to objects that may already be gone; closing must not call them.
    for (auto* s : {firstSocket.get(), secondSocket.get()}) {
        if (!s) continue;
        s->onConnect = nullptr;
        s->onDisconnect = nullptr;
        s->onError = nullptr;
        s->onRead = nullptr;
        if (s->Active()) s->Close();
    }
}

void Tzor_Commute::WireSocket(platform::ClientSocket& socket) {
    platform::ClientSocket* s = &socket;
    socket.onRead = [this, s] {
        try {
            SocketRead(*s);
        } catch (const ClientError& e) {
            Note(e.what());
        }
    };
    socket.onConnect = [this] { connected = true; };
    socket.onDisconnect = [this] { connected = false; };
    socket.onError = [](platform::SocketError, int& code) { code = 0; };
}

// ---- links ----

void Tzor_Commute::Connect(const std::string& address, int port) {
    platform::ClientSocket& s = ActiveSocket();
    s.SetAddress(address);
    s.SetPort(port);
    StartLinkState();
    s.Open();
}

void Tzor_Commute::SetOnConnect(std::function<void()> handler) { ActiveSocket().onConnect = std::move(handler); }
void Tzor_Commute::SetOnDisconnect(std::function<void()> handler) { ActiveSocket().onDisconnect = std::move(handler); }
void Tzor_Commute::SetOnError(ErrorHandler handler) { ActiveSocket().onError = std::move(handler); }

void Tzor_Commute::Disconnect() {
    if (connected) DrainOutput();
    ActiveSocket().Close();
}

void Tzor_Commute::DrainOutput() {
    platform::ClientSocket& s = ActiveSocket();
    // Each round either empties the buffer or shortens it, so this ends.
    while (s.Connected() && !outputBuffer.empty()) {
        int taken = s.SendBuf(outputBuffer.data(), static_cast<int>(outputBuffer.size()));
        if (taken < 0 || static_cast<size_t>(taken) >= outputBuffer.size()) {
            outputBuffer.clear();
            return;
        }
        if (taken == 0) return;
        outputBuffer.erase(0, static_cast<size_t>(taken));
    }
}

std::string Tzor_Commute::GetLocalAddress() const {
    if (!connected) return {};
    return (onSecondLink ? *secondSocket : *firstSocket).LocalAddress();
}

// What a new link starts with on the receive side that the buffers do not say.
void Tzor_Commute::StartLinkState() {
    firstReplyLength_ = 0;
    waitingFrames_ = 0;
    notesLeft_ = ReceiveNotesPerLink;
    StartMessageGuardLink();
}

// ---- receive path ----

void Tzor_Commute::SocketRead(platform::ClientSocket& socket) { TakeReceived(socket.ReceiveText()); }

void Tzor_Commute::TakeReceived(std::string_view bytes) {
    rawBuffer.append(bytes);
    linkDropped_ = false;
    // Frames are cut by a cursor and the buffer is trimmed once: a read of many small frames then costs
    // one move of the buffer, not one per frame. A frame that raises loses only itself; the frames
    // behind it are taken now, not when the peer next sends, and the first error is raised at the end.
    size_t at = 0;
    std::exception_ptr firstError;
    while (!linkDropped_) {
        bytes::Cursor cursor(rawBuffer, at);
        const uint16_t n = cursor.U16();
        const std::string_view frame = cursor.Bytes(n);
        if (cursor.Overrun()) break;
        at = cursor.Offset();
        try {
            TakeFrame(frame);
        } catch (const ClientError& e) {
            if (!firstError)
                firstError = std::current_exception();
            else
                Note(e.what());
        }
    }
    if (linkDropped_)
        rawBuffer.clear();
    else
        rawBuffer.erase(0, at);
    if (firstError) std::rethrow_exception(firstError);
}

// The frame is a view into rawBuffer: it is copied (or appended) before anything else runs, so whatever
// the messages do to the link afterwards cannot reach it. A first reply's frames are only appended, so a
// reply in many small frames is not copied out once per frame first.
void Tzor_Commute::TakeFrame(std::string_view raw) {
    if (!firstReplyMode || raw.size() == 6) {
        // A six-byte frame in first-reply mode is read as a normal one, behind whatever was gathered; a
        // reply still being gathered has its head read anew afterwards.
        std::string frame(raw);
        if (firstReplyMode) firstReplyLength_ = 0;
        DescrambleFrame(frame);
        streamBuffer += frame;
        ParseMessages(streamBuffer);
    } else {
        FirstReplyFrame(raw);
    }
}

void Tzor_Commute::DescrambleGathered(std::string& bytes) {
    gatheredDescrambled_ += bytes.size();
    DescrambleFrame(bytes);
}

// The first reply of a link may come scrambled as one piece across several frames, so its frames are
// gathered raw and descrambled together. The gathered bytes are descrambled to read the head (marker and
// length) once there are 7 of them, and then not again until as many bytes as the head claims are
// here: a reply that comes in many small frames costs two descrambles, not one per frame. When the
// whole, descrambled once more, no longer holds what its head promised, the reply is unreadable.
// A head claims at most 65,535 bytes, so what is gathered stays below 65,535 bytes plus one frame.
void Tzor_Commute::FirstReplyFrame(std::string_view frame) {
    streamBuffer.append(frame);
    const size_t L = streamBuffer.size();
    if (L < 7 || (firstReplyLength_ != 0 && L < firstReplyLength_)) {
        ++waitingFrames_;
        return;
    }
    const bool headRead = firstReplyLength_ != 0;
    auto unreadable = [this] {
        // Dropping only the frame would leave the gathered bytes in front of every later frame.
        streamBuffer.clear();
        firstReplyLength_ = 0;
        waitingFrames_ = 0;
        throw GeneralError(FirstReplyErrorText);
    };
    std::string copy = streamBuffer;
    DescrambleGathered(copy);
    const Head head = ReadHead(copy);
    size_t end;  // raw bytes of the gathered data that the message took
    uint8_t type;
    std::string body;
    bool keepMode = false;
    bytes::Cursor cursor(copy, 3);
    if (head.form == Form::Short) {
        const size_t n = head.length;
        type = cursor.U8();
        if (L < n) {
            if (headRead) unreadable();
            firstReplyLength_ = n;
            ++waitingFrames_;
            return;
        }
        body = n > 4 ? Piece(copy, 4, n - 4) : std::string();
        keepMode = (type == 1 && cursor.U8() == 0) || type == 5 || type == 146;
        end = std::max<size_t>(n, 4);
    } else if (head.form == Form::Long) {
        // Bytes 5-6 stand for the type byte; from here the message counts one byte less.
        const size_t n = head.length;
        cursor.Seek(4);
        type = TakeSeededType(cursor.U16());
        if (L < n) {
            if (headRead) unreadable();
            firstReplyLength_ = n;
            ++waitingFrames_;
            return;
        }
        body = n > 6 ? Piece(copy, 6, n - 6) : std::string();
        end = std::max<size_t>(n, 6);
    } else {
        unreadable();
        return;
    }
    const int frames = waitingFrames_ + 1;
    firstReplyLength_ = 0;
    waitingFrames_ = 0;
    if (frames > 1) Note(fmt::format("first reply type {}, {} bytes, gathered across {} frames", type, end, frames));
    Queue(type, body);
    NoteLoginAnswer(type, body);
    streamBuffer = end < L ? streamBuffer.substr(end) : std::string();
    if (keepMode) {
        // The mode takes one message a frame and keeps what follows it: without a bound, frames that
        // pack several answers would pile them up for ever. Too much is dropped as in ParseMessages.
        if (streamBuffer.size() > StreamErrorSize) {
            streamBuffer.clear();
            throw GeneralError(StreamErrorText());
        }
        return;
    }
    firstReplyMode = false;
    if (!streamBuffer.empty()) {
        DescrambleFrame(streamBuffer);
        ParseMessages(streamBuffer);
    }
}

// Takes at most one message out of the start of the buffer. A message longer than the buffer waits for
// the next frame; whatever follows a message in its frame is dropped. A buffer that starts with no
// marker is dropped whole, so the next frame starts afresh instead of queueing behind it for ever.
// Messages completed across frames and dropped bytes are noted in the error log by type and length.
void Tzor_Commute::ParseMessages(std::string& buffer) {
    if (buffer.size() < 4) {
        if (!buffer.empty()) ++waitingFrames_;
        return;
    }
    const Head head = ReadHead(buffer);
    size_t n = head.length;
    uint8_t type;
    std::string body;
    size_t left;  // R: what is left of the buffer once the message is taken
    if (head.form == Form::Short) {
        if (n > buffer.size()) {
            ++waitingFrames_;
            return;
        }
        type = bytes::Cursor(buffer, 3).U8();
        body = n > 4 ? Piece(buffer, 4, n - 4) : std::string();
        // A length of 4 or less takes nothing out of the buffer.
        left = n > 4 ? buffer.size() - n : buffer.size();
        n = std::max<size_t>(n, 4);
    } else if (head.form == Form::Long && n >= 5) {
        if (n > buffer.size()) {
            ++waitingFrames_;
            return;
        }
        type = bytes::Cursor(buffer, 4).U8();
        body = Piece(buffer, 5, n - 5);
        left = buffer.size() - n;
    } else {
        const size_t held = buffer.size();
        buffer.clear();
        waitingFrames_ = 0;
        Note(fmt::format("{} received bytes that start no message dropped", held));
        if (held > StreamErrorSize) throw GeneralError(StreamErrorText());
        return;
    }
    const size_t after = buffer.size() - n;
    const int frames = waitingFrames_ + 1;
    buffer.clear();
    waitingFrames_ = 0;
    if (frames > 1) Note(fmt::format("incoming message type {}, {} bytes, completed across {} frames", type, n, frames));
    if (after > 0) Note(fmt::format("incoming message type {}, {} bytes: {} bytes after it in its frame dropped", type, n, after));
    // Only the short form carries the server's new seed (153/4); a long 153/4 is an ordinary message, and
    // rekeying on it would leave the client reading with keys the server never took.
    bytes::Cursor rekey(body);
    const bool rekeys = head.form == Form::Short && type == 153 && rekey.U8() == 4;
    const uint32_t seed = rekey.U32();
    // A type 1 here is no login answer: the answer is the link's first reply, and one the server sends
    // later (or a stray one) must not change the keys the rest of the link is read and written with.
    Queue(type, body);
    if (rekeys && !rekey.Overrun()) Rekey(seed);
    if (left > StreamErrorSize) throw GeneralError(StreamErrorText());
}

// A message that would pass the queue's caps drops the link instead of growing the queue.
void Tzor_Commute::Queue(uint8_t type, std::string body) {
    if (receiveTypes.size() >= ReceiveQueueMessageCap || body.size() > ReceiveQueueByteCap - queuedBytes_) {
        DropFloodedLink();
        throw GeneralError(StreamErrorText());
    }
    queuedBytes_ += body.size();
    receiveBodies.push_back(std::move(body));
    receiveTypes.push_back(type);
}

// The peer sends faster than the client hands messages on: the link goes as a lost link goes (its
// disconnect event runs the stage controller's handler), and what it had not yet made into messages
// goes with it. What is queued stays for the tick.
void Tzor_Commute::DropFloodedLink() {
    linkDropped_ = true;
    rawBuffer.clear();
    streamBuffer.clear();
    firstReplyLength_ = 0;
    waitingFrames_ = 0;
    LogLine(fmt::format("receive queue full ({} messages, {} bytes): link dropped", receiveTypes.size(), queuedBytes_));
    platform::ClientSocket& socket = ActiveSocket();
    if (socket.Active()) socket.Close();
}

void Tzor_Commute::Note(const std::string& text) {
    if (notesLeft_ <= 0) return;
    if (--notesLeft_ == 0)
        LogLine(text + " (further receive notes on this link are not written)");
    else
        LogLine(text);
}

// The accepted login answer carries the connection seed. It is the first reply that ends first-reply
// mode, and only there is it taken as the answer. The transport rekeys as it takes the answer out of
// the stream, so that the frames behind it in the same read are already read with the new keys.
void Tzor_Commute::NoteLoginAnswer(uint8_t type, std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t accepted = c.U8();
    const uint32_t seed = c.U32();
    if (type != 1 || c.Overrun() || accepted == 0) return;
    Rekey(seed);
}

void Tzor_Commute::Rekey(uint32_t seed) { checks_.Rekey(seed); }

void Tzor_Commute::DescrambleFrame(std::string& frame) const { DecodeVariant(checks_.Variant(), frame); }

bool Tzor_Commute::PopMessage(uint32_t& type, std::string& body) {
    if (receiveTypes.empty() || receiveBodies.empty()) return false;
    type = receiveTypes.front();
    body = std::move(receiveBodies.front());
    queuedBytes_ -= std::min(queuedBytes_, body.size());
    receiveTypes.pop_front();
    receiveBodies.pop_front();
    return true;
}

size_t Tzor_Commute::DrainReceiveQueue(const Dispatcher& dispatch) {
    size_t handed = 0;
    uint32_t type;
    std::string body;
    while (PopMessage(type, body)) {
        ++handed;
        RunMessageGuarded(type, body.size(), [&] { dispatch(type, body); });
    }
    return handed;
}

// ---- send path ----

size_t Tzor_Commute::QueueMessage(std::string message) {
    const uint8_t type = bytes::At(message, 0);  // RangeError for an empty message
    size_t length = message.size();
    if (type >= 2 && type <= 4)
        priorityList.push_back(std::move(message));
    else
        normalList.push_back(std::move(message));
    return length;
}

int32_t Tzor_Commute::SendCost(const std::string& message) const {
    bytes::Cursor c(message);
    const uint8_t type = c.U8();
    const uint8_t subType = c.U8();
    if (message.empty()) return normalCost;
    if (type > 200) return highTypeCost;
    switch (type) {
        case 7: case 26: case 36: case 46: case 47: case 114: return 0;
        case 21: return message.size() >= 2 && subType == 55 ? 0 : normalCost;
        default: return normalCost;
    }
}

void Tzor_Commute::ClearSendLists() {
    normalList.clear();
    priorityList.clear();
}

// Offers the output buffer to the active socket and drops what it took. Returns the socket's result.
int Tzor_Commute::Offer() {
    if (outputBuffer.empty()) return 0;
    int taken = ActiveSocket().SendBuf(outputBuffer.data(), static_cast<int>(outputBuffer.size()));
    if (taken > 0) outputBuffer.erase(0, std::min(outputBuffer.size(), static_cast<size_t>(taken)));
    return taken;
}

// Takes the first message off a list (it is gone even when framing it fails), frames, scrambles and
// appends it to the output.
void Tzor_Commute::TakeOne(std::deque<std::string>& list) {
    std::string message = std::move(list.front());
    list.pop_front();
    FrameMessage(message);
    ScrambleFrame(message);
    outputBuffer += message;
}

void Tzor_Commute::PumpSend(uint32_t now, bool unpaced) {
    if (!priorityList.empty()) {
        TakeOne(priorityList);
        if (connected && Offer() == -1) return;
    }
    if (normalList.empty()) return;
    if (unpaced) {
        while (!normalList.empty()) TakeOne(normalList);
        if (connected) Offer();
        return;
    }
    int32_t cost = SendCost(normalList.front());
    uint32_t elapsed = now - lastSendTick;
    if (static_cast<int32_t>(elapsed) < 0) {
        // The tick went backwards: count the step as no time at all and measure from here.
        elapsed = 0;
        lastSendTick = now;
    }
    if (static_cast<uint64_t>(cost) + sendDebt > static_cast<uint64_t>(elapsed) + 1000) return;
    sendDebt = sendDebt > elapsed ? sendDebt - elapsed : 0;
    lastSendTick = now;
    sendDebt += static_cast<uint32_t>(cost);
    TakeOne(normalList);
    if (connected) Offer();
}

void Tzor_Commute::FlushOutput() { Offer(); }

void Tzor_Commute::FrameMessage(std::string& message) const {
    if (!message.empty()) message[0] = static_cast<char>(TheWireTables().typeSub[bytes::At(message, 0)]);
    const size_t L = message.size();
    std::string shortMarker = MarkerFor(1);
    if (L <= 250 && shortMarker.size() + 1 + L <= 255) {
        size_t total = shortMarker.size() + 1 + L;
        message = shortMarker + static_cast<char>(total) + message;
        return;
    }
    std::string longMarker = MarkerFor(2);
    size_t total = longMarker.size() + 2 + L;
    if (total > 65535) throw RangeError("message too long for one frame");
    std::string head = longMarker;
    bytes::PutU16(head, static_cast<uint16_t>(total));
    message = head + message;
}

void Tzor_Commute::ScrambleFrame(std::string& framed) const {
    EncodeVariant(checks_.Variant(), framed);
    if (framed.size() > 65535) throw RangeError("frame too long");
    std::string prefix;
    bytes::PutU16(prefix, static_cast<uint16_t>(framed.size()));
    framed.insert(0, prefix);
}

std::string Tzor_Commute::MarkerFor(int kind) const {
    const WireTables& t = TheWireTables();
    if (kind == 1) return t.shortMarkers[checks_.Row()][checks_.Column()];
    if (kind == 2) return t.longMarkers[checks_.Row()][checks_.Column()];
    return {};
}

void Tzor_Commute::EncodeVariant(int variant, std::string& bytes) { ::EncodeVariant(variant, bytes, Keys()); }
void Tzor_Commute::DecodeVariant(int variant, std::string& bytes) { ::DecodeVariant(variant, bytes, Keys()); }

// ---- hand-over ----

void Tzor_Commute::BeginHandOver() {
    handOverPending = false;
    firstSocket->Close();
}

bool Tzor_Commute::TakeHandOverDisconnect(int32_t handOverTicket) {
    // Only the first link is handed over: losing the second one, even before its first type 49, ends
    // the game rather than leaving the client without a link and without a word.
    if (handOverTicket == 0 || handOverTicket == HandOverNoTicket || secondLinkConfirmed || onSecondLink) return false;
    handOverPending = true;
    return true;
}

void Tzor_Commute::SwitchLinkIfPending() {
    if (!handOverPending) return;
    onSecondLink = true;
    handOverPending = false;
}

bool Tzor_Commute::SecondLinkWanted(bool handOverDone) const {
    return onSecondLink && !handOverDone && !secondSocket->Active();
}

void Tzor_Commute::ResetLinkForHandOver() {
    connected = false;
    streamBuffer.clear();
    outputBuffer.clear();
    rawBuffer.clear();
    StartLinkState();
    firstReplyMode = true;
    secondLinkConfirmed = false;
    // The new server cannot know the old link's seed: the new link starts unkeyed, as the first did.
    checks_ = CheckValueSource();
}

bool Tzor_Commute::ConfirmSecondLink() {
    if (!onSecondLink) return false;
    secondLinkConfirmed = true;
    return true;
}
