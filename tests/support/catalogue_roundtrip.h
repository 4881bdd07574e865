#pragma once
// One message from each builder of a request catalogue through the client's own transport (framing,
// scramble, pacing) over a real loopback link to the practice server, which logs every request by type,
// sub-code and length. A catalogue's test lists its builders as rows and compares the server's lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DevServer;
class Tzor_MsgSender;

struct RoundTripCase {
    const char* name;
    std::function<void(Tzor_MsgSender&)> send;
    const char* logged;  // the server's words for it: "type 28/1/3, 12 bytes"
};

class CatalogueRoundTrip {
public:
    // The practice server's first character, granted the game-master tools unless `grantTools` is off.
    static constexpr int32_t PracticeId = 10001;
    explicit CatalogueRoundTrip(bool grantTools = true);
    ~CatalogueRoundTrip();

    // Logs in as the practice character with `password`, lets `wire` set the builder's hooks, sends
    // every case in order and returns the server's request lines that followed ("type …"), in order.
    // Empty when the server did not start or the login or the sending did not complete.
    std::vector<std::string> Run(const std::vector<RoundTripCase>& cases, const std::string& password,
                                 const std::function<void(Tzor_MsgSender&)>& wire = {});
    // Everything the server logged, for checks that no secret went into it.
    const std::vector<std::string>& ServerLog() const { return log_; }
    // The cases of the last run whose builder did not queue exactly one message.
    const std::vector<std::string>& Unqueued() const { return unqueued_; }

private:
    bool started_ = false;
    std::vector<std::string> unqueued_;
    std::unique_ptr<DevServer> server_;
    std::vector<std::string> log_;
};
