/*
 * Plays a scripted battle through the client without a server and records what each frame
 * produced. The script comes from code or from a replay file; each of its frames feeds server
 * messages and input events to the client, runs one client frame, then gathers the bytes sent, the
 * builder's requests, the notices and a hash of the battle tables. The outgoing bytes come from a
 * tap that sits between the link and its real socket, so the link must have been given the tap's
 * socket factory. Two plays can then be compared record by record, or read as text.
 */
#include "support/battle_replay.h"

#include <utility>

#include "base/bytes.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/wire_server.h"

namespace replay {

namespace {

// FNV-1a over the fields fed to it, each as its little-endian bytes.
class TableHash {
public:
    // Takes the low sizeof(T) bytes of the value by shifting, so the result does not depend on the
    // machine's byte order: a uint16_t 0x0102 feeds 02, then 01. The width counts too, so changing
    // a field's type changes the hash even when its value stays the same.
    template <class T> void Add(T v) {
        const auto u = static_cast<uint64_t>(v);
        for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
    }
    // The length goes in first, so that neighbouring strings cannot run together: "ab" then "c"
    // hashes differently from "a" then "bc".
    void Add(const std::string& s) {
        Add(static_cast<uint32_t>(s.size()));
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
    // No length is fed, as N is fixed by the type. Elements go back through the overloads, so
    // arrays of arrays or of strings work as well.
    template <class T, size_t N> void Add(const std::array<T, N>& a) {
        for (const T& v : a) Add(v);
    }
    uint64_t Value() const { return h_; }

private:
    void Byte(uint8_t b) {
        h_ ^= b;
        h_ *= 1099511628211ull;
    }
    uint64_t h_ = 14695981039346656037ull;
};

// Feeds one participant field by field. The order of the calls is part of the result: moving,
// adding or dropping a line changes every hash, and values taken before such an edit no longer
// compare with later ones.
void AddHuman(TableHash& h, const Human& r) {
    h.Add(r.present);
    h.Add(r.inUse);
    h.Add(r.kind);
    h.Add(r.id);
    h.Add(r.life);
    h.Add(r.maxLife);
    h.Add(r.ownerId);
    h.Add(r.ownerIndex);
    h.Add(r.name);
    h.Add(r.camp);
    h.Add(r.mountIndex);
    h.Add(r.mercenaryIndex);
    h.Add(r.effectValue);
    h.Add(r.specialStatus);
    h.Add(r.specialStatus2);
    h.Add(r.innerStatus);
    h.Add(r.stateFlag);
    h.Add(r.statusSlots);
    h.Add(r.innerPower);
    h.Add(r.column);
    h.Add(r.row);
    h.Add(r.footprintValue);
    h.Add(r.defeated);
    h.Add(r.sectCharge);
    h.Add(r.siegeRole);
    // Add casts its argument to an integer, so a struct has to be fed member by member. This also
    // keeps padding bytes, whose content is not defined, out of the hash.
    for (const KeshEffectEntry& e : r.effects) {
        h.Add(e.mark);
        h.Add(e.kind);
        h.Add(e.on);
        h.Add(e.value);
        h.Add(e.startValue);
    }
    h.Add(r.sourceIndex);
    h.Add(r.sourceTable);
    h.Add(r.unlabelled);
    h.Add(r.screenX);
    h.Add(r.screenY);
    h.Add(r.facing);
    h.Add(r.actionTargetColumn);
    h.Add(r.actionTargetRow);
    h.Add(r.footprintShape);
    h.Add(r.fleeFlag);
    h.Add(r.fledFlag);
    h.Add(r.fleeRow);
    h.Add(r.fleeColumn);
    // What the engine keeps while a participant acts.
    h.Add(r.hurt);
    h.Add(r.actionState);
    h.Add(r.pendingCommand);
    h.Add(r.formationId);
    h.Add(r.formationKnown);
    h.Add(r.inFormation);
    h.Add(r.campMembers);
    h.Add(r.slotArts);
    h.Add(r.effectCentreColumn);
    h.Add(r.effectCentreRow);
    h.Add(r.secondTargetColumn);
    h.Add(r.secondTargetRow);
    h.Add(r.npcRecord);
    h.Add(r.targetX);
    h.Add(r.targetY);
    h.Add(r.atRest);
    h.Add(r.gauge);
    h.Add(r.actionValue);
    h.Add(r.targetIndex);
    h.Add(r.targetTable);
    h.Add(r.moveRange);
    h.Add(r.leapReach);
    h.Add(r.actionPhase);
    h.Add(r.actionNumber);
    h.Add(r.actionLevel);
    h.Add(r.skillSlot);
    h.Add(r.behaviourClass);
    h.Add(r.behaviour);
    h.Add(r.carried);
    h.Add(r.artClass);
    h.Add(r.artCategory);
    h.Add(r.areaShape);
    h.Add(r.attackReach);
    h.Add(r.areaSize);
    h.Add(r.moveValue);
    h.Add(r.priorityValue);
    h.Add(r.leftOwner);
    h.Add(r.arrayLaid);
    h.Add(r.arrayState);
    for (const Human::ArrayCell& a : r.arrayCells) {
        h.Add(a.column);
        h.Add(a.row);
        h.Add(a.value);
    }
    h.Add(r.captured);
    h.Add(r.escaped);
    h.Add(r.targetMark);
    h.Add(r.pose);
    h.Add(r.noStep);
    h.Add(r.weapon);
    h.Add(r.placed);
    h.Add(r.previousColumn);
    h.Add(r.previousRow);
    h.Add(r.destinationColumn);
    h.Add(r.destinationRow);
    h.Add(r.organisation);
    h.Add(r.roleValue);
    h.Add(r.appearance);
    h.Add(r.listIndex);
    h.Add(r.heroIndex);
    h.Add(r.footprintCode);
    h.Add(r.footprintWidth);
    h.Add(r.footprintHeight);
}

// The occupancy is a parameter because the caller gets it from the grid, not from a field of the
// cell.
void AddCell(TableHash& h, const BattleCell& c, const CampOccupancy& occupancy) {
    h.Add(c.moveMark);
    h.Add(c.targetMark);
    h.Add(c.areaMark);
    h.Add(c.formationMark);
    h.Add(c.formationId);
    h.Add(c.formationCamp);
    h.Add(c.membersNeeded);
    h.Add(c.formationFamily);
    h.Add(c.weaponSlotA);
    h.Add(c.weaponSlotB);
    h.Add(occupancy);
    h.Add(c.totalOccupancy);
    h.Add(c.othersOccupancy);
    h.Add(c.moveStep);
    h.Add(c.reachStep);
    h.Add(c.screenX);
    h.Add(c.screenY);
    h.Add(c.onScreen);
    h.Add(c.baseX);
    h.Add(c.baseY);
    h.Add(c.objectVariant);
    h.Add(c.objectKind);
    h.Add(c.sceneUnit);
    h.Add(c.sceneUnitCamp);
    h.Add(c.item);
    h.Add(c.itemCamp);
    h.Add(c.itemBytes);
    h.Add(c.effects);
}

}  // namespace

uint64_t BattleTablesHash(const TKesh_Fight& fight) {
    TableHash h;
    h.Add(fight.usedFighters);
    h.Add(fight.usedUnits);
    h.Add(fight.unitCap);
    for (const Human& r : fight.fighters) AddHuman(h, r);
    for (const Human& r : fight.units) AddHuman(h, r);
    // The size goes in before the entries, so a change in the number of merged participants shows
    // in the hash itself.
    h.Add(static_cast<uint32_t>(fight.merged.size()));
    for (const Human& r : fight.merged) AddHuman(h, r);
    h.Add(fight.highestCell);
    // The cells a battle uses: rows and columns 0..the highest cell, stored one further on.
    const BattleCellGrid& cells = fight.cells;
    for (int32_t row = 0; row <= fight.highestCell; ++row)
        for (int32_t column = 0; column <= fight.highestCell; ++column) {
            // The shift by one means row 0, column 0 is read at index Side + 1, and the grid needs
            // a Side of at least highestCell + 2. Cells beyond the highest cell are not hashed.
            const BattleCell& cell = cells[static_cast<size_t>(row + 1) * BattleCellGrid::Side + static_cast<size_t>(column + 1)];
            AddCell(h, cell, cells.OccupancyOf(cell));
        }
    return h.Value();
}

// ---- the tapped socket ----

class TappedSocket final : public platform::ClientSocket {
public:
    // The inner socket's events are raised again as this socket's own, so the link sees one
    // ordinary socket. The handlers capture this object, which owns the inner socket. The tap is
    // held by reference and must outlive the socket.
    explicit TappedSocket(SocketTap& tap) : tap_(tap), inner_(platform::MakeTcpClientSocket()) {
        inner_->onConnect = [this] { FireConnect(); };
        inner_->onDisconnect = [this] { FireDisconnect(); };
        inner_->onRead = [this] { FireRead(); };
        // The code is passed by reference, so a handler's change to it reaches the inner socket;
        // with no handler set it stays as it was.
        inner_->onError = [this](platform::SocketError kind, int& code) {
            if (onError) onError(kind, code);
        };
    }
    // The owner sets address and port on this outer socket, so they are copied to the inner one
    // just before it opens.
    void Open() override {
        inner_->SetAddress(Address());
        inner_->SetPort(Port());
        inner_->Open();
    }
    void Close() override { inner_->Close(); }
    bool Active() const override { return inner_->Active(); }
    bool Connected() const override { return inner_->Connected(); }
    std::string ReceiveText() override { return inner_->ReceiveText(); }
    int SendBuf(const void* data, int count) override {
        // While held, the bytes are kept and reported as fully taken, so the link carries on as
        // after a complete send although nothing leaves the machine.
        if (tap_.hold) {
            tap_.sent_.append(static_cast<const char*>(data), static_cast<size_t>(count));
            return count;
        }
        const int taken = inner_->SendBuf(data, count);
        // Keeps just the part the inner socket took: if 60 of 100 bytes go out and the other 40
        // are offered again, the tap still holds each byte once. The check also keeps a negative
        // result from turning into a huge size.
        if (taken > 0) tap_.sent_.append(static_cast<const char*>(data), static_cast<size_t>(taken));
        return taken;
    }
    std::string LocalAddress() const override { return inner_->LocalAddress(); }

private:
    SocketTap& tap_;
    std::unique_ptr<platform::ClientSocket> inner_;
};

// The factory keeps the tap's address, so the tap must stay in place for as long as the factory
// may be called.
Tzor_Commute::SocketFactory SocketTap::Factory() {
    return [this]() -> std::unique_ptr<platform::ClientSocket> { return std::make_unique<TappedSocket>(*this); };
}

// Hands over the bytes gathered since the last call and leaves the tap empty.
std::string SocketTap::Take() { return std::exchange(sent_, std::string()); }

// ---- the replay ----

// What a play listens to: the notices (passed on to the client's own sink) and the battle builder's
// requests (passed on to whoever listened before), restored when the play ends.
struct BattleReplay::Capture final : NoticeSink {
    Capture() : before(notices::Subscriber()), send(TheBattleSendListener()) {
        notices::Subscribe(this);
        TheBattleSendListener() = [this](uint8_t selector, uint8_t byte, int32_t value) {
            asked.push_back({selector, byte, value});
            if (send) send(selector, byte, value);
        };
    }
    ~Capture() override {
        // The earlier sink comes back only if this one is still subscribed; a sink that subscribed
        // during the play keeps its place.
        if (notices::Subscriber() == this) notices::Subscribe(before);
        TheBattleSendListener() = send;
    }
    void AddNotice(const std::string& text, uint8_t colour) override {
        texts.push_back(text);
        if (before) before->AddNotice(text, colour);
    }
    // Chat lines are passed on but not recorded, so they do not appear in a Record.
    void AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) override {
        if (before) before->AddChatLine(text, kind, senderId, checkLinks);
    }

