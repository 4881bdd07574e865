// The riddle lanterns: places, riddle records, the draw-list entries, the glow, the hover texts, the click.
#include "world/shows/guess_lights.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "base/texthelpers.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_items.h"
#include "ui/zor_menuhandler.h"
#include "world/map_drawlist.h"
#include "world/scene_light.h"
#include "world/wish_lanterns.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

GuessLightHooks& TheGuessLightHooks() {
    static GuessLightHooks hooks;
    return hooks;
}

namespace {

constexpr std::array<std::array<int32_t, 2>, TDask_GuessLightHandler::LanternCount> RiddlePlaces{{
    {103, 760}, {213, 723}, {323, 677}, {447, 633}, {551, 597}, {655, 562}, {751, 528},
    {843, 497}, {928, 469}, {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
}};
constexpr size_t PrizeNoticeBytes = 74;
constexpr size_t RiddleLineBytes = 16;

int32_t GlPicture(const std::string& name) {
    const auto* pictures = find<Tzor_CachePicDB>();
    return pictures ? pictures->FindPic(name) : -1;
}

// One string of a record: a length byte, then the scrambled text; a length past the field is cut to it.
std::string GlField(std::string_view record, size_t offset, size_t width) {
    const size_t length = std::min<size_t>(static_cast<uint8_t>(record[offset]), width);
    return CutGbkWhole(XorBytes(record.substr(offset + 1, length), TDask_GuessLightHandler::FileKey()), width);
}

}  // namespace

uint8_t TDask_GuessLightHandler::FileKey() { return TheSharedKeys().quizKeys[1]; }

bool TDask_GuessLightHandler::PlaceOf(int32_t number, int32_t& x, int32_t& y) {
    if (number < 1 || number > LanternCount) return false;
    x = RiddlePlaces[static_cast<size_t>(number - 1)][0];
    y = RiddlePlaces[static_cast<size_t>(number - 1)][1];
    return true;
}

std::vector<RiddleRecord> TDask_GuessLightHandler::ReadRiddles(std::string_view bytes) {
    std::vector<RiddleRecord> out;
    if (bytes.size() < 4) return out;
    const int32_t count = static_cast<int32_t>(bytes::GetU32(bytes, 0));
    const size_t present = (bytes.size() - 4) / RecordBytes;
    const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), present);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string_view r = bytes.substr(4 + i * RecordBytes, RecordBytes);
        RiddleRecord rec;
        rec.question = GlField(r, 0, QuestionBytes);
        for (size_t a = 0; a < 4; ++a) rec.answers[a] = GlField(r, 101 + 31 * a, AnswerBytes);
        out.push_back(std::move(rec));
    }
    return out;
}

TDask_GuessLightHandler::TDask_GuessLightHandler() {
    for (int32_t n = 1; n <= LanternCount; ++n) {
        auto lantern = std::make_unique<TDask_GuessLight>();
        PlaceOf(n, lantern->x, lantern->y);
        lantern->number = n;
        lantern->pictureName = n <= 11 ? "glt002" : "glt001";
        lanterns[static_cast<size_t>(n - 1)] = std::move(lantern);
    }
    std::string bytes;
    if (const auto path = ResolveDataPath("dat\\lightQAs.dat"); path && platform::ReadWholeFile(*path, bytes))
        riddles = ReadRiddles(bytes);
}

TDask_GuessLightHandler::~TDask_GuessLightHandler() {
    // the pointer may rest on a lantern that goes now
    if (auto* windows = find<Tzor_MenuHandler>())
        for (const auto& l : lanterns)
            if (windows->UnderPointer() == l.get()) windows->SetUnderPointer(nullptr);
    forget<TDask_GuessLightHandler>(this);
}

TDask_GuessLight* TDask_GuessLightHandler::At(int32_t number) {
    if (number < 1 || number > LanternCount) return nullptr;
    return lanterns[static_cast<size_t>(number - 1)].get();
}

const RiddleRecord* TDask_GuessLightHandler::Record(int32_t number) const {
    if (number < 1 || static_cast<size_t>(number) > riddles.size()) return nullptr;
    return &riddles[static_cast<size_t>(number - 1)];
}

void TDask_GuessLightHandler::SetRecords(std::string_view text) {
    for (int32_t n = 1; n <= LanternCount && text.size() >= 2; ++n, text.remove_prefix(2)) {
        const uint16_t value = bytes::GetU16(text, 0);
        TDask_GuessLight& l = *At(n);
        if (value == 0) {
            l.active = 0;
            l.record = 0;
            l.riddle = "已被答过！"_gbk;
            continue;
        }
        const RiddleRecord* r = Record(value);
        if (!r) continue;  // a riddle this client does not have leaves the lantern as it was
        l.active = 1;
        l.record = value;
        l.riddle = r->question;
    }
}

