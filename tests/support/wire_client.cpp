/*
 * Plays the client's side of a connection frame by frame over the global transport and message
 * builder. The link callbacks and Dispatch only note state such as the ticket, the new address and
 * the login; Frame acts on it, reconnecting and logging in again when a hand-over asks for a
 * second link. Tests read the outcome from the public fields.
 */
#include "support/wire_client.h"

#include "base/bytes.h"
#include "base/global.h"
#include "net/netcommon.h"
#include "platform/socket.h"

WireTestClient::WireTestClient(std::string addr, int p, const Tzor_Commute::SocketFactory& sockets)
    : commute(make<Tzor_Commute>(sockets)), sender(make<Tzor_MsgSender>(1'000'000u)), address(std::move(addr)), port(p) {}

WireTestClient::~WireTestClient() {
    destroy<Tzor_MsgSender>();
    destroy<Tzor_Commute>();
}

// The login does not go out here: the pair is kept until OnLinkConnect sends it. Frame calls this
// again for a hand-over, which overwrites account and password.
void WireTestClient::ConnectAndLogin(const std::string& acc, const std::string& pw) {
    commute.Connect(address, port);
    account = acc;
    password = pw;
    commute.SetOnConnect([this] { OnLinkConnect(); });
    commute.SetOnDisconnect([this] { OnLinkDisconnect(); });
    commute.SetOnError([this](platform::SocketError kind, int& code) { OnLinkError(kind, code); });
}

void WireTestClient::OnLinkConnect() {
    // Clearing has to come before SendLogin, or the login would be cleared with the rest.
    commute.ClearSendLists();
    commute.SetConnected(true);
    sender.SendLogin(account, password, "1.0.0.1");
}

void WireTestClient::OnLinkDisconnect() {
    // A disconnect the transport claims for a hand-over is not fatal and leaves the connected flag
    // alone.
    if (commute.TakeHandOverDisconnect(handOverTicket)) return;
    fatal.push_back("server connected broken. type: 12");
    commute.SetConnected(false);
}

void WireTestClient::OnLinkError(platform::SocketError kind, int& code) {
    code = 0;
    if (kind == platform::SocketError::Send || kind == platform::SocketError::Receive) ++linkErrors;
    // Fifty send or receive errors are tolerated; from the 51st on, an error of any kind adds an
    // entry. A Disconnect error does so at once.
    if (kind == platform::SocketError::Disconnect || linkErrors > 50) fatal.push_back("link error");
}

void WireTestClient::Dispatch(uint8_t type, const std::string& body) {
    received.emplace_back(type, body);
    if (type == 1 && body.size() >= 6 && body[0] != 0 && body.size() != 3) {
        // Accepted: seed, marker, then the branch data: name or skipped text, 7 bytes, own id.
        bytes::Cursor c(body, 5);
        c.Text8();  // the marker
        c.Text8();  // the name
        c.Skip(7);
        const int32_t id = c.I32();
        // A body that ends early keeps the old ownId but still counts as logged in.
        if (!c.Overrun()) ownId = id;
        loggedIn = true;
    } else if (type == 49) {
        if (commute.ConfirmSecondLink()) handOverAnnounced = false;
    } else if (type == 50 && !body.empty() && static_cast<uint8_t>(body[0]) == 67) {
        // The leading 67 is cut off before parsing; a notice that cannot be read changes nothing.
        if (auto notice = ReadHandOverNotice(std::string_view(body).substr(1))) {
            handOverTicket = notice->ticket;
            handOverAnnounced = true;
            address = notice->address;
            commute.BeginHandOver();
        }
    }
}

void WireTestClient::Frame() {
    platform::PollNetwork();
    // Hand-over: the reconnection runs on the frame after the switch.
    if (commute.SecondLinkWanted(handOverDone)) {
        ResetLinkStateForHandOver(commute, &sender);
        ConnectAndLogin(HandOverAccount(ownId), HandOverPassword(handOverTicket));
        handOverDone = true;
    }
    commute.SwitchLinkIfPending();
    commute.DrainReceiveQueue([this](uint32_t type, const std::string& body) { Dispatch(static_cast<uint8_t>(type), body); });
    commute.PumpSend(frameTick, sendUnpaced);
    commute.FlushOutput();
    frameTick += 20;
}

// done() is tested before each frame and once more after the last, so maxFrames 0 still tests it
// once.
bool WireTestClient::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        platform::WaitNetwork(2);
        Frame();
    }
    return done();
}

std::vector<std::string> WireTestClient::ReceivedOfType(uint8_t type) const {
    std::vector<std::string> out;
    for (const auto& [t, b] : received)
        if (t == type) out.push_back(b);
    return out;
}

std::string LoginRequestBytes(const std::string& account, const std::string& password) {
    TNetCommon_Write w;
    w.AddByteValue(1);
    w.AddByteValue(0);
    w.AddString(account);
    w.AddString(password);
    // The same version text that OnLinkConnect passes to SendLogin; the two must change together.
    w.AddString("1.0.0.1");
    return w.GetText();
}
