/*
 * Loads or builds the page script of a skill effect, finds its pictures and plays it between a
 * caster and a target. LoadScript parses an archive entry and BuildSelfCreated makes pages from
 * named layers; both then resolve sprite names to slots in Pictures, which the draw methods pass
 * to the picture cache. Play and PlayPlain first show the opening pages up to LoopPage, then hand
 * over to Travel, which builds a path once per run and draws the later pages along it. Each page
 * draw ends in AdvanceFrame, whose true result means one round of pages is done and moves the path
 * on or ends the run. ResetRun sets the run state back to the start.
 */
#include "martial/kf_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/bytes.h"
#include "base/client_options.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/random.h"
#include "base/settings.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/battle_services.h"

namespace {

// ParseScript compares the script's name with these to set AlwaysShown, which makes
// ResolvePictures look up the pictures even while the light option is off.
constexpr const char* ScriptAlwaysShown[] = {"900001", "900004", "900005", "900011", "900012", "900013", "900014"};

// The decimal number a picture or page mark is named by; 0 for anything else.
int32_t ScriptNameNumber(std::string_view name) {
    int64_t v = 0;
    // Nine digits at most keep the value inside int32_t, as 999999999 still fits. Callers read 0
    // as "not a number".
    if (name.empty() || name.size() > 9) return 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return static_cast<int32_t>(v);
}

// The options' "武功光影" switch (box 12, option 71).
bool ScriptLightOn() { return ClientOption(LightEffectsOption) != 0; }

void ScriptSound(const std::string& name) {
    if (name.empty()) return;
    // An installed hook replaces the normal sound output; it does not add to it.
    const auto& h = TQuen_KFManager::Hooks();
    if (h.playSound) h.playSound(name);
    else PlaySoundEffect(name, true);
}

// The art of the own skill in use when a battle runs; 0 otherwise.
int32_t ScriptBattleArt() {
    return TheBattleServices().OwnArtInUse();
}

bool ScriptIsMirrored(uint8_t t) { return t == 3 || t == 4 || t == 5 || t == 10; }

}  // namespace

TQuen_KFHandle::TQuen_KFHandle() {
    // Each pair is {slot, number}. Name numbers are never negative, so a blank pair cannot match a
    // lookup.
    for (auto& p : PictureLookup) p = {-1, -1};
}

TQuen_KFHandle::~TQuen_KFHandle() = default;

const TPageData* TQuen_KFHandle::PageAt(int32_t page) const {
    if (page < 0 || static_cast<size_t>(page) >= Script.Pages.size()) return nullptr;
    return &Script.Pages[static_cast<size_t>(page)];
}

int32_t TQuen_KFHandle::LayerFrames(const std::string& name) {
    const int32_t n = ScriptNameNumber(name);
    // Other names give 0 frames, so such a layer adds no pages in BuildSelfCreated.
    return n >= 1001 && n <= 1080 ? 6 : n >= 1081 && n <= 1208 ? 12 : 0;
}

// ---- loading ----

