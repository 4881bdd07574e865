#include "devserver/practice_battle_siege.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_battle_bodies.h"
#include "devserver/practice_emotes.h"

namespace {

constexpr uint8_t Attackers = 1;
constexpr int32_t FullHits = 35;

bool PsgIsTower(uint16_t kind) { return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027); }
bool PsgIsTrigger(uint16_t kind) { return kind >= 46001 && kind <= 46999; }

bool PsgRefuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

uint8_t PsgCheck(std::string_view before, uint32_t seed) {
    uint8_t sum = static_cast<uint8_t>(seed);
    for (char c : before) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

// The slot an id names in the layout, when the id is that slot's.
std::optional<size_t> PsgSlotOf(int32_t id) {
    const std::vector<PracticeSiegePiece> layout = PracticeSiegePieces();
    for (size_t slot = 0; slot < layout.size(); ++slot)
        if (PracticeSiegeId(slot) == id) return slot;
    return std::nullopt;
}

bool PsgAttackerAt(uint8_t row, uint8_t column) {
    for (const PracticeSiegeCell c : {PracticeSiegeOwnCell, PracticeSiegeMateCell, PracticeSiegeTriggerCell})
        if (c.row == row && c.column == column) return true;
    return false;
}

// 242: (id, hits) records.
std::string PsgHits(const std::vector<std::pair<size_t, int32_t>>& records) {
    std::string m = PracticeBody(242);
    for (const auto& [slot, h] : records) {
        bytes::PutI32(m, PracticeSiegeId(slot));
        PracticePutByte(m, static_cast<uint32_t>(std::max(h, 0)));
    }
    return m;
}

std::string PsgRemoval(int32_t id) {
    std::string m = PracticeBody(230);
    bytes::PutI32(m, id);
    return m;
}

}  // namespace

std::vector<PracticeSiegePiece> PracticeSiegePieces() {
    return {
        {45006, 1, 3, 2, 2, 2},   // tower before the own fighter
        {45023, 2, 3, 5, 2, 2},   // tower before the mate
        {46001, 3, 2, 3, 1, 1},   // trigger piece the mate walks onto
        {45001, 4, 5, 2, 1, 3},   // wall
        {45002, 5, 5, 6, 1, 3},   // wall
    };
}

int32_t PracticeSiegeId(size_t slot) {
    const std::vector<PracticeSiegePiece> layout = PracticeSiegePieces();
    const uint16_t code = slot < layout.size() ? layout[slot].code : 0;
    return 200000000 + static_cast<int32_t>(slot) * 100000 + code;
}

std::optional<PracticeSiegeReport> ReadSiegeReport(const std::string& message, const PracticeSiegeContext& context,
                                                   std::string* why) {
    if (message.empty()) return PsgRefuse(why, "empty"), std::nullopt;
    PracticeSiegeReport r;
    r.type = static_cast<uint8_t>(message[0]);
    r.bytes = message;
    if (r.type == 243 && message.size() != 8)
        return PsgRefuse(why, "243 of " + std::to_string(message.size()) + " bytes, not 8"), std::nullopt;
    if (r.type == 241 && message.size() != 10 && message.size() != 14)
        return PsgRefuse(why, "241 of " + std::to_string(message.size()) + " bytes, not 10 or 14"), std::nullopt;
    if (r.type != 241 && r.type != 243) return PsgRefuse(why, "no siege report"), std::nullopt;
    bytes::Cursor in(message, 1);
    const int32_t id = in.I32();
    const std::optional<size_t> slot = PsgSlotOf(id);
    if (!slot) return PsgRefuse(why, "id " + std::to_string(id) + " names no piece of the siege"), std::nullopt;
    r.slot = *slot;
    const PracticeSiegePiece piece = PracticeSiegePieces()[r.slot];
    if (r.slot < context.fallen.size() && context.fallen[r.slot])
        return PsgRefuse(why, "piece " + std::to_string(r.slot) + " has fallen"), std::nullopt;
    if (r.type == 243) {
        r.activity = in.U8();
        r.row = in.U8();
        r.column = in.U8();
        if (!PsgIsTower(piece.kind)) return PsgRefuse(why, "piece " + std::to_string(r.slot) + " is no tower"), std::nullopt;
        if (r.activity != 2) return PsgRefuse(why, "activity " + std::to_string(r.activity)), std::nullopt;
        if (!PsgAttackerAt(r.row, r.column))
            return PsgRefuse(why, "no attacker on " + std::to_string(r.row) + "," + std::to_string(r.column)),
                   std::nullopt;
        return r;
    }
    r.sequence = in.U32();
    if (static_cast<uint8_t>(message[9]) != PsgCheck(std::string_view(message).substr(0, 9), context.checkSeed))
        return PsgRefuse(why, "check byte wrong"), std::nullopt;
    in.U8();
    if (!PsgIsTrigger(piece.kind) && !PsgIsTower(piece.kind))
        return PsgRefuse(why, "piece " + std::to_string(r.slot) + " neither fires nor triggers"), std::nullopt;
    if (message.size() == 14) {
        r.hit = in.I32();
        if (r.hit != context.ownId && r.hit != PracticeSiegeMate)
            return PsgRefuse(why, "fighter " + std::to_string(r.hit) + " is no attacker"), std::nullopt;
    }
    return r;
}

