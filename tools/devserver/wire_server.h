#pragma once
// The server's side of the wire, for the loopback peer, the practice server and the tests: frames
// and scrambles what a server sends, in normal and first-reply framing, and cuts, descrambles and
// unframes what a client sends. Keys come from the same setting as the client's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire_keys.h"

class WireServerCodec {
public:
    WireServerCodec();

    // The connection seed: from now on the new variant and marker position are used. Client messages
    // framed with the previous keys are still understood (the client rekeys when it reads the seed).
    void Rekey(uint32_t seed);
    const CheckValueSource& Keys() const { return current_; }

    // ---- server to client ----
    // The longest message one frame carries: the long form's marker and length take 4 of its bytes.
    static constexpr size_t MaxMessage = 65535 - 4;
    // One message (plain type byte first) as one frame: short form up to 255 bytes, else long form;
    // std::length_error above MaxMessage.
    std::string Encode(std::string_view message) const;
    std::string EncodeLong(std::string_view message) const;
    // A first reply: the message in short form (or long form, its type given by two seed bytes),
    // scrambled as one piece, cut into frames of the given sizes (the rest in the last frame).
    std::string EncodeFirstReply(std::string_view message, bool longForm, const std::vector<size_t>& cuts = {}) const;
    // Wraps already scrambled bytes into one frame.
    static std::string Frame(std::string_view scrambled);

    // ---- client to server ----
    void Feed(std::string_view bytes);
    // The next message the client sent, type byte restored; false when none is complete.
    bool Next(std::string& message);
    // Frames that could not be read.
    size_t Errors() const { return errors_; }

    // A type that two seed bytes of a long first reply stand for.
    static uint16_t SeedForType(uint8_t type);

private:
    bool Unframe(const CheckValueSource& keys, std::string frame, std::string& message) const;
    std::string Scramble(std::string bytes) const;

    const WireTables& tables_;
    CheckValueSource current_;
    CheckValueSource previous_;
    std::string raw_;
    size_t taken_ = 0;  // bytes at the start of raw_ already cut into frames
    size_t errors_ = 0;
};