bool TQuen_KFHandle::ParseScript(std::string_view entry, std::string_view name) {
    // Reads the fields strictly in the order they are stored, so moving one read shifts all that
    // follow. The previous script is dropped first, and on a cut entry the pages read whole are
    // kept while the result is false.
    bytes::Cursor c(entry);
    for (auto& b : HeaderBytes) b = c.U8();
    Script = TFileType{};
    Script.LoopPage = c.U8();
    Script.EffectType = c.U8();
    const uint8_t last = c.U8();
    bool whole = !c.Overrun();
    // The stored byte is the last page's index, not a count: 0 means one page. The 32-bit counter
    // lets the loop end even when the index is 255.
    for (int32_t p = 0; whole && p <= last; ++p) {
        TPageData page;
        // The sprite count is stored before the extras count, yet the extras' data comes before
        // the sprites.
        const uint8_t sprites = c.U8();
        const uint8_t extras = c.U8();
        for (int32_t i = 0; i < extras; ++i) page.Extras.emplace_back(c.Bytes(77));
        for (int32_t i = 0; i < sprites; ++i) {
            KFSprite s;
            s.XOffset = c.I16();
            s.YOffset = c.I16();
            s.NeedsPicture = c.U8();
            s.Name = KfShortText(c.Bytes(51));
            s.PictureSlot = c.U16();
            s.Reserved = c.U8();
            s.Left = c.I32();
            s.Top = c.I32();
            s.Right = c.I32();
            s.Bottom = c.I32();
            page.Sprites.push_back(std::move(s));
        }
        // The overrun is tested after the whole page, so a page that was cut midway is dropped and
        // not kept with false values.
        if (c.Overrun()) whole = false;
        else Script.Pages.push_back(std::move(page));
    }
    if (whole) {
        Script.Speed = c.I16();
        Script.Sound1 = KfShortText(c.Bytes(61));
        Script.Sound2 = KfShortText(c.Bytes(61));
        Script.Sound1Page = c.I16();
        Script.Sound2Page = c.I16();
        // A braced list is evaluated left to right, so the two bytes land in their stored order.
        Script.Reserved = {c.U8(), c.U8()};
        whole = !c.Overrun();
        // When only the tail is cut the pages stay usable; page numbers of -1 match no page, so no
        // half-read sound is played.
        if (!whole) Script.Speed = -1, Script.Sound1.clear(), Script.Sound2.clear(), Script.Sound1Page = -1,
                    Script.Sound2Page = -1;
    }
    // The pages actually held set the page range, so a cut entry never names a page it lacks.
    Script.LastPage = Script.Pages.empty() ? 0 : static_cast<uint8_t>(Script.Pages.size() - 1);
    if (whole) Script.LastPage = last;
    if (!whole)
        LogError("effect " + std::string(name) + ": entry cut after " + std::to_string(Script.Pages.size()) + " pages");
    // A cut entry leaves the page time as it was before the load.
    if (whole) PageTimeBase = Script.Speed;
    AlwaysShown = std::any_of(std::begin(ScriptAlwaysShown), std::end(ScriptAlwaysShown),
                              [name](const char* n) { return name == n; });
    return whole;
}

bool TQuen_KFHandle::LoadScript(Tzor_MrgFile& archive, int32_t entry, std::string_view name) {
    std::string bytes;
    try {
        bytes = archive.ReadEntry(entry);
    } catch (const ClientError& e) {
        // A failed read leaves the bytes empty; ParseScript then still runs, clears the old script
        // and reports the entry as cut.
        LogError("effect " + std::string(name) + ": " + e.what());
    }
    const bool whole = ParseScript(bytes, name);
    ResolvePictures();
    return whole;
}

// Gives each frame a page of its own with one sprite, layer after layer. Four layers of at most 12
// frames make 48 pages, which fits the byte fields below.
void TQuen_KFHandle::BuildSelfCreated(const std::array<std::string, 4>& layers, uint8_t type, const std::string& sound) {
    HeaderBytes = {};
    Script = TFileType{};
    Script.EffectType = type;
    int32_t total = 0;
    for (const std::string& l : layers) {
        const int32_t frames = LayerFrames(l);
        // The frames of a layer lie below one another in one picture, h rows each. For "1016",
        // frame 2 takes rows 2 * 348 = 696 to 1043.
        const int32_t h = l == "1016" ? 348 : 350;
        for (int32_t q = 0; q < frames; ++q) {
            KFSprite s;
            s.XOffset = -1;
            s.YOffset = 9;
            s.NeedsPicture = 1;
            s.Name = l;
            s.Left = 0, s.Top = q * h, s.Right = h, s.Bottom = q * h + h - 1;
            s.Reserved = 1;
            TPageData page;
            page.Sprites.push_back(std::move(s));
            Script.Pages.push_back(std::move(page));
        }
        total += frames;
    }
    Script.LastPage = static_cast<uint8_t>(std::max(total - 1, 0));
    // This is one past the last page, so Play treats all the pages as opening and draws none of
    // them along a path.
    Script.LoopPage = static_cast<uint8_t>(total);
    TotalPages = total;
    Script.Speed = 25;
    PageTimeBase = 25;
    Script.Sound1 = Script.Sound2 = sound;
    ResolvePictures();
}

