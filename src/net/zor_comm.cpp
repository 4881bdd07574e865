#include "net/zor_comm.h"

#include <algorithm>

#include "net/scramble.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"

namespace {

constexpr uint8_t ShortMark0 = 0x8E, ShortMark1 = 0x63;
constexpr uint8_t LongMark0 = 0xFB, LongMark1 = 0x93;
// More unusable bytes than this in the stream buffer is reported as a receive error.
constexpr size_t StreamErrorSize = 10000;

uint8_t At(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }
uint16_t Le16(const std::string& s, size_t i) { return static_cast<uint16_t>(At(s, i) | (At(s, i + 1) << 8)); }
uint32_t Le32(const std::string& s, size_t i) {
    return static_cast<uint32_t>(At(s, i)) | (static_cast<uint32_t>(At(s, i + 1)) << 8) |
           (static_cast<uint32_t>(At(s, i + 2)) << 16) | (static_cast<uint32_t>(At(s, i + 3)) << 24);
}
bool StartsWith(const std::string& s, uint8_t a, uint8_t b) { return s.size() >= 2 && At(s, 0) == a && At(s, 1) == b; }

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
            LogError(e.what());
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

// ---- receive path ----

void Tzor_Commute::SocketRead(platform::ClientSocket& socket) { TakeReceived(socket.ReceiveText()); }

void Tzor_Commute::TakeReceived(std::string_view bytes) {
    rawBuffer.append(bytes);
    // Frames are cut by a cursor and the buffer is trimmed once, also when a frame raises: a read of
    // many small frames then costs one move of the buffer, not one per frame.
    size_t at = 0;
    struct Trim {
        std::string& buffer;
        size_t& at;
        ~Trim() { buffer.erase(0, at); }
    } trim{rawBuffer, at};
    while (rawBuffer.size() - at >= 2) {
        size_t n = Le16(rawBuffer, at);
        if (rawBuffer.size() - at < n + 2) break;
        std::string frame = rawBuffer.substr(at + 2, n);
        at += n + 2;
        if (!firstReplyMode || frame.size() == 6) {
            DescrambleFrame(frame);
            streamBuffer += frame;
            ParseMessages(streamBuffer);
        } else {
            FirstReplyFrame(frame);
        }
    }
}

// The first reply of a link may come scrambled as one piece across several frames, so its frames are
// gathered raw and descrambled together.
void Tzor_Commute::FirstReplyFrame(const std::string& frame) {
    std::string data = streamBuffer + frame;
    const size_t L = data.size();
    if (L < 7) {
        streamBuffer = std::move(data);
        return;
    }
    std::string copy = data;
    DescrambleFrame(copy);
    size_t end;  // raw bytes of data that the message took
    uint8_t type;
    bool keepMode;
    if (StartsWith(copy, ShortMark0, ShortMark1)) {
        size_t n = At(copy, 2);
        if (L < n) {
            streamBuffer = std::move(data);
            return;
        }
        type = At(copy, 3);
        std::string body = n > 4 ? copy.substr(4, n - 4) : std::string();
        keepMode = (type == 1 && At(copy, 4) == 0) || type == 5 || type == 146;
        end = std::max<size_t>(n, 4);
        Queue(type, body);
        NoteLoginAnswer(type, body);
    } else if (StartsWith(copy, LongMark0, LongMark1)) {
        // Bytes 5-6 stand for the type byte; from here the message counts one byte less.
        size_t n = Le16(copy, 2);
        type = TakeSeededType(Le16(copy, 4));
        if (L < n) {
            streamBuffer = std::move(data);
            return;
        }
        std::string body = n > 6 ? copy.substr(6, n - 6) : std::string();
        keepMode = false;
        end = std::max<size_t>(n, 6);
        Queue(type, body);
        NoteLoginAnswer(type, body);
    } else {
        // Dropping only the frame would leave the gathered bytes in front of every later frame.
        streamBuffer.clear();
        throw GeneralError("message receive error !");
    }
    streamBuffer = end < L ? data.substr(end) : std::string();
    if (keepMode) {
        // The mode takes one message a frame and keeps what follows it: without a bound, frames that
        // pack several answers would pile them up for ever. Too much is dropped as in ParseMessages.
        if (streamBuffer.size() > StreamErrorSize) {
            streamBuffer.clear();
            throw GeneralError("网路资料接收错误！！"_gbk);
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
void Tzor_Commute::ParseMessages(std::string& buffer) {
    if (buffer.size() < 4) return;
    if (StartsWith(buffer, ShortMark0, ShortMark1)) {
        size_t n = At(buffer, 2);
        if (n > buffer.size()) return;
        uint8_t type = At(buffer, 3);
        std::string body = n > 4 ? buffer.substr(4, n - 4) : std::string();
        if (n > 4) buffer.erase(0, n);
        bool rekey = type == 153 && !body.empty() && At(body, 0) == 4 && body.size() >= 5;
        uint32_t seed = rekey ? Le32(body, 1) : 0;
        Queue(type, body);
        NoteLoginAnswer(type, receiveBodies.back());
        if (rekey) Rekey(seed);
    } else if (StartsWith(buffer, LongMark0, LongMark1) && Le16(buffer, 2) >= 5) {
        size_t n = Le16(buffer, 2);
        if (n > buffer.size()) return;
        uint8_t type = At(buffer, 4);
        std::string body = buffer.substr(5, n - 5);
        buffer.erase(0, n);
        Queue(type, body);
        NoteLoginAnswer(type, receiveBodies.back());
    } else {
        size_t held = buffer.size();
        buffer.clear();
        if (held > StreamErrorSize) throw GeneralError("网路资料接收错误！！"_gbk);
        return;
    }
    size_t rest = buffer.size();
    buffer.clear();
    if (rest > StreamErrorSize) throw GeneralError("网路资料接收错误！！"_gbk);
}

void Tzor_Commute::Queue(uint8_t type, std::string body) {
    receiveBodies.push_back(std::move(body));
    receiveTypes.push_back(type);
}

// The accepted login answer carries the connection seed. The transport rekeys as it takes the answer
// out of the stream, so that the frames behind it in the same read are already read with the new keys.
void Tzor_Commute::NoteLoginAnswer(uint8_t type, const std::string& body) {
    if (type != 1 || body.size() < 5 || At(body, 0) == 0) return;
    Rekey(Le32(body, 1));
}

void Tzor_Commute::Rekey(uint32_t seed) { checks_.Rekey(seed); }

void Tzor_Commute::DescrambleFrame(std::string& frame) const { DecodeVariant(checks_.Variant(), frame); }

bool Tzor_Commute::PopMessage(uint32_t& type, std::string& body) {
    if (receiveTypes.empty() || receiveBodies.empty()) return false;
    type = receiveTypes.front();
    body = std::move(receiveBodies.front());
    receiveTypes.pop_front();
    receiveBodies.pop_front();
    return true;
}

// ---- send path ----

size_t Tzor_Commute::QueueMessage(std::string message) {
    if (message.empty()) throw RangeError();
    size_t length = message.size();
    uint8_t type = At(message, 0);
    if (type >= 2 && type <= 4)
        priorityList.push_back(std::move(message));
    else
        normalList.push_back(std::move(message));
    return length;
}

int32_t Tzor_Commute::SendCost(const std::string& message) const {
    if (message.empty()) return normalCost;
    uint8_t type = At(message, 0);
    if (type > 200) return highTypeCost;
    switch (type) {
        case 7: case 26: case 36: case 46: case 47: case 114: return 0;
        case 21: return message.size() >= 2 && At(message, 1) == 55 ? 0 : normalCost;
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

void Tzor_Commute::PumpSend(uint32_t now) {
    if (!priorityList.empty()) {
        TakeOne(priorityList);
        if (connected && Offer() == -1) return;
    }
    if (normalList.empty()) return;
    if (sendUnpaced && sendUnpaced()) {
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
    if (!message.empty()) message[0] = static_cast<char>(TheWireTables().typeSub[At(message, 0)]);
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
    head.push_back(static_cast<char>(total & 0xFF));
    head.push_back(static_cast<char>(total >> 8));
    message = head + message;
}

void Tzor_Commute::ScrambleFrame(std::string& framed) const {
    EncodeVariant(checks_.Variant(), framed);
    if (framed.size() > 65535) throw RangeError("frame too long");
    std::string prefix;
    prefix.push_back(static_cast<char>(framed.size() & 0xFF));
    prefix.push_back(static_cast<char>(framed.size() >> 8));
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
