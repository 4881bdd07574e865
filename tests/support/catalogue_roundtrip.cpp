/*
 * Sends a list of requests through a real client to a server started in the constructor, and hands
 * back what the server logged for them. Run logs in, queues all cases in one go, then pumps the
 * client until enough request lines have arrived. The log lives as long as the object and grows
 * over runs.
 */
#include "support/catalogue_roundtrip.h"

#include "devserver/wire_devserver.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_client.h"
#include "support/wire_fake_socket.h"

CatalogueRoundTrip::CatalogueRoundTrip(bool grantTools) {
    DevServerOptions options{0, -1, "127.0.0.1", -1};
    if (grantTools) options.gmToolIds = {PracticeId};
    server_ = std::make_unique<DevServer>(options);
    server_->log = [this](const std::string& line) { log_.push_back(line); };
    started_ = server_->Start();
}

// Defined here because the header only declares DevServer, and unique_ptr needs the full type to
// delete it.
CatalogueRoundTrip::~CatalogueRoundTrip() = default;

std::vector<std::string> CatalogueRoundTrip::Run(const std::vector<RoundTripCase>& cases, const std::string& password,
                                                 const std::function<void(Tzor_MsgSender&)>& wire) {
    unqueued_.clear();
    if (!started_) return {};
    WireTestClient client("127.0.0.1", server_->Port());
    client.ConnectAndLogin("tester", password);
    if (!client.RunUntil([&] { return client.loggedIn; }) || client.ownId != PracticeId) return {};
    // The whole list leaves each frame: the pacing is not what this checks.
    client.sendUnpaced = true;
    if (wire) wire(client.sender);
    // Taken after the login, so the login's own requests are not counted as answers to the cases.
    const size_t mark = log_.size();
    Tzor_CommuteTestView queued{client.commute};
    for (const RoundTripCase& c : cases) {
        const size_t before = queued.Outgoing().size();
        c.send(client.sender);
        if (queued.Outgoing().size() != before + 1) unqueued_.emplace_back(c.name);
    }
    auto requests = [&] {
        std::vector<std::string> lines;
        for (size_t i = mark; i < log_.size(); ++i) {
            // Adding 9 skips " request " and keeps the text from "type" on.
            const size_t at = log_[i].find(" request type ");
            if (at != std::string::npos) lines.push_back(log_[i].substr(at + 9));
        }
        return lines;
    };
    if (!client.RunUntil([&] { return requests().size() >= cases.size(); }, 2000)) return {};
    return requests();
}
