/*
 * Draws the joint light and the status banners of fighters additively onto the scene picture. Both
 * play a vertical strip of frames decoded from an archive: a draw takes the rectangle of the
 * current frame and then counts on when the frame time has passed. The light is one registered
 * object that DrawCurrent draws and destroys once it has ended. Banner progress is kept per
 * fighter in the manager's StatusShows, while all fighters share one picture and one stopwatch. A
 * picture that could not be loaded is skipped, yet the counters still run, so a show ends either
 * way.
 */
#include "martial/kf_sprites.h"

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/codepage.h"

namespace {

// Frames are square and stacked downwards, so frameSize serves as width, height and the step from
// one frame to the next.
struct SpriteLightKind {
    const char* archive;
    const char* entry;
    int32_t frameSize;
};
// Kinds 0 and 2 share a picture and differ only in Draw, where 2 repeats and 0 ends.
constexpr SpriteLightKind SpriteLightKinds[3] = {
    {"pic\\KongFu6.mrg", "383", 180}, {"pic\\KongFu7.mrg", "399", 80}, {"pic\\KongFu6.mrg", "383", 180}};

// Decodes an archive entry into a new picture; null when the entry does not decode.
std::unique_ptr<Tzor_Mem8bit> SpriteDecode(Tzor_MrgFile& archive, int32_t entry) {
    // Null has two causes: a load that reports failure, which is silent here, and a ClientError,
    // which is logged and goes no further.
    auto pic = std::make_unique<Tzor_Mem8bit>();
    try {
        archive.SeekEntry(entry, 0);
        if (!pic->LoadFromMrg(archive, entry)) return nullptr;
    } catch (const ClientError& e) {
        LogError(std::string("effect sprite: ") + e.what());
        return nullptr;
    }
    return pic;
}

// Codes 34 to 42 pass here but have no name in StatusText, so their banner shows the text of the
// second status, if that has one.
bool SpriteSpecialShown(uint8_t s) { return (s >= 17 && s <= 19) || (s >= 21 && s <= 42) || (s >= 59 && s <= 62); }
bool SpriteInnerShown(uint8_t i) { return (i >= 34 && i <= 43) || i == 73; }

void SpriteWrite(int32_t x, int32_t y, const std::string& text, uint16_t colour) {
    Tzor_Chinese* chinese = find<Tzor_Chinese>();
    Tzor_PlainPic* target = KfScenePicture();
    if (!chinese || !target || !target->Loaded || text.empty()) return;
    chinese->DrawTextToPic(x, y, 0, colour, 0x0000, 200, 100, text, *target, true);
}

void SpriteAdd(const Tzor_Mem8bit* pic, const PicRect& r, int32_t x, int32_t y) {
    Tzor_PlainPic* target = KfScenePicture();
    if (!pic || !pic->Loaded || !target || !target->Loaded) return;
    target->DrawRectAdditive(x, y, *pic, r, true);
}

}  // namespace

// The hook may return null, so users of the result check it before drawing.
Tzor_PlainPic* KfScenePicture() {
    const auto& h = TQuen_KFManager::Hooks();
    return h.scenePicture ? h.scenePicture() : &SceneFramePic;
}

// ---- joint light ----

TRALD_CooperateLight::TRALD_CooperateLight() = default;
TRALD_CooperateLight::~TRALD_CooperateLight() { forget<TRALD_CooperateLight>(this); }

void TRALD_CooperateLight::Start(uint8_t kind) {
    // An unknown kind is ignored as a whole: a light already running goes on unchanged.
    if (kind > 2) return;
    LoadPicture(kind);
    Kind = kind;
    Frame = 0;
    Active = true;
    Ended = false;
}

void TRALD_CooperateLight::LoadPicture(uint8_t kind) {
    if (kind > 2) return;
    const SpriteLightKind& k = SpriteLightKinds[kind];
    try {
        Tzor_MrgFile archive(k.archive);
        const int32_t entry = archive.IndexOf(k.entry);
        Picture = entry >= 0 ? SpriteDecode(archive, entry) : nullptr;
    } catch (const ClientError& e) {
        LogError(std::string("joint light: ") + e.what());
        Picture.reset();
    }
    if (Picture) {
        Picture->SetKeyFlag(true);
        Picture->SetKeyColour(0);
    }
    Watch = std::make_unique<TquenTime>();
}

void TRALD_CooperateLight::Draw() {
    if (!Active || !Watch) return;
    const int32_t s = SpriteLightKinds[Kind].frameSize;
    Watch->Mark();
    // The rectangle is set before the frame advances, so frame 0 is drawn too. Frame 3 of kind 1
    // gives top 240 and bottom 320.
    SourceRect = {0, Frame * s, s, Frame * s + s};
    if (Watch->HasElapsed(50)) ++Frame;
    SpriteAdd(Picture.get(), SourceRect, X, Y);
    // Kind 2 starts over and never sets Ended, so DrawCurrent does not remove it. Kind 0 ends
    // after frames 0 to 16, kind 1 after 0 to 7.
    if (Kind == 2 && Frame >= 17) Frame = 0;
    else if ((Kind == 0 && Frame >= 17) || (Kind == 1 && Frame >= 8)) {
        Frame = 0;
        Active = false;
        Ended = true;
    }
}