int32_t TQuen_KFHandle::LookupPicture(int32_t slot, std::string_view name) {
    const int32_t n = ScriptNameNumber(name);
    // A hit gives the slot of an earlier sprite with the same number, so the picture is recorded
    // once and shared.
    for (const auto& p : PictureLookup)
        if (p[1] == n) return p[0];
    // The pair is noted before the picture exists, so after a -1 the caller has to add its record
    // at exactly this slot. The table is a ring: when full, the oldest pair is overwritten, and a
    // later sprite with that number just gets a second record.
    PictureLookup[static_cast<size_t>(PictureLookupNext)] = {slot, n};
    PictureLookupNext = (PictureLookupNext + 1) % LookupPairs;
    return -1;
}

void TQuen_KFHandle::ResolvePictures() {
    // With the light option off the lookup is skipped, unless the script is always shown or the
    // current page starts with "160", the mark that DrawPage draws regardless of the option. The
    // sprites then keep the slot numbers they were loaded with, which is why the draw loops check
    // the slot range.
    const TPageData* current = PageAt(Page);
    if (current && !current->Sprites.empty() && !ScriptLightOn() && !AlwaysShown &&
        current->Sprites.front().Name != "160")
        return;
    for (auto& p : PictureLookup) p = {-1, -1};
    PictureLookupNext = 0;
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    const std::vector<Tzor_MrgFile*> archives = kf ? kf->PictureSearchOrder() : std::vector<Tzor_MrgFile*>{};
    for (TPageData& page : Script.Pages) {
        page.ResolvedCount = 0;
        for (size_t i = 0; i < page.Sprites.size(); ++i) {
            const KFSprite& s = page.Sprites[i];
            if (s.Name.empty() && s.NeedsPicture == 0) continue;
            const int32_t slot = static_cast<int32_t>(Pictures.size());
            const int32_t found = LookupPicture(slot, s.Name);
            uint16_t given = static_cast<uint16_t>(found);
            if (found < 0) {
                KFPicture rec;
                // The archives are tried in the manager's order and the first one that has the
                // name wins.
                for (Tzor_MrgFile* a : archives) {
                    const int32_t entry = a ? a->IndexOf(s.Name) : -1;
                    if (entry < 0) continue;
                    rec.Number = ScriptNameNumber(s.Name);
                    rec.Archive = a;
                    rec.Entry = entry;
                    uint8_t w[4] = {};
                    try {
                        // Only the width is read here, without decoding the picture. An entry
                        // under four bytes or a failed read leaves a width of 0.
                        if (a->EntrySize(entry) >= 4) a->ReadAt(entry, w, 4, 0);
                    } catch (const ClientError&) {
                    }
                    // The bytes are little-endian: 92, 1, 0, 0 gives 92 + 256 = 348.
                    rec.Width = static_cast<int32_t>(w[0] | (w[1] << 8) | (w[2] << 16) | (uint32_t(w[3]) << 24));
                    break;
                }
                // The record is added even when no archive has the name, because LookupPicture has
                // already given out this slot.
                Pictures.push_back(rec);
                given = static_cast<uint16_t>(slot);
            }
            // Slots go to the sprites in the order of those not skipped.
            page.Sprites[page.ResolvedCount].PictureSlot = given;
            if (page.ResolvedCount < 255) ++page.ResolvedCount;
        }
    }
}

// ---- timing ----