std::vector<std::string> PracticeSiegeStart(int32_t ownId, uint16_t scene) {
    // The roster's players are looked up among the client's scene characters; one it does not know comes
    // into the battle down. The mate, who walks, is shown in the scene first; the defender is not, and
    // stands down on the far side of the field, out of the towers' way.
    return {PracticePlayerInView(PracticeSiegeMate, scene, 12, 10), PracticeServerBattleStart(ownId, 5, PracticeSiegeNumber, scene), PracticeHostFlag(true),
            PracticeRoster({{ownId, Attackers, PracticeSiegeOwnCell.row, PracticeSiegeOwnCell.column, 4, PracticeSiegeLife},
                            {PracticeSiegeMate, Attackers, PracticeSiegeMateCell.row, PracticeSiegeMateCell.column, 4,
                             PracticeSiegeLife},
                            {PracticeSiegeDefender, PracticeSiegeHolder, PracticeSiegeDefenderCell.row,
                             PracticeSiegeDefenderCell.column, 0, 100}},
                           false)};
}

bool NotePracticeSiege(PracticeSiege& siege, const std::string& lastStart, const std::string& sent, int64_t now) {
    if (sent.empty()) return false;
    const auto type = static_cast<uint8_t>(sent[0]);
    if (type == 209) {
        // Any other battle start ends a siege that still ran.
        if (siege.running && !(sent.size() >= 7 && bytes::GetU32(sent, 3) == PracticeSiegeNumber)) siege = {};
        return false;
    }
    if (type != 220 || siege.running || lastStart.size() < 7 || bytes::GetU32(lastStart, 3) != PracticeSiegeNumber)
        return false;
    const size_t pieces = PracticeSiegePieces().size();
    siege = {};
    siege.running = true;
    siege.startedAt = now;
    siege.nextBatter = now + PracticeSiegeBatterMs;
    siege.hits.assign(pieces, FullHits);
    siege.fallen.assign(pieces, 0);
    return true;
}

std::string TakeSiegeReport(PracticeSiege& siege, const std::string& message, uint32_t checkSeed, int32_t ownId) {
    if (!siege.running || message.empty()) return {};
    const auto type = static_cast<uint8_t>(message[0]);
    // The answer to the lag probe that went out with the siege's last hits: the client has taken those
    // hits, so the leave may follow them. The answer is the type and one byte, the largest lag.
    if (type == 237 && siege.probed && !siege.probeAnswered) {
        if (message.size() != 2) return "siege: lag answer of " + std::to_string(message.size()) + " bytes refused";
        siege.probeAnswered = true;
        siege.answeredAt = -1;  // the next due step stamps it with its time
        return "siege: lag answer " + std::to_string(static_cast<uint8_t>(message[1]));
    }
    if (siege.over) return {};
    // The list fills records the client's field set-up would otherwise overwrite: it waits for the set-up.
    if (type == 219) siege.clientSetUp = true;
    if (type != 241 && type != 243) return {};
    PracticeSiegeContext context{checkSeed, ownId, siege.fallen};
    std::string why;
    const std::optional<PracticeSiegeReport> r = ReadSiegeReport(message, context, &why);
    if (!r) {
        ++siege.refused;
        return "siege report " + std::to_string(type) + " refused: " + why;
    }
    if (siege.reports.size() < 1024) siege.reports.push_back(*r);
    const std::string tail = " [" + bytes::Hex(message) + "]";
    if (r->type == 243) {
        // The shot is in flight on this client, which drives the towers; what it does is answered when it
        // lands (241).
        ++siege.shots;
        return "siege: tower " + std::to_string(r->slot) + " fires at " + std::to_string(r->row) + "," +
               std::to_string(r->column) + tail;
    }
    if (PsgIsTower(PracticeSiegePieces()[r->slot].kind)) {
        // A tower's shot landed: the fighter it hit loses life (216, the life list), never below 1.
        if (r->hit == 0) return "siege: tower " + std::to_string(r->slot) + " hit nobody" + tail;
        int32_t& life = r->hit == ownId ? siege.ownLife : siege.mateLife;
        life = std::max(life - PracticeSiegeShotDamage, 1);
        std::string lives{static_cast<char>(216), 0};
        bytes::PutI32(lives, r->hit);
        bytes::PutI32(lives, life);
        siege.outbox.push_back(std::move(lives));
        return "siege: tower " + std::to_string(r->slot) + " hit " + std::to_string(r->hit) + ", life " +
               std::to_string(life) + tail;
    }
    // The trigger piece is taken: its capture shows (242 of a capture point), and it stays where it is.
    siege.hits[r->slot] = 0;
    siege.outbox.push_back(PsgHits({{r->slot, 0}}));
    return "siege: trigger piece " + std::to_string(r->slot) + " fired on " + std::to_string(r->hit) + tail;
}

