// Battle start and battle commands, martial-art choice, practice and learning, inner force, rest and
// rebirth points.
#include <utility>

#include "base/filelog.h"
#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
// Both bounds are inclusive, so ids 71 and 400 themselves fall under the option check in
// SendBattleRequest.
constexpr int32_t FirstGameMasterId = 71;
constexpr int32_t LastGameMasterId = 400;
constexpr uint8_t GameMasterBattleOption = 6;

void Put8(std::string& m, uint8_t v) { m.push_back(static_cast<char>(v)); }
void Put16(std::string& m, uint16_t v) { m += PackWord(v); }
void Put32(std::string& m, uint32_t v) { m += PackDWord(v); }

// Rebirth kinds whose choice byte is not the kind itself; kind 1 carries none.
constexpr std::pair<int32_t, uint8_t> RebirthChoices[] = {{2, 1}, {5, 2},  {6, 5},   {7, 6},  {8, 7},
                                                          {9, 8}, {10, 9}, {11, 10}, {12, 11}};
} // namespace

// Only logs: callers write "return Refuse(...)" so that they leave before anything is queued. With
// no ErrorLogFile the request is dropped without a trace.
void Tzor_MsgSender::Refuse(std::string_view what) {
    if (ErrorLogFile) ErrorLogFile->WriteError(std::string("request refused: ").append(what));
}

void Tzor_MsgSender::SendBattleRequest(int32_t targetId, const BattleSetup& setup, uint16_t sceneObject,
                                       uint16_t extra) {
    if (targetId < 0 || setup.battlegroundId < 0) return Refuse("48: negative id");
    // With no ownId callback the id counts as 0, which lies outside 71..400, so the option check
    // below lets the request pass. Id 71 with optionD 5 is refused, with 6 it goes out.
    const int32_t self = ownId ? ownId() : 0;
    if (self >= FirstGameMasterId && self <= LastGameMasterId && setup.optionD != GameMasterBattleOption)
        return Refuse("48: game master battle option");
    std::string m(1, char(48));
    // A scene object replaces the target: targetId 500 with sceneObject 12 sends 0 here and 12 in
    // the word further down.
    Put32(m, sceneObject != 0 ? 0u : static_cast<uint32_t>(targetId));
    for (uint8_t b : {setup.kind, setup.optionA, setup.optionB, setup.mode, setup.optionC, setup.optionD}) Put8(m, b);
    Put32(m, static_cast<uint32_t>(setup.battlegroundId));
    Put32(m, setup.randomSeed);
    Put16(m, sceneObject);
    Put16(m, extra);
    Put32(m, NextSequence());
    // The check byte covers what m holds at this moment, from the type byte to the sequence value,
    // so a field added after this line would not be covered.
    Put8(m, CheckByte(m));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendBattleCommand(uint8_t type, std::string_view payload) {
    std::string m(1, static_cast<char>(type));
    m.append(payload);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendSelectMartialArt(uint8_t category, uint16_t skillId) {
    if (ultimateCategory) ultimateCategory(skillId, category);
    std::string m(1, char(97));
    Put8(m, category);
    Put16(m, skillId);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendInnerPowerShare(uint8_t share) { Queue(std::string{char(83), static_cast<char>(share)}); }

void Tzor_MsgSender::SendRestOrStudy(uint8_t kind) {
    if (kind == 2) return Refuse("112: kind 2");
    std::string m{char(112), static_cast<char>(kind)};
    Put32(m, NextSequence());
    Queue(std::move(m));
}

void Tzor_MsgSender::SendLearnRequest(uint16_t teacherId, uint16_t skillId, uint16_t amount) {
    // A missing callback counts as a closed window. The test comes before NextSequence, so a
    // refused request uses up no sequence value.
    if (!learningWindowOpen || !learningWindowOpen()) return Refuse("94: no learning window");
    std::string m(1, char(94));
    Put16(m, teacherId);
    Put16(m, skillId);
    Put16(m, amount);
    Put32(m, NextSequence());
    Put8(m, CheckByte(m));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendInnerForceCommand(uint8_t action, int32_t targetId) {
    if (targetId < 0) return Refuse("98: negative id");
    std::string m{char(98), static_cast<char>(action)};
    Put32(m, NextSequence());
    // Taken before the target is appended, so the check byte does not cover the target id. Target
    // 0 is left out altogether: the message is then 7 bytes long, otherwise 11.
    Put8(m, CheckByte(m));
    if (targetId != 0) Put32(m, static_cast<uint32_t>(targetId));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendPracticeRequest(uint16_t skillId, uint8_t choice) {
    // 0 stands for no follow-up. The word is sent even then, but after the check byte, which
    // leaves it out.
    const uint16_t followUp = practiceFollowUp ? practiceFollowUp() : 0;
    std::string m(1, char(99));
    Put16(m, skillId);
    Put8(m, choice);
    Put32(m, NextSequence());
    Put8(m, CheckByte(m));
    Put16(m, followUp);
    Queue(std::move(m));
    // A follow-up ends the practice session, so the window goes once the request is on its way.
    if (followUp != 0 && closePracticeWindow) closePracticeWindow();
}

// The table is searched first and a kind missing from it is sent as itself: 5 gives 2, 12 gives
// 11, while 3 gives 3. Kind 1 and kinds outside 0..255 both give nullopt, so a caller that must
// tell them apart has to check the range itself.
std::optional<uint8_t> Tzor_MsgSender::RebirthChoiceByte(int32_t rebirthKind) {
    if (rebirthKind == 1) return std::nullopt;
    for (const auto& [kind, byte] : RebirthChoices)
        if (kind == rebirthKind) return byte;
    if (rebirthKind < 0 || rebirthKind > 255) return std::nullopt;
    return static_cast<uint8_t>(rebirthKind);
}

void Tzor_MsgSender::SendRebirthPoints(const std::array<uint8_t, 7>& points, int32_t rebirthKind) {
    // With the range settled here, an empty result from RebirthChoiceByte can only mean kind 1,
    // whose message ends after the seven points.
    if (rebirthKind < 0 || rebirthKind > 255) return Refuse("141: rebirth kind does not fit");
    std::string m(1, char(141));
    for (uint8_t p : points) Put8(m, p);
    if (auto choice = RebirthChoiceByte(rebirthKind)) Put8(m, *choice);
    Queue(std::move(m));
}