bool TQuen_KFHandle::AdvanceFrame() {
    PageWatch.Mark();
    // The page time is the distance of PageTimeBase from 20, so 25 gives 5 and -1 gives 21.
    const int32_t d = std::min(std::abs(PageTimeBase - 20), 255);
    TQuen_KFManager* kf = find<TQuen_KFManager>();
    // A test value of 0 or more overwrites the manager's own speed, so it reaches every effect
    // that reads it and stays set afterwards.
    if (kf && TestKongFuFSPLV >= 0) kf->EffectSpeed = static_cast<uint8_t>(std::min(TestKongFuFSPLV, 255));
    const int32_t f = kf ? kf->EffectSpeed : 10;
    // With a speed of 10, an opening page waits 30 and a later page with a page time of 5 waits 5.
    // An opening of 25 pages or more does not wait at all.
    const int32_t wait = InOpening ? (TotalPages >= 25 ? 0 : std::min(f * 30 / 10, 255)) : std::min(d * f / 10, 255);
    if (PageWatch.HasElapsed(static_cast<uint32_t>(wait))) ++Page;
    // Reaching the last page ends the round and goes back to the first page after the opening.
    // With LoopPage 4 and LastPage 10, the step from 9 to 10 sets Page to 5 and returns true, so
    // the next path point plays pages 5 to 9 again.
    if (Page >= Script.LastPage) {
        SoundOnceDone = false;
        Page = Script.LoopPage + 1;
        return true;
    }
    Page = std::min(Page, PageCap);
    return false;
}

// ---- drawing ----

bool TQuen_KFHandle::DrawSprites(int32_t x, int32_t y) {
    const TPageData* page = PageAt(Page);
    if (!page) return true;
    // This turns false only for a sprite that is off the screen; a missing page or picture leaves
    // it true. PageSounds uses it to silence effects out of view.
    bool wholly = true;
    Tzor_CachePictures* cache = find<Tzor_CachePictures>();
    Tzor_PlainPic* target = KfScenePicture();
    for (const KFSprite& s : page->Sprites) {
        if (s.PictureSlot >= Pictures.size()) {
            // A needed picture without a valid slot ends the page, so the sprites after it are not
            // drawn either.
            if (s.NeedsPicture) break;
            continue;  // a slot kept from an unresolved load names no picture
        }
        KFPicture& pic = Pictures[s.PictureSlot];
        if (pic.Number == 0) continue;
        // Centres the sprite: across by the width of the whole picture, down by the height of its
        // own rectangle. With x 400, an offset of -1 and a width of 348, px is 400 - 1 - 174 =
        // 225. The width is halved as unsigned, so a value with the top bit set still gives a
        // positive half.
        const int32_t px = x + s.XOffset - static_cast<int32_t>(static_cast<uint32_t>(pic.Width) / 2);
        const int32_t py = y + s.YOffset - (s.Bottom - s.Top) / 2;
        // Testing the position before the cache is asked spares decoding pictures that would not
        // be seen.
        if (!TQuen_KFManager::IsNearScreen(px, py)) {
            wholly = false;
            continue;
        }
        Tzor_Mem8bit* picture = cache ? cache->Get(pic) : nullptr;
        if (!picture || !picture->Loaded || !target || !target->Loaded) continue;
        const PicRect r{s.Left, s.Top, s.Right, s.Bottom};
        target->DrawRectAdditive(px, py, *picture, r, true);
    }
    return wholly;
}