void TDask_GuessLightHandler::SetRecord(int32_t lantern, int32_t record) {
    TDask_GuessLight* l = At(lantern);
    const RiddleRecord* r = Record(record);
    if (!l || !r) return;
    l->record = record;
    l->riddle = r->question;
    l->answer.clear();
    l->winner.clear();
    l->prize.clear();
    l->active = 1;
}

void TDask_GuessLightHandler::Deactivate(int32_t lantern) {
    if (TDask_GuessLight* l = At(lantern)) l->active = 0;
}

void TDask_GuessLightHandler::SetSolved(int32_t lantern, int32_t winnerId, uint16_t prizeItem) {
    TDask_GuessLight* l = At(lantern);
    if (!l) return;
    l->active = 0;
    if (const RiddleRecord* r = Record(l->record)) {
        l->riddle = r->question;
        l->answer = r->answers[0];
    }
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* p = players->GetPlayer(players->IndexOfId(winnerId))) l->winner = p->name;
    const auto* items = find<Tzor_ItemTable>();
    l->prize = items ? items->NameOf(prizeItem) : std::string();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (own && own->id == winnerId) notices::Notice(CutGbkWhole("获得奖品："_gbk + l->prize, PrizeNoticeBytes), 0);
}

void TDask_GuessLightHandler::AddToDrawList(int32_t vx, int32_t vy, MapDrawList& list) {
    if (WishSceneMap() != RiddleLanternMap) return;
    const int32_t left = vx - TDask_GuessLight::Width, top = vy - TDask_GuessLight::FrameHeight;
    const int32_t right = vx + 895, bottom = vy + 744;
    for (const auto& l : lanterns)
        if (l->x >= left && l->x < right && l->y >= top && l->y < bottom)
            list.Add(MapDrawKind::GuessLight, nullptr, l->number, l->x, l->y);
}

void TDask_GuessLight::Animate(int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    if (FrameTick - frameTick > FrameMs) {
        frameTick = FrameTick;
        frame = static_cast<uint8_t>(frame + 1 >= FrameCount ? 0 : frame + 1);
        glowPhase ^= 1;
    }
    auto* pictures = find<Tzor_CachePicDB>();
    const int32_t pic = GlPicture(pictureName);
    if (!pictures || pic < 0 || !target.Loaded) return;
    pictures->DrawPicRectToPic(pic, target, x - vx, y - vy, {0, FrameHeight * frame, Width, FrameHeight * (frame + 1)}, true);
}

void TDask_GuessLight::DrawGlow(int32_t set, int32_t cx, int32_t cy) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own || own->mapNumber != WishSceneMap()) return;
    DrawGlowAt(set, glowPhase != 0, cx, cy, GlowBlend::MaxDoubled);
}

void TDask_GuessLight::DrawAndHitTest(int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    if (WishSceneMap() != RiddleLanternMap) return;
    Animate(vx, vy, target);
    if (active) DrawGlow(1, x - vx + 45, y - vy + 90);
    auto* windows = find<Tzor_MenuHandler>();
    const auto* pictures = find<Tzor_CachePicDB>();
    if (!windows || !pictures) return;
    const int32_t px = windows->pointerX - (x - vx), py = windows->pointerY - (y - vy);
    if (px < 0 || px >= Width || py < 0 || py >= FrameHeight) return;
    if (pictures->IsOpaqueAt(GlPicture(pictureName), px, py)) windows->SetUnderPointer(this);
}

void TDask_GuessLight::DrawTexts(platform::Surface& back) {
    auto* font = find<Tzor_Chinese>();
    const auto* map = find<Tzor_MapCtrl>();
    if (!font || !map) return;
    const int32_t sx = x - map->viewX, sy = y - map->viewY;
    const auto lines = static_cast<int32_t>((riddle.size() + RiddleLineBytes - 1) / RiddleLineBytes);
    font->DrawTextToSurface(sx, sy + 40, 0, 0x001F, 0xFFFF, 128, 18, riddle, back, true);
    font->DrawTextToSurface(sx, sy + 40 + 20 * lines, 0, 0xF800, 0xFFFF, 128, 18, answer, back, true);
    if (answer.empty()) return;
    font->DrawTextToSurface(sx, sy + 60 + 20 * lines, 0, 0x001F, 0xFFFF, 240, 18, "答对者："_gbk + winner, back, true);
    font->DrawTextToSurface(sx, sy + 80 + 20 * lines, 0, 0x0540, 0xFFFF, 240, 18, "奖品："_gbk + prize, back, true);
}

void TDask_GuessLight::Click() {
    auto* handler = find<TDask_GuessLightHandler>();
    if (!handler || !active || handler->riddleOpen) return;
    if (auto& showing = TheGuessLightHooks().riddleShowing; showing && showing()) return;
    handler->currentLantern = static_cast<uint8_t>(number);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(15, 0, static_cast<uint8_t>(number), {});
}
