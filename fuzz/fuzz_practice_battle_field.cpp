// The practice server's readers of the client's answers to the battlefield stream, over any bytes: byte 0
// picks the battle's random offset and the field's size (a multiple of 3: not said yet), the rest is the
// message. A reader takes only its five types, whole, with ids the stream named, cells inside the field
// and facings 0..7; a battle keeps at most one answer per message, bytes as they came.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/practice_battle.h"
#include "devserver/practice_battle_field_script.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr int32_t FuzzOwn = 4711;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
    PracticeFieldContext context;
    context.checkSeed = 0x5A;
    context.masks = MakeBattleMasks(FuzzOwn, data[0]);
    context.cells = static_cast<uint16_t>(data[0] % 3 == 0 ? 0 : data[0]);
    context.ownId = FuzzOwn;
    context.units = {PracticeFieldUnit, PracticeFieldCart};
    if (const auto a = ReadFieldAnswer(message, context)) {
        const size_t length = a->type == 227 ? 9 : a->type == 222 ? 11 : a->type == 237 ? 2 : 6;
        Check(a->type == 227 || a->type == 236 || a->type == 237 || a->type == 222 || a->type == 231);
        Check(message.size() == length && a->bytes == message);
        if (a->type == 227 || a->type == 231) Check(a->facing <= 7);
        if (a->type == 227 && context.cells != 0) Check(a->row < context.cells && a->column < context.cells);
        if (a->type == 227 || a->type == 231)
            Check(a->id == FuzzOwn || a->id == PracticeFieldUnit || a->id == PracticeFieldCart);
        if (a->type == 222) Check(a->id == FuzzOwn);
        Check(!DescribeFieldAnswer(*a).empty());
    }

    // The same bytes into a running battlefield stream and into the first stream.
    for (PracticeBattleKind kind : {PracticeBattleKind::Field, PracticeBattleKind::Scripted}) {
        PracticeBattle battle;
        battle.replayPath = battle.fieldReplayPath = "/nonexistent/fuzz.qlr";
        for (const std::string& m : PracticeBattleStart(kind, FuzzOwn, 103)) NotePracticeBattle(battle, m, 0, 103, 1, 1);
        Check(!NoteBattleMessage(battle, message, 0x5A, FuzzOwn).empty());
        Check(battle.fieldAnswers.size() + battle.fieldRefused <= 1);
        if (kind == PracticeBattleKind::Scripted) Check(battle.fieldAnswers.empty() && battle.fieldRefused == 0);
        if (!battle.fieldAnswers.empty()) Check(battle.fieldAnswers[0].bytes == message);
    }
    return 0;
}