void TQuen_KFHandle::PageSounds(bool wholly) {
    const TPageData* page = PageAt(Page);
    const TFileType& s = Script;
    // The first sprite's name picks the sound rule. A page without a named sprite plays a sound
    // only on the exact page the script gives for it.
    if (!page || page->Sprites.empty() || page->Sprites.front().Name.empty()) {
        if (wholly) {
            if (Page == s.Sound1Page) ScriptSound(s.Sound1);
            if (Page == s.Sound2Page) ScriptSound(s.Sound2);
        }
        return;
    }
    const std::string& first = page->Sprites.front().Name;
    const int32_t n = ScriptNameNumber(first);
    if (n >= 1000) {
        // The flag limits this to one sound per round of pages; AdvanceFrame clears it when the
        // round ends. Being off the screen does not silence it.
        if (!SoundOnceDone) {
            ScriptSound(s.Sound1);
            SoundOnceDone = true;
        }
    } else if (first == "990" || first == "991") {
        if (wholly && ClientRandom(8) == 0) ScriptSound(s.Sound1);
    } else {
        if (Page == 0) PageSoundDone = false;
        // Once a page numbered 1000 or above has sounded in this round, the pages handled here
        // stay silent until the round ends.
        if (!wholly || SoundOnceDone) return;
        if (Page == s.Sound1Page) {
            ScriptSound(s.Sound1);
            PageSoundDone = true;
        }
        if (Page == s.Sound2Page) {
            ScriptSound(s.Sound2);
            PageSoundDone = true;
        }
        if (Page == s.Sound1Page - 1 && !PageSoundDone && !s.Sound1.empty()) {
            ScriptSound(s.Sound1);
            PageSoundDone = true;
        } else if (Page == s.Sound2Page - 1 && !PageSoundDone && !s.Sound2.empty()) {
            ScriptSound(s.Sound2);
            PageSoundDone = true;
        } else if (s.Sound1.empty() && s.Sound2.empty() && !PageSoundDone) {
            // A script that names neither sound gets this one instead, once until page 0 comes
            // round again.
            ScriptSound("801201");
            PageSoundDone = true;
        }
    }
}

bool TQuen_KFHandle::DrawPage(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
    if (TRALD_CooperateLight* light = find<TRALD_CooperateLight>(); light && light->Active) {
        light->X = targetX;
        light->Y = targetY;
    }
    bool wholly = true;
    const TPageData* page = PageAt(Page);
    const bool marked = page && !page->Sprites.empty() && page->Sprites.front().Name == "160";
    // With the light option off nothing is drawn, but wholly stays true, so the sounds still play.
    if (ScriptLightOn() || marked) wholly = DrawSprites(x, y);
    // The sounds have to come before AdvanceFrame, which may already change Page.
    PageSounds(wholly);
    return AdvanceFrame();
}

// Places the sprites as DrawSprites does but copies them with DrawRect and the key flag instead of
// adding light, and does not report sprites that are off the screen.
void TQuen_KFHandle::DrawSpritesPlain(int32_t x, int32_t y) {
    const TPageData* page = PageAt(Page);
    if (!page) return;
    Tzor_CachePictures* cache = find<Tzor_CachePictures>();
    Tzor_PlainPic* target = KfScenePicture();
    for (const KFSprite& s : page->Sprites) {
        if (s.PictureSlot >= Pictures.size()) {
            if (s.NeedsPicture) break;
            continue;
        }
        KFPicture& pic = Pictures[s.PictureSlot];
        if (pic.Number == 0) continue;
        const int32_t px = x + s.XOffset - static_cast<int32_t>(static_cast<uint32_t>(pic.Width) / 2);
        const int32_t py = y + s.YOffset - (s.Bottom - s.Top) / 2;
        if (!TQuen_KFManager::IsNearScreen(px, py)) continue;
        Tzor_Mem8bit* picture = cache ? cache->Get(pic) : nullptr;
        if (!picture || !picture->Loaded || !target || !target->Loaded) continue;
        picture->SetKeyFlag(true);
        target->DrawRect(px, py, *picture, PicRect{s.Left, s.Top, s.Right, s.Bottom}, true);
    }
}

bool TQuen_KFHandle::DrawPagePlain(int32_t x, int32_t y) {
    if (TRALD_CooperateLight* light = find<TRALD_CooperateLight>(); light && light->Active) {
        light->X = x;
        light->Y = y;
    }
    // Unlike DrawPage, this ignores the light option, and the sounds depend on the page number
    // alone.
    DrawSpritesPlain(x, y);
    if (Page == Script.Sound1Page) ScriptSound(Script.Sound1);
    if (Page == Script.Sound2Page) ScriptSound(Script.Sound2);
    return AdvanceFrame();
}