    NoticeSink* before;
    std::function<void(uint8_t, uint8_t, int32_t)> send;
    std::vector<Asked> asked;
    std::vector<std::string> texts;
};

BattleReplay::BattleReplay(std::function<void()> frame, Input input, SocketTap& tap)
    : frame_(std::move(frame)), input_(std::move(input)), tap_(tap) {}

BattleReplay::~BattleReplay() = default;

// Returns one Record per script frame, in order. A single codec serves the whole play, and the
// battle seed is set only for its duration.
std::vector<Record> BattleReplay::Play(uint32_t seed, const std::vector<Frame>& script) {
    Tzor_Commute& link = the<Tzor_Commute>();
    TKesh& screen = BattleScreen();
    screen.battleSeed = seed;
    // The replay speaks as the server: its messages framed under the link's keys, the client's read back
    // under them.
    WireServerCodec codec;
    codec.Rekey(link.CheckValues().Seed());
    // Drops whatever was sent before the play, so that the first record holds only bytes the
    // script caused.
    tap_.Take();
    tap_.hold = true;
    Capture capture;
    std::vector<Record> records;
    try {
        for (const Frame& f : script) {
            // Messages go in before inputs, and both before the frame runs, so the frame's record
            // shows the response to them.
            for (const std::string& m : f.messages) link.TakeReceived(codec.Encode(m));
            for (const platform::InputEvent& e : f.inputs) input_(e);
            frame_();
            Record r;
            codec.Feed(tap_.Take());
            for (std::string m; codec.Next(m);) r.sent.push_back(m);
            // Exchanging with an empty list moves this frame's requests out and starts the next
            // frame from nothing.
            r.asked = std::exchange(capture.asked, {});
            r.notices = std::exchange(capture.texts, {});
            // With no fight in existence, the tables value keeps the default of a fresh Record.
            if (const TKesh_Fight* fight = find<TKesh_Fight>()) r.tables = BattleTablesHash(*fight);
            records.push_back(std::move(r));
        }
    } catch (...) {
        // Releases the tap and the seed before passing the exception on; the notice sink and the
        // send listener are put back by Capture's destructor during unwinding.
        tap_.hold = false;
        screen.battleSeed.reset();
        throw;
    }
    tap_.hold = false;
    screen.battleSeed.reset();
    return records;
}

// After the magic comes a frame count, then per frame its number, its message count and the
// messages, each behind a 16-bit length. Returns nothing for a malformed file; a count of 0 with
// no bytes after it gives an empty script. Only messages are stored, so the frames have no inputs.
std::optional<std::vector<Frame>> ReadReplayFile(std::string_view file) {
    static constexpr std::string_view Magic = "QLBATTLEREPLAY1\n";
    if (file.substr(0, Magic.size()) != Magic) return std::nullopt;
    bytes::Cursor in(file.substr(Magic.size()));
    const uint32_t count = in.U32();
    // Each frame takes at least 9 bytes: a count beyond what the file holds is refused before anything
    // is made of it.
    if (in.Overrun() || count > in.Remaining() / 9) return std::nullopt;
    std::vector<Frame> frames;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t number = in.U32();
        const uint16_t messages = in.U16();
        if (in.Overrun() || messages == 0 || number >= MaxReplayFrames) return std::nullopt;
        // The size is the last number plus one, so a repeated number is refused too: after frame 3
        // the size is 4, and the next number must be at least 4.
        if (!frames.empty() && number < frames.size()) return std::nullopt;  // not rising
        // Numbers may skip, and the frames between become empty ones that still run: numbers 0 and
        // 3 give four frames, with 1 and 2 carrying no messages. The MaxReplayFrames check above
        // bounds this growth.
        frames.resize(size_t(number) + 1);
        for (uint16_t k = 0; k < messages; ++k) {
            const uint16_t length = in.U16();
            if (in.Overrun() || length == 0 || length > in.Remaining()) return std::nullopt;
            frames.back().messages.push_back(std::string(in.Bytes(length)));
        }
    }
    // Bytes left after the last counted frame make the whole file invalid.
    if (in.Remaining() != 0) return std::nullopt;
    return frames;
}

// Writes one line per item, grouped by kind, so the order between a send and a notice within a
// frame is not shown. The tables line is written even when the frame had no fight.
std::string Describe(const Record& record) {
    std::string out;
    for (const std::string& m : record.sent) out += "sent " + bytes::Hex(m, 32) + "\n";
    for (const Asked& a : record.asked)
        out += "asked " + std::to_string(a.selector) + " " + std::to_string(a.byte) + " " + std::to_string(a.value) +
               "\n";
    for (const std::string& n : record.notices) out += "notice " + bytes::Hex(n, 32) + "\n";
    out += "tables " + std::to_string(record.tables) + "\n";
    return out;
}

}  // namespace replay