void TRALD_CooperateLight::DrawCurrent() {
    TRALD_CooperateLight* light = find<TRALD_CooperateLight>();
    if (!light) return;
    light->Draw();
    // Tested after the draw, so the last frame is still shown. The pointer must not be used after
    // this.
    if (light->Ended) destroy<TRALD_CooperateLight>();
}

// ---- named picture ----

TMyImage1::TMyImage1(std::string_view name) {
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    if (!kf) return;
    for (Tzor_MrgFile* archive : kf->PictureSearchOrder()) {
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) continue;
        Picture = SpriteDecode(*archive, entry);
        // The first archive that has the name ends the search even when its entry does not decode;
        // Picture is then null.
        return;
    }
}

TMyImage1::~TMyImage1() = default;

// ---- banner ----

TRALD_PureShow::TRALD_PureShow() : Image("048") {}
TRALD_PureShow::~TRALD_PureShow() { forget<TRALD_PureShow>(this); }

void TRALD_PureShow::Release() { destroy<TRALD_PureShow>(); }

void TRALD_PureShow::StatusText(uint8_t code, std::string& text) {
    static constexpr const char* Names[] = {
        "乾坤大挪移", "沾衣十八跌", "葵花宝典", "双手互搏", "金钢护体神功", "浑沌一气", "佛顶金光", "魁星踢斗", "古墓清心诀",
        "天外飞龙", "菩萨印", "浴血纵横", "绝顶化攻术", "春风化雨", "铁布衫", "斗转星移", "圣火令神功"};  // 17..33
    static constexpr const char* Late[] = {"先天一阳功", "东风绝技", "迅雷疾电", "摄心术"};  // 59..62
    // Cleared first, so an empty text tells the caller that the code has no name.
    text.clear();
    if (code >= 17 && code <= 33) text = platform::Utf8ToGbk(Names[code - 17]);
    else if (code >= 59 && code <= 62) text = platform::Utf8ToGbk(Late[code - 59]);
}

std::string TRALD_PureShow::InnerArtText(uint8_t code) {
    static constexpr const char* Names[] = {"太玄经", "易筋经", "洗髓经", "神照经", "北冥神功",
                                            "先天功", "蛤蟆功", "小无相功", "龙象般若功", "逆行经脉"};  // 34..43
    if (code >= 34 && code <= 43) return platform::Utf8ToGbk(Names[code - 34]);
    if (code == 73) return "真.九阴真经"_gbk;
    return {};
}

void TRALD_PureShow::Advance(StatusShow& e) {
    Watch.Mark();
    // Set before counting on, so the first call shows frame 0. Counter 2 gives top 300 and bottom
    // 449.
    Image.SourceRect = {0, e.Counter * 150, 150, e.Counter * 150 + 149};
    if (Watch.HasElapsed(20)) ++e.Counter;
}

void TRALD_PureShow::ShowStatus(int32_t mode, int32_t x, int32_t y, int32_t fighterId, uint8_t& specialStatus,
                                uint8_t& specialStatus2, uint8_t& innerStatus) {
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    if (!kf) return;
    // Without a showable code nothing happens, and no entry is taken for the fighter.
    if (!SpriteSpecialShown(specialStatus) && !SpriteInnerShown(innerStatus)) return;
    if (fighterId == 0) return;  // id 0 marks a free entry and never matches
    auto& shows = kf->StatusShows;
    StatusShow* e = nullptr;
    for (StatusShow& s : shows)
        if (s.FighterId == fighterId) {
            e = &s;
            break;
        }
    // A free entry is taken only after the whole table was searched for the fighter, which keeps
    // it to one entry each. When the table is full, nothing is drawn.
    if (!e)
        for (StatusShow& s : shows)
            if (s.FighterId == 0) {
                s = {fighterId, 0};
                e = &s;
                break;
            }
    if (!e) return;
    if (mode == 2) {
        // After frames 0 to 16 the entry is freed and the caller's codes are zeroed through the
        // references. If they stayed set, the next call would start the banner again.
        if (e->Counter >= 17) {
            *e = {};
            specialStatus = specialStatus2 = 0;
            return;
        }
        Advance(*e);
        SpriteAdd(Image.Picture.get(), Image.SourceRect, x - 75, y - 120);
        std::string text;
        StatusText(specialStatus, text);
        if (text.empty()) StatusText(specialStatus2, text);
        static constexpr uint16_t Colours[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
        // The text colour changes with the counter, which Advance may just have raised: 5 % 4 = 1
        // gives 0x0000.
        SpriteWrite(x - 35, y - 60, text, Colours[e->Counter % 4]);
    } else if (mode == 3 && SpriteInnerShown(innerStatus)) {
        if (e->Counter >= 17) {
            *e = {};
            innerStatus = specialStatus2 = 0;
            return;
        }
        Advance(*e);
        // Only code 43 shows the strip; the other inner arts show text alone. Advance runs for
        // them as well, because its counter is what ends the show.
        if (innerStatus == 43) SpriteAdd(Image.Picture.get(), Image.SourceRect, x - 75, y - 120);
        static constexpr uint16_t Colours[4] = {0xA800, 0x0000, 0xFFFF, 0xAD60};
        SpriteWrite(x - 35, y - 109, InnerArtText(innerStatus), Colours[e->Counter % 4]);
    }
}