bool TQuen_KFHandle::DrawRunPage(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
    return plainRun_ ? DrawPagePlain(x, y) : DrawPage(x, y, targetX, targetY);
}

// ---- paths ----

void TQuen_KFHandle::StepTowards(int32_t& walkX, int32_t& walkY, int32_t targetX, int32_t targetY) {
    // Moves the walk position one step outward for the straight types. The mirrored types work in
    // cycles of four calls, in which only the first takes a step and the others flip one sign. A
    // first point of (30, -20) is followed by (30, 20), (-30, 20) and (-30, -20); the next cycle
    // flips X back to 30 and steps on from there. Other types leave everything unchanged.
    const uint8_t t = Script.EffectType;
    const bool straight = t == 1 || t == 2 || t == 9;
    const bool mirrored = ScriptIsMirrored(t);
    if (!straight && !mirrored) return;
    auto step = [&](int32_t tx, int32_t ty, int32_t factor) {
        const double dx = double(tx) - walkX, dy = double(ty) - walkY;
        double dist = std::sqrt(dx * dx + dy * dy);
        // When the walk already stands on the target this avoids a division by zero, and the step
        // then moves nowhere.
        if (dist == 0) dist = 1;
        Distance = static_cast<float>(dist);
        const int64_t whole = static_cast<int64_t>(Distance);
        // Counts the steps that fit in the distance, times four for mirrored types because each
        // step yields four points. A mirrored count of 0 becomes 4, so even a very near target
        // gets one full set.
        Steps = static_cast<int32_t>(std::min<int64_t>(whole / StepLength * factor, INT32_MAX));
        if (factor == 4 && Steps == 0) Steps = 4;
        // The clamp keeps the result inside the int32_t range, since converting a larger double
        // would be undefined.
        walkX = static_cast<int32_t>(std::clamp(std::trunc(walkX + StepLength * dx / Distance), -1e9, 1e9));
        walkY = static_cast<int32_t>(std::clamp(std::trunc(walkY + StepLength * dy / Distance), -1e9, 1e9));
    };
    if (straight) return step(targetX, targetY, 1);
    switch (MirrorPhase) {
        case 0:
            // Undoes the flip of phase 2, then points the target into the quarter where the walk
            // continues.
            walkX = -walkX;
            if (walkX > targetX) targetX = -targetX;
            if (walkY < targetY) targetY = -targetY;
            step(targetX, targetY, 4);
            break;
        case 1: walkY = -walkY; break;
        case 2: walkX = -walkX; break;
        default: walkY = -walkY; break;
    }
    MirrorPhase = (MirrorPhase + 1) % 4;
}

void TQuen_KFHandle::BuildPath(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY) {
    // Path points are offsets from the caster, so Travel can add the caster's present position
    // when it draws.
    const int32_t rx = targetX - casterX, ry = targetY - casterY;
    WalkX = WalkY = 0;
    BaseX = BaseY = 0;
    PathIndex = 0;
    PathX.clear();
    PathY.clear();
    // This first call yields the first point and also sets Distance and Steps. Both are copied
    // before the fill loop, where further calls overwrite them.
    StepTowards(WalkX, WalkY, rx, ry);
    DistanceWhole = static_cast<int32_t>(std::min<double>(Distance, INT32_MAX));
    // A path never needs more points than a screen's diagonal of steps; a wild target cannot make it huge.
    int32_t n = std::clamp(Steps, 0, 4096);
    const uint8_t t = Script.EffectType;
    size_t count = 0, filled = 0;
    bool spreads = false;
    if (t == 1) {
        if (n == 0) n = 1;
        // Travel stops one entry before the end for this type: 6 steps give 8 entries, of which 7
        // are drawn.
        count = filled = static_cast<size_t>(n <= 1 ? n + 1 : n + 2);
    } else if (t == 2 || t == 3 || t == 4) {
        count = filled = static_cast<size_t>(n > 4 ? n + 4 : n);
        // Without steps one unfilled entry remains, so the effect plays once at the caster.
        if (n == 0) count = 1, filled = 0;
    } else if (t == 5 || t == 9 || t == 10) {
        spreads = true;
        filled = static_cast<size_t>(n);
        if (plainRun_) {
            // The plain run keeps one entry more and never holds the effect at the caster.
            count = static_cast<size_t>(n + 1);
        } else {
            count = static_cast<size_t>(std::max(n, 1));
            const int32_t art = ScriptBattleArt();
            // For these arts the entries stay at 0, so the effect holds at the caster, while
            // AddVerticalPoints still spreads its extra points.
            if (art >= 5523 && art <= 5526) filled = 0;
        }
    }
    PathX.assign(count, 0);
    PathY.assign(count, 0);
    for (size_t i = 0; i < filled && i < count; ++i) {
        // The point is stored before stepping on, as the walk already stands on the first one.
        PathX[i] = WalkX;
        PathY[i] = WalkY;
        StepTowards(WalkX, WalkY, rx, ry);
    }
    if (spreads) AddVerticalPoints();
    NeedsPath = false;
}

