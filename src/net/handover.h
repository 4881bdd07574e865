#pragma once
// The server hand-over: the server moves a logged-in client to another address once per run. The
// steps fall to the code-50 handler, the stage controller's link handlers and the frame loop; the
// transport's part is in Tzor_Commute (BeginHandOver ... ConfirmSecondLink), the rest is here.
//
//  1. 50/67 arrives: ReadHandOverNotice(body after the sub-code); store the ticket in the main window,
//     set the announced flag, take the new address (the port stays), Tzor_Commute::BeginHandOver().
//  2. Link-loss handler: Tzor_Commute::TakeHandOverDisconnect(ticket) true -> return at once, quietly;
//     false -> the fatal path.
//  3. Next frame: Tzor_Commute::SwitchLinkIfPending().
//  4. Following frame, when Tzor_Commute::SecondLinkWanted(handOverDone): ResetLinkStateForHandOver,
//     then ConnectAndLogin(HandOverAccount(ownId), HandOverPassword(ticket)); set handOverDone.
//  5-6. ConnectAndLogin and the connect handler as for the first link (the lists are emptied there).
//  7. Incoming type 49: Tzor_Commute::ConfirmSecondLink(); when true clear the announced flag.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Tzor_Commute;
class Tzor_MsgSender;

// The most characters of the address that the announcement's text gives.
constexpr size_t HandOverAddressMax = 15;

struct HandOverNotice {
    int32_t ticket = 0;
    std::string address;  // at most the first 15 characters of the text
};

// The body of 50/67 after the sub-code: the ticket (4, signed, little-endian), then the address as
// text to the end. Nothing when the body is too short to hold the ticket.
std::optional<HandOverNotice> ReadHandOverNotice(std::string_view body);

// The second link logs in with the own character id as account and, as its password, the ticket the
// server issued with the announcement: a single-use value only that server and this client know.
std::string HandOverAccount(int32_t ownCharacterId);
std::string HandOverPassword(int32_t ticket);

// Step 4's reset of the transport's and the builder's per-link state (the builder may be absent).
void ResetLinkStateForHandOver(Tzor_Commute& commute, Tzor_MsgSender* sender);