std::vector<std::string> DuePracticeSiege(PracticeSiege& siege, int64_t now, bool& ended) {
    ended = false;
    std::vector<std::string> out;
    if (!siege.running) return out;
    const std::vector<PracticeSiegePiece> layout = PracticeSiegePieces();
    if (!siege.listed && siege.clientSetUp && now >= siege.startedAt + PracticeSiegeListMs) {
        siege.listed = true;
        std::string slot = PracticeBody(241);
        bytes::PutU16(slot, PracticeSiegeSlot);
        std::string list = PracticeBody(240);
        PracticePutByte(list, PracticeSiegeHolder);
        for (size_t i = 0; i < layout.size(); ++i) {
            bytes::PutI32(list, PracticeSiegeId(i));
            PracticePutByte(list, FullHits);
        }
        out.push_back(std::move(slot));
        out.push_back(std::move(list));
    }
    if (siege.listed && !siege.walked && now >= siege.startedAt + PracticeSiegeWalkMs) {
        siege.walked = true;
        std::string walk = PracticeBody(211);
        bytes::PutI32(walk, PracticeSiegeMate);
        PracticePutByte(walk, PracticeSiegeTriggerCell.row);
        PracticePutByte(walk, PracticeSiegeTriggerCell.column);
        out.push_back(std::move(walk));
    }
    for (std::string& m : siege.outbox) out.push_back(std::move(m));
    siege.outbox.clear();
    if (!siege.over && siege.listed && now >= siege.nextBatter) {
        // The attackers batter every standing piece but the trigger piece.
        siege.nextBatter = now + PracticeSiegeBatterStepMs;
        std::vector<std::pair<size_t, int32_t>> hits;
        bool standing = false;
        for (size_t i = 0; i < layout.size(); ++i) {
            if (PsgIsTrigger(layout[i].kind) || siege.fallen[i]) continue;
            siege.hits[i] = std::max(siege.hits[i] - PracticeSiegeBatterHits, 0);
            if (siege.hits[i] == 0) siege.fallen[i] = 1;
            else standing = true;
            hits.push_back({i, siege.hits[i]});
        }
        if (!hits.empty()) out.push_back(PsgHits(hits));
        if (!standing) {
            siege.over = siege.fellAll = true;
            siege.overAt = now;
        }
    }
    if (!siege.over && now >= siege.startedAt + PracticeSiegeLimitMs) {
        siege.over = true;
        siege.overAt = now;
    }
    if (siege.over && siege.overAt == now) {
        out.push_back(PsgRemoval(PracticeSiegeDefender));
        out.push_back(PsgRemoval(PracticeSiegeMate));
        // The lag probe (237) follows the last hits: the client answers it once it has taken them, and
        // only then does the leave count down. A slow link or client never sees the siege leave before
        // its buildings fall.
        out.push_back(PracticeBody(237));
        siege.probed = true;
    }
    if (siege.probeAnswered && siege.answeredAt < 0) siege.answeredAt = now;
    if (siege.over && siege.probeAnswered && now >= siege.answeredAt + PracticeSiegeLeaveMs) {
        siege.running = false;
        ended = true;
    }
    return out;
}