void TQuen_KFHandle::AddVerticalPoints() {
    const size_t L = PathX.size();
    // Under two points there is no spacing for the extra points: the path stays as it is.
    if (L < 2) return;
    const size_t k = L / 4;
    // With 8 points and a distance of 250 this is (250 + 150) / 4 = 100. The first four points are
    // followed by (0, -100) and (0, 100), the next four by (0, -200) and (0, 200), 12 in all.
    // These sets of six are what Travel hands to DrawGroups.
    const int32_t b = (DistanceWhole + 150) / static_cast<int32_t>(L / 2);
    std::vector<int32_t> nx, ny;
    nx.reserve(L + 2 * k);
    ny.reserve(L + 2 * k);
    size_t old = 0;
    for (size_t i = 0; i < k; ++i) {
        for (int32_t j = 0; j < 4; ++j, ++old) {
            nx.push_back(PathX[old]);
            ny.push_back(PathY[old]);
        }
        const int32_t reach = b + b * static_cast<int32_t>(i);
        nx.push_back(BaseX), ny.push_back(BaseY - reach);
        nx.push_back(BaseX), ny.push_back(BaseY + reach);
    }
    // Points beyond the last full four are copied without extras: 9 points become 13.
    for (; old < L; ++old) {
        nx.push_back(PathX[old]);
        ny.push_back(PathY[old]);
    }
    PathX = std::move(nx);
    PathY = std::move(ny);
}

bool TQuen_KFHandle::PathPoint(size_t i, int32_t& x, int32_t& y) const {
    // On false x and y are left unset, so callers must not use them.
    if (i >= PathX.size()) return false;
    x = PathX[i];
    y = PathY[i];
    return true;
}

// ---- playing ----

bool TQuen_KFHandle::DrawGroups(int32_t cx, int32_t cy, int32_t tx, int32_t ty, int32_t m) {
    const size_t size = PathX.size();
    for (int32_t i = 0; i < m; ++i) {
        // Group PathIndex covers m entries in a row: with m 6, group 1 is entries 6 to 11.
        const size_t idx = static_cast<size_t>(m) * static_cast<size_t>(PathIndex) + static_cast<size_t>(i);
        int32_t px, py;
        if (!PathPoint(idx, px, py)) {
            // The path is used up: a group that reaches past its end ends the run.
            if (idx >= size) return true;
            continue;
        }
        if (DrawRunPage(cx + px, cy + py, tx, ty)) {
            // A round that ends midway moves on at once, so the rest of this loop already draws
            // from the next group.
            ++PathIndex;
            // Tests whether the next entry of the new group still exists. With 6 per group and 12
            // entries, a round ending at i 2 in group 0 gives 6 + 2 + 1 = 9, so the run goes on.
            if (static_cast<size_t>(m) * static_cast<size_t>(PathIndex) + static_cast<size_t>(i) + 1 >= size) return true;
        }
    }
    return false;
}

