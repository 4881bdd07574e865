#include "world/zor_man.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "world/zor_manmanager.h"

void Tzor_Player::ReadEntry(std::string& payload) {
    bytes::Cursor in(payload);
    const std::string_view readName = in.Text8();
    const std::string_view readNick = in.Text8();
    const uint8_t readFace = in.U8();
    const uint8_t readFigure = in.U8();
    const int16_t readSect = in.I16();
    const uint16_t readOrg = in.U16();
    const int16_t readParty = in.I16();
    in.Require();
    SetName(Tzor_ManManager::CleanName(readName.substr(0, NameBytes)));
    SetNickname(readNick);
    face = readFace;
    figure = readFigure;
    sectId = readSect;
    orgId = readOrg;
    partyId = readParty;
    payload.erase(0, in.Offset());
}

Tzor_PlayerManager::~Tzor_PlayerManager() { forget<Tzor_PlayerManager>(this); }

int32_t Tzor_PlayerManager::IndexOfId(int32_t id) const {
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

int32_t Tzor_PlayerManager::IndexOfName(std::string_view name) const {
    const std::string wanted = UpperCaseAscii(name);
    for (size_t i = 0; i < players.size(); ++i)
        if (UpperCaseAscii(players[i].name) == wanted) return static_cast<int32_t>(i);
    return -1;
}

Tzor_Player* Tzor_PlayerManager::GetPlayer(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= players.size()) return nullptr;
    return &players[static_cast<size_t>(index)];
}

int32_t Tzor_PlayerManager::AddPlayer(int32_t id) {
    int32_t at = IndexOfId(id);
    if (at >= 0) return at;
    // A flood of new ids must not grow the directory without bound.
    if (players.size() >= Capacity) throw RangeError();
    Tzor_Player record;
    record.id = id;
    players.push_back(std::move(record));
    return static_cast<int32_t>(players.size() - 1);
}

void Tzor_PlayerManager::ReadPlayer(int32_t index, std::string& payload) {
    Tzor_Player* record = GetPlayer(index);
    if (!record) throw RangeError();
    record->ReadEntry(payload);
}

void Tzor_PlayerManager::RemovePlayer(int32_t id) {
    const int32_t at = IndexOfId(id);
    if (at >= 0) players.erase(players.begin() + at);
}