bool TQuen_KFHandle::Play(int32_t cx, int32_t cy, int32_t tx, int32_t ty) {
    if (Page <= Script.LoopPage && InOpening) {
        const TPageData* page = PageAt(Page);
        // A page marked "160" skips the opening and travels from the start.
        if (!page || page->Sprites.empty() || page->Sprites.front().Name != "160") {
            const bool atTarget = Script.EffectType == 98 || Script.EffectType == 99;
            const int32_t x = atTarget ? tx : cx, y = atTarget ? ty : cy;
            // The end of the round is passed on, so a script whose last page lies within the
            // opening ends here without travelling.
            return DrawPage(x, y, x, y);
        }
    }
    return Travel(cx, cy, tx, ty);
}

bool TQuen_KFHandle::PlayPlain(int32_t cx, int32_t cy, int32_t tx, int32_t ty) {
    if (Page <= Script.LoopPage && InOpening) {
        // The result is dropped, so a plain run does not end during its opening.
        DrawPagePlain(cx, cy);
        return false;
    }
    // The flag is set only around Travel, where it selects the plain drawing, path length and
    // group size.
    plainRun_ = true;
    const bool ended = Travel(cx, cy, tx, ty);
    plainRun_ = false;
    return ended;
}

bool TQuen_KFHandle::Travel(int32_t cx, int32_t cy, int32_t tx, int32_t ty) {
    // From here on AdvanceFrame uses the page time instead of the opening's wait.
    InOpening = false;
    CasterX = cx;
    CasterY = cy;
    const uint8_t t = Script.EffectType;
    if (NeedsPath) {
        if (t != 0 && t != 6 && !(plainRun_ && t == 8)) BuildPath(cx, cy, tx, ty);
        NeedsPath = false;
    }
    bool ended = false;
    int32_t px, py;
    switch (t) {
        case 0:
        case 8: ended = DrawRunPage(cx, cy, tx, ty); break;
        case 1:
            if (!PathPoint(static_cast<size_t>(PathIndex), px, py)) ended = true;
            else if (DrawRunPage(cx + px, cy + py, tx, ty)) ended = ++PathIndex + 1 >= static_cast<int32_t>(PathX.size());
            break;
        case 2:
        case 4:
            // Draws at all the points in one call, so the effect shows along the whole path; the
            // run ends with the first finished round.
            for (size_t i = 0; i < PathX.size() && !ended; ++i) ended = DrawRunPage(cx + PathX[i], cy + PathY[i], tx, ty);
            break;
        case 3: ended = DrawGroups(cx, cy, tx, ty, 4); break;
        case 5:
        case 9:
        // Paths with extra points go in sixes, four path points and their two vertical ones; a
        // path of up to 4 entries got none and goes in fours.
        case 10: ended = DrawGroups(cx, cy, tx, ty, plainRun_ || PathX.size() > 4 ? 6 : 4); break;
        case 6:
        case 11: ended = DrawRunPage(tx, ty, tx, ty); break;
        default: return false;
    }
    if (!ended) return false;
    // The next run builds a new path from the positions given then, and the mirrored cycle has to
    // start at phase 0 for it. Page is not reset here; ResetRun does that.
    NeedsPath = true;
    InOpening = true;
    if (ScriptIsMirrored(t) || t == 1 || t == 2 || t == 9) MirrorPhase = 0;
    return true;
}

// Keeps the script and its resolved pictures, so the effect can play again without a load. The old
// path points stay as well, but NeedsPath has Travel rebuild them for the types that use a path.
void TQuen_KFHandle::ResetRun() {
    Page = 0;
    WalkX = WalkY = 0;
    PathIndex = 0;
    NeedsPath = true;
    BaseX = BaseY = 0;
    Distance = 0;
    Steps = 0;
    MirrorPhase = 0;
}
