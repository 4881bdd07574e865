/*
 * Draws characters and figures from packed sprite frames, as a body plus up to three equipment
 * layers, into the scene picture or onto a surface. The Load methods fill three slot caches with
 * decoded frames, CollectLayers picks the layers of one pose from them, and the Draw methods place
 * these around an anchor. While composing_ is set, looks that do not depend on position are merged
 * into pictures held in composed_, with memo tables of raw pointers in front. Erasing from
 * composed_ therefore has to be followed by ForgetComposedMemo, and the byte totals must move with
 * it.
 */
#include "media/mainrole.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/pixelview.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace {

// 4 MiB, given to each of the body, layer and figure caches until SetBudgets is called again.
constexpr int64_t TierZeroBudget = 4 << 20;

// The gate of the role drawing methods: a model outside these ranges, such as 19 or 26, draws
// neither body, items nor shadow.
bool IsDrawnModel(int32_t m) {
    return (m >= 1 && m <= 18) || (m >= 20 && m <= 25) || (m >= 128 && m <= 151) || m == 250;
}

// Models 1, 2 and 128 keep every action; the others share some packs.
int32_t RoleAction(int32_t model, int32_t action) {
    if (model == 1 || model == 2 || model == 128) return action;
    // Worked cases: model 6 turns action 3 into 2, model 20 turns 2 or 3 into 4, and model 5 turns
    // 5 or 6 into 4. The result selects packs and goes into cache keys, so callers need the mapped
    // action for both.
    if (action == 3 && ((model >= 6 && model <= 8) || (model >= 132 && model <= 134))) action = 2;
    if (action == 5 || action == 6) action = 4;
    if ((action == 2 || action == 3) && ((model >= 20 && model <= 25) || (model >= 146 && model <= 151)))
        action = 4;
    return action;
}

// How far above the anchor the frames of the model are placed, at full and at three-quarter size.
int32_t AnchorLift(int32_t model, bool small) {
    // The small values are three quarters of the full ones rounded down: 6 gives 4, 9 gives 6, 10
    // gives 7. The lift is added to the anchor's y, so it moves the frames down the picture.
    switch (model) {
    case 3: return small ? 4 : 6;
    case 4:
    case 129: return small ? 6 : 9;
    case 130: return small ? 7 : 10;
    default: return 0;
    }
}

// Truncates toward zero, so offsets on both sides of the anchor shrink alike: 10 gives 7 and -10
// gives -7.
int32_t ThreeQuarters(int32_t v) { return v * 3 / 4; }

// Directions are 0 to 7; anything else falls back to 4, so the loaders' range checks do not reject
// the pose.
int32_t NormalDirection(int32_t d) { return d >= 0 && d <= 7 ? d : 4; }

// Entry k, from 1 to 3, reads items[k - 1]; entry 0 is the body and must not be passed. Only the
// first entry has special values: 0 stands for the default outfit and -2 becomes item 0. Other
// negative items wrap, so -1 becomes 65535.
uint16_t ItemOfEntry(const RoleLooks& looks, int32_t k) {
    const int16_t item = looks.items[size_t(k - 1)];
    if (k == 1 && item == 0) return uint16_t(DefaultOutfitItem);
    if (k == 1 && item == -2) return 0;
    return uint16_t(item);
}

// Merchant-like models are their figure, their action the frame kind (7 drawn as 2), with its ground
// shadow and nothing of the character's tint or items.
FigureDrawing FigureOfModel(const RoleDrawing& d, const RoleLooks& looks) {
    FigureDrawing f;
    f.x = d.x;
    f.y = d.y;
    f.frame = looks.frame;
    f.direction = looks.direction;
    f.kind = looks.action == 7 ? 2 : looks.action;
    f.figure = Tmainrole::ModelToFigure(looks.model);
    return f;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) throw InOutError(path.string());
    return bytes;
}

} // namespace

// Gives the drawing order from back to front, where 0 is the body and 1 to 3 are item entries. For
// the listed models entry 2 is drawn before entry 1, so entry 1 covers it. The direction has no
// influence.
std::array<int32_t, 4> LayerOrder(int32_t model, int32_t) {
    if ((model >= 3 && model <= 9) || (model >= 128 && model <= 135)) return {0, 2, 1, 3};
    return {0, 1, 2, 3};
}

// Model 12 gives 10599 and model 139 gives 10601. A model with no figure of its own comes back
// unchanged, so a result does not prove that the model is a figure.
int32_t Tmainrole::ModelToFigure(int32_t model) {
    static constexpr int32_t Low[] = {10598, 10599, 10602, 10603, 10604, 10605, 10606, 10607};   // 11 … 18
    static constexpr int32_t High[] = {10600, 10601, 10608, 10609, 10610, 10611, 10612, 10613}; // 138 … 145
    if (model >= 11 && model <= 18) return Low[model - 11];
    if (model >= 138 && model <= 145) return High[model - 138];
    if (model == 250) return 10571;
    return model;
}

// ---- creation ------------------------------------------------------------------------------------------

Tmainrole::Tmainrole(std::span<const std::string> itemRecords) {
    buffer_.SetCapacity(700, 700);
    SetBudgets(TierZeroBudget, TierZeroBudget, TierZeroBudget);
    const auto files = RolePaletteFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        auto path = ResolveDataPath(files[i]);
        // The first file and the two named ones must exist, or construction fails with InOutError;
        // other missing files are skipped. A file that is found but cannot be read throws for any
        // of them, through ReadWhole.
        const bool required = i == 0 || std::string_view(files[i]) == "role\\boy01.pal" ||
                              std::string_view(files[i]) == "role\\boy02.pal";
        if (!path) {
            if (required) throw InOutError(std::string(files[i]) + " not found");
            continue;
        }
        AppendRolePalettes(ReadWhole(*path), palettes_);
    }
    LoadEquipmentCodes(itemRecords);
    for (const char* name : RoleArchiveNames()) {
        std::unique_ptr<Tzor_MrgFile> archive;
        try {
            archive = std::make_unique<Tzor_MrgFile>(name);
        } catch (const ClientError& e) {
            // A damaged archive is treated as a missing one: its sprites are not drawn.
            LogError(std::string(name) + ": " + e.what());
            // The name still gets an archive object, so Archive can look it up later without a
            // special case for damaged files.
            archive = Tzor_MrgFile::FromBytes(std::string(8, '\0'), name);
        }
        // The map holds a plain pointer while archives_ owns the object. It has to be taken before
        // the move on the next step, which leaves the local pointer null; the archive itself does
        // not change address when ownership passes on.
        archiveByName_[name] = archive.get();
        archives_.emplace_back(name, std::move(archive));
    }
}

Tmainrole::~Tmainrole() { forget<Tmainrole>(this); }

// Merged pictures are keyed by item numbers, and new codes may give an item another layer or
// colour, so they are dropped here with their byte counts. The slots in layers_ can stay, as they
// are keyed by layer name. Without item3.dat the code table is left empty after the message; the
// records themselves come from the caller.
void Tmainrole::LoadEquipmentCodes(std::span<const std::string> itemRecords) {
    composed_.clear();
    ForgetComposedMemo();
    composedBytes_ = 0;
    smallShare_.bytes = shadowShare_.bytes = fullShadowShare_.bytes = 0;
    codes_.Clear();
    if (!ResolveDataPath("dat\\item3.dat")) {
        platform::ShowMessageBox(DataRoot() + "dat\\item3.dat not found!", "", platform::MessageButtons::Ok);
        return;
    }
    codes_.Fill(itemRecords);
}

void Tmainrole::SetBudgets(int64_t bodyFrames, int64_t equipmentLayers, int64_t figures) {
    body_.SetBudget(bodyFrames);
    layers_.SetBudget(equipmentLayers);
    figures_.SetBudget(figures);
}

// Throws std::out_of_range for a name that is not among RoleArchiveNames, since only those are
// entered in the map.
Tzor_MrgFile& Tmainrole::Archive(std::string_view name) { return *archiveByName_.at(std::string(name)); }

// Only the searched name is raised to upper case, and only its ASCII letters, so the stored names
// must already be upper case to match. An unknown name gives index 0 rather than -1, which makes
// the first palette the fallback; with no palettes at all, CollectLayers catches the index by its
// size check.
int32_t Tmainrole::FindLayerPalette(std::string_view name) const {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (size_t i = 0; i < palettes_.size(); ++i)
        if (palettes_[i].name == upper) return int32_t(i);
    return 0;
}

// ---- cache loads -----------------------------------------------------------------------------------------

int32_t Tmainrole::LoadBodyFrames(int32_t model, int32_t action, bool shadow, int32_t direction) {
    const ModelFiles* files = FindModelFiles(model);
    // The ranges are checked before the key is built because it stores action and direction in one
    // byte each: action 256 would otherwise share a slot with action 0.
    if (!files || direction < 0 || direction > 7 || action < 0 || action > 255) return -1;
    const SlotKey key{model, uint8_t(action), uint8_t(direction), uint8_t(shadow ? 1 : 0), 0};
    // Handed to the cache as a callback. Returning nullopt reports that the archive has no pack
    // for this pose.
    const auto decode = [&]() -> std::optional<DecodedFrames> {
        Tzor_MrgFile& archive = Archive(RidesFromHorseArchive(model, action) ? HorseArchive : files->archive);
        const int32_t entry = archive.IndexOf(PackEntryName(shadow ? files->shadowPack : files->bodyPack, action));
        if (entry < 0) return std::nullopt;
        return DecodePackDirection(archive, entry, direction, RoleFramesPerSlot);
    };
    return body_.Load(key, decode);
}

int32_t Tmainrole::LoadLayerFrames(int32_t model, int32_t action, uint16_t item, int32_t direction,
                                   int32_t& variant) {
    // The variant is handed out before anything can fail, and it is not part of the key: the
    // decoded frames are shared by all colour variants, and CollectLayers picks the palette
    // variant when it draws.
    const EquipmentLayer code = GetEquipmentCode(item, model);
    variant = code.variant;
    if (code.layer.empty()) return -1;
    const ModelFiles* files = FindModelFiles(model);
    if (!files || direction < 0 || direction > 7) return -1;
    // This model's MB layers have their walking and running packs the other way round.
    if (model == 4 && code.layer.find("MB") != std::string::npos && (action == 2 || action == 3)) action = 5 - action;
    if (action < 0 || action > 255) return -1;
    const SlotKey key{model, uint8_t(action), uint8_t(direction), 0, PackLayerName(code.layer)};
    bool loaded = false;
    const auto decode = [&]() -> std::optional<DecodedFrames> {
        Tzor_MrgFile& archive = Archive(RidesFromHorseArchive(model, action) ? HorseArchive : files->archive);
        const int32_t entry = archive.IndexOf(LayerEntryName(files->layerPrefix, code.layer, action));
        if (entry < 0) return std::nullopt;
        loaded = true;
        return DecodePackDirection(archive, entry, direction, RoleFramesPerSlot);
    };
    const int32_t slot = layers_.Load(key, decode);
    // The loaded flag tells a fresh decode from a cache hit, so the palette is searched by name
    // once per decoded slot instead of on every draw.
    if (slot >= 0 && loaded) {
        // The purge may have moved the new slot; it is the one with our key.
        const int32_t at = layers_.Slot(slot).key == key ? slot : layers_.Find(key);
        if (at >= 0) layers_.Slot(at).rolePalette = FindLayerPalette(files->palettePrefix + code.layer);
    }
    return slot;
}

int32_t Tmainrole::LoadFigureFrames(int32_t figure, int32_t kind, int32_t direction) {
    // Kinds run from 1 to 6 here, so a caller holding another kind, such as action 7, must map it
    // first or get -1.
    if (figure <= 0 || kind < 1 || kind > 6 || direction < 0 || direction > 7) return -1;
    const SlotKey key{figure, uint8_t(kind), uint8_t(direction), 0, 0};
    const auto decode = [&]() -> std::optional<DecodedFrames> {
        const std::string name = FigureEntryName(figure, kind);
        // The first archive in the search order that holds the name decides. If its pack does not
        // decode, the later archives are not tried.
        for (const char* archiveName : FigureSearchOrder()) {
            Tzor_MrgFile& archive = Archive(archiveName);
            const int32_t entry = archive.IndexOf(name);
            if (entry >= 0) return DecodePackDirection(archive, entry, direction, FigureFramesPerSlot);
        }
        return std::nullopt;
    };
    return figures_.Load(key, decode);
}

// ---- character drawing -----------------------------------------------------------------------------------

int32_t Tmainrole::CollectLayers(const RoleLooks& looks, bool skipBody, bool drawLayers, std::array<Layer, 4>& out) {
    const int32_t model = looks.model, action = RoleAction(model, looks.action);
    const int32_t direction = NormalDirection(looks.direction), t = looks.frame;
    int32_t n = 0;
    // Checked before info is indexed by the frame number below.
    if (t < 0 || t >= RoleFramesPerSlot) return 0;
    for (int32_t entry : LayerOrder(model, direction)) {
        if (entry == 0) {
            if (skipBody) continue;
            const int32_t slot = LoadBodyFrames(model, action, false, direction);
            if (slot < 0) continue;
            const auto& frames = body_.Slot(slot).frames;
            const FrameView f = frames->Frame(t);
            if (!f.pixels) continue;
            out[size_t(n++)] = {frames, f, frames->info[size_t(t)].x, frames->info[size_t(t)].y,
                                frames->palette.data()};
            continue;
        }
        if (!drawLayers) continue;
        int32_t variant = 0;
        const int32_t slot = LoadLayerFrames(model, action, ItemOfEntry(looks, entry), direction, variant);
        // A palette set is read by variant 0 to 5, so a code outside that range drops the layer
        // instead of reading past the array.
        if (slot < 0 || variant < 0 || variant > 5) continue;
        const SpriteSlot& s = layers_.Slot(slot);
        if (s.rolePalette < 0 || size_t(s.rolePalette) >= palettes_.size()) continue;
        const FrameView f = s.frames->Frame(t);
        // A pack may hold fewer frames than the pose asks for; a frame without pixels leaves this
        // layer out.
        if (!f.pixels) continue;
        out[size_t(n++)] = {s.frames, f, s.frames->info[size_t(t)].x, s.frames->info[size_t(t)].y,
                            palettes_[size_t(s.rolePalette)].variants[size_t(variant)].data()};
    }
    return n;
}

// Chooses between the model's own shadow pack and the ground-shadow figures by d.shadowStyle. The
// caller draws it before the layers so that the character covers it, and passes the action and
// direction already mapped, with the anchor for the size given by small.
void Tmainrole::DrawRoleShadow(const RoleDrawing& d, const RoleLooks& looks, int32_t action, int32_t direction,
                               int32_t anchorY, bool small, Tzor_PlainPic& target, void* owner) {
    const int32_t t = looks.frame, model = looks.model;
    if (t < 0 || t >= RoleFramesPerSlot) return;
    // The ground-shadow figures sit at the feet of the character's own body frame.
    auto bodyY = [&] {
        const int32_t slot = LoadBodyFrames(model, action, false, direction);
        // info is read directly here, so the frame number has to be below the pack's own count.
        // Without a usable body frame the offset is 0 and the shadow is placed from the anchor
        // alone.
        if (slot < 0 || t >= body_.Slot(slot).frames->count) return 0;
        return int32_t(body_.Slot(slot).frames->info[size_t(t)].y);
    };
    auto shadowPack = [&](int32_t lift) {
        const int32_t slot = LoadBodyFrames(model, action, true, direction);
        if (slot < 0) return;
        const DecodedFrames& frames = *body_.Slot(slot).frames;
        const FrameView f = frames.Frame(t);
        if (!f.pixels) return;
        const FrameInfo& info = frames.info[size_t(t)];
        if (small) {
            // The anchor is already at small scale, so only the frame's offsets are reduced. The
            // lift is added unscaled.
            const int32_t x = d.x + ThreeQuarters(info.x), y = anchorY + ThreeQuarters(info.y) + lift;
            if (composing_) {
                // The stippled shadow follows only the parity of x + y (the tint's table is not used there):
                // expanded once per parity, drawn by its runs.
                const int32_t parity = int32_t((uint32_t(x) + uint32_t(y)) & 1);
                // A negative first word marks the kind of picture and keeps it apart from
                // character keys, which start with the model number. The parity is worked out
                // unsigned, so negative positions behave too: x = -3 and y = 0 give 1.
                const ComposedKey key{{-4, model, action, direction, t, parity, 0, 0, 0}};
                const Composed* c = FindComposed(key);
                if (!c && ShareHasRoom(shadowShare_))
                    c = SmallFrame(key, f, frames.palette.data(), looks.tint, true, parity);
                if (c) {
                    // An entry without a picture is a remembered empty result: nothing is drawn,
                    // and the frame is not expanded again next time.
                    if (c->picture.Loaded)
                        target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, x, y, c->picture, true);
                    return;
                }
            }
            // Reached when pictures are not kept or the shadow share is full. The position goes
            // into the expansion as well as the draw because the stipple depends on it.
            if (buffer_.ExpandSmall(x, y, looks.tint, frames.palette.data(), f.pixels, f.width, f.height, true))
                buffer_.DrawTo(x, y, target, true, owner);
            return;
        }
        const int32_t x = d.x + info.x, y = anchorY + info.y + lift;
        const TintChoice tint = DecodeTintCode(looks.tint, true);
        const uint16_t* table = tint.table ? TintTable(tint.table) : nullptr;
        if (composing_) {
            // The full-size shadow's colours are the same wherever it stands; only its stipple follows
            // the target's x + y, and the draw applies it. Kept once per pose and recolour table.
            const ComposedKey key{{-6, model, action, direction, t, tint.table, 0, 0, 0}};
            // The tint's table number is in the key rather than the tint code, so codes that lead
            // to the same table share one picture.
            const Composed* c = FindComposed(key);
            if (!c && ShareHasRoom(fullShadowShare_)) {
                auto kept = std::make_unique<Composed>();
                kept->bytes = KeepFrameColours(kept->picture, f, frames.palette.data(), table);
                c = Keep(key, std::move(kept));
            }
            if (c) {
                DrawKeptStipple(target, x, y, c->picture, owner);
                return;
            }
        }
        // The unkept path, which needs no room in the share and applies table and stipple while
        // drawing.
        DrawFrameDirect(target, x, y, f, frames.palette.data(), table, true, owner);
    };
    const int32_t style = d.shadowStyle;
    // Full-size styles: 0 is the shadow pack, 1 to 3 are figures 66002 to 66004 set by the body
    // frame, 4 is figure 66002 at a fixed height, and 5 is the pack moved by d.lift. For a model
    // without anchor lift, style 4 lands at d.y - 56 + 51 = d.y - 5. Other values draw no shadow.
    if (!small) {
        if (style == 0) shadowPack(0);
        else if (style >= 1 && style <= 3)
            DrawFigureFrame(d.x, anchorY + 15 + bodyY(), false, looks.tint, target, 0, 0, 4, 66001 + style, owner);
        else if (style == 4) DrawFigureFrame(d.x, anchorY + 51, false, looks.tint, target, 0, 0, 4, 66002, owner);
        else if (style == 5) shadowPack(d.lift);
        return;
    }
    // The small numbering differs from the full one: the pack moved by d.lift is style 4 here, and
    // style 5 draws nothing. Styles 2 and 3 use the body offset unscaled, while style 1 reduces
    // it.
    if (style == 0) shadowPack(0);
    else if (style == 1)
        DrawFigureFrame(d.x, anchorY + ThreeQuarters(bodyY()), true, looks.tint, target, 0, 0, 4, 66002, owner);
    else if (style == 2 || style == 3)
        DrawFigureFrame(d.x, anchorY + 15 + bodyY(), false, looks.tint, target, 0, 0, 4, 66001 + style, owner);
    else if (style == 4) shadowPack(d.lift);
}

// Looks in a direct-mapped memo first, then in composed_, and returns null when the picture is not
// kept. Each hit renews both marks of use: lastUse orders the evictions in Keep, and lastTick
// protects the picture from the sweep in ShareHasRoom.
const Tmainrole::Composed* Tmainrole::FindComposed(const ComposedKey& k) {
    const uint64_t hash = ComposedKeyHash{}(k);
    ComposedMemo& memo = composedMemo_[(hash ^ (hash >> 32)) % ComposedMemoSlots];
    Composed* c = memo.composed;
    // The hash is compared first as the cheap test, and the whole key after it, since two keys may
    // share a hash. The key is read through the stored pointer, so a memo left over from an erased
    // picture would read freed memory.
    if (!(c && memo.hash == hash && c->key.Same(k))) {
        auto it = composed_.find(k);
        if (it == composed_.end()) return nullptr;
        c = it->second.get();
        memo = {hash, c};
    }
    c->lastUse = ++composedClock_;
    c->lastTick = FrameTick;
    return c;
}

Tmainrole::FigureMemo& Tmainrole::FigureMemoOf(const ComposedKey& k) {
    // The figure, kind and tint choose where the animation starts; its directions and frames follow
    // on from there (at most 20 frames a direction).
    const uint32_t start = (uint32_t(k.v[1]) * 0x9E3779B1u + uint32_t(k.v[2]) * 0x85EBCA77u +
                            uint32_t(k.v[5]) * 0xC2B2AE3Du) >> 20;
    // The shift by 20 leaves a start from 0 to 4095. Direction 2, frame 5 then lands 45 places
    // after it, so the frames of one animation fall in neighbouring slots and do not push each
    // other out. Different figures may still meet in a slot, which is why the memo is checked
    // against the key before use.
    return figureMemo_[(start + uint32_t(k.v[3]) * 20 + uint32_t(k.v[4])) % FigureMemoSlots];
}

// A second memo in front of FindComposed that avoids hashing the key. A hit has to renew the same
// two marks as FindComposed does, or a figure drawn every frame would look unused and be evicted.
const Tmainrole::Composed* Tmainrole::FindFigureFrame(FigureMemo& memo, const ComposedKey& k) {
    if (!memo.Holds(k)) {
        const Composed* c = FindComposed(k);
        if (c) memo.Remember(k, c);
        return c;
    }
    Composed* c = memo.composed;
    c->lastUse = ++composedClock_;
    c->lastTick = FrameTick;
    return c;
}

// Needed after any erase from composed_, because both tables hold plain pointers to its pictures.
// Clearing everything is simpler than finding the affected slots and costs one slower lookup per
// picture afterwards.
void Tmainrole::ForgetComposedMemo() {
    for (size_t i = 0; i < ComposedMemoSlots; ++i) composedMemo_[i].composed = nullptr;
    for (size_t i = 0; i < FigureMemoSlots; ++i) figureMemo_[i].composed = nullptr;
}

// Collects the layers, finds the box around their visible parts, draws them into one picture of
// that size and keeps it. A pose with nothing to show is kept too, with no picture, so that it is
// not collected again on every draw.
const Tmainrole::Composed* Tmainrole::Merged(const ComposedKey& k, const LayerSource& collect, int32_t tintCode) {
    std::array<Layer, 4> layers;
    const int32_t n = collect(layers);
    auto c = std::make_unique<Composed>();
    // The picture spans only what the layers can show: a frame's transparent margins would be kept,
    // and walked past on every draw, for nothing.
    PicRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t i = 0; i < n; ++i) {
        const Layer& l = layers[size_t(i)];
        const PicRect shown = ShownPart(l.frame, l.palette);
        if (shown.Empty()) continue;
        // The box starts inside out, so the first visible layer sets all sides. A layer at x 10
        // showing columns 2 to 20 and one at x 5 showing 0 to 10 give Left 5 and Right 30.
        box.Left = std::min(box.Left, l.x + shown.Left);
        box.Top = std::min(box.Top, l.y + shown.Top);
        box.Right = std::max(box.Right, l.x + shown.Right);
        box.Bottom = std::max(box.Bottom, l.y + shown.Bottom);
    }
    if (n > 0 && !box.Empty()) {
        // Stored relative to the character's anchor, not to the screen, which lets one picture
        // serve any position: DrawRole adds the two together.
        c->x = box.Left;
        c->y = box.Top;
        c->picture.SetSize(box.Width(), box.Height());
        // Pixels that no layer covers have to be 0, so the memory is cleared before the layers are
        // drawn over it.
        std::memset(c->picture.Pixels, 0, size_t(box.Width()) * size_t(box.Height()) * 2);
        const TintChoice tint = DecodeTintCode(tintCode, false);
        const uint16_t* table = tint.table ? TintTable(tint.table) : nullptr;
        // Merging is no drawing: the pointer must not find the sprite in its own scratch picture.
        void* const under = ObjectUnderPointer;
        const int32_t hitX = SpriteHitX;
        SpriteHitX = INT32_MIN;
        for (int32_t i = 0; i < n; ++i) {
            const Layer& l = layers[size_t(i)];
            DrawFrameDirect(c->picture, l.x - box.Left, l.y - box.Top, l.frame, l.palette, table, false, nullptr);
        }
        // Both globals are put back before returning, because the real draw of this picture tests
        // against the same pointer position.
        SpriteHitX = hitX;
        ObjectUnderPointer = under;
        c->bytes = ReadyKeyedPicture(c->picture);
    }
    return Keep(k, std::move(c));
}

// Character keys carry flags in their last word: 1 for a skipped body, 2 for drawn layers, and 4
// added by DrawRoleSmall. A small character with body and layers therefore has 6 there, and the
// full-size one has 2.
bool Tmainrole::IsSmallKept(const ComposedKey& k) { return k.v[0] == -3 || (k.v[0] >= 0 && (k.v[8] & 4)); }

bool Tmainrole::IsShadowKept(const ComposedKey& k) { return k.v[0] == -4 || k.v[0] == -6; }

// The -6 test has to come first, as IsShadowKept accepts both shadow kinds. Null means the picture
// has no share of its own and is bound only by the overall budget.
Tmainrole::KeptShare* Tmainrole::ShareOf(const ComposedKey& k) {
    if (k.v[0] == -6) return &fullShadowShare_;
    if (IsShadowKept(k)) return &shadowShare_;
    return IsSmallKept(k) ? &smallShare_ : nullptr;
}

// Answers whether one more picture may be kept. A full share first drops its pictures that were
// not drawn for SmallStaleMs, but such a sweep walks the whole map, so it runs at most once per
// SmallSweepMs; in between the answer is simply no, and the caller draws without keeping.
bool Tmainrole::ShareHasRoom(KeptShare& share) {
    if (share.bytes < share.budget) return true;
    if (share.swept && FrameTick - share.sweepTick < SmallSweepMs) return false;
    share.swept = true;
    share.sweepTick = FrameTick;
    bool freed = false;
    std::erase_if(composed_, [&](const auto& e) {
        if (ShareOf(e.first) != &share || FrameTick - e.second->lastTick < SmallStaleMs) return false;
        // The total and the share both count this picture, so both are reduced, or the budgets
        // would slowly fill with pictures that are gone.
        composedBytes_ -= e.second->bytes;
        share.bytes -= e.second->bytes;
        freed = true;
        return true;
    });
    if (freed) ForgetComposedMemo();
    return share.bytes < share.budget;
}

// Takes ownership and returns a pointer that holds until the picture is erased, which a later
// Keep, a sweep or LoadEquipmentCodes may do; use it at once and do not store it. The key must not
// be present yet: emplace would leave the old picture in place while the bytes were counted twice.
// The callers look it up first.
const Tmainrole::Composed* Tmainrole::Keep(const ComposedKey& k, std::unique_ptr<Composed> c) {
    c->key = k;
    // Adds the bookkeeping to the pixel bytes, so that empty entries also count toward the
    // budgets.
    c->bytes += int64_t(sizeof(Composed) + sizeof(ComposedKey));
    c->lastUse = ++composedClock_;
    c->lastTick = FrameTick;
    // The callers ask ShareHasRoom first: a share overshoots by at most one picture.
    if (KeptShare* share = ShareOf(k)) share->bytes += c->bytes;
    composedBytes_ += c->bytes;
    // Over the budget, the pictures used longest ago go first.
    while (composedBytes_ > ComposedBudget && !composed_.empty()) {
        auto oldest = std::min_element(composed_.begin(), composed_.end(), [](const auto& a, const auto& b) {
            return a.second->lastUse < b.second->lastUse;
        });
        composedBytes_ -= oldest->second->bytes;
        // The share is found through the key, which lives in the map entry, so this has to precede
        // the erase.
        if (KeptShare* share = ShareOf(oldest->first)) share->bytes -= oldest->second->bytes;
        composed_.erase(oldest);
        ForgetComposedMemo();
    }
    return composed_.emplace(k, std::move(c)).first->second.get();
}

// The action and direction serve only the key; CollectLayers derives its own from looks. The
// caller must pass the mapped values of the same looks, or a picture would be stored under the
// wrong pose.
const Tmainrole::Composed* Tmainrole::ComposeRole(const RoleLooks& looks, int32_t action, int32_t direction,
                                                   bool skipBody, bool drawLayers) {
    const ComposedKey k{{looks.model, action, direction, looks.frame, looks.items[0], looks.items[1],
                         looks.items[2], looks.tint, (skipBody ? 1 : 0) | (drawLayers ? 2 : 0)}};
    if (const Composed* c = FindComposed(k)) return c;
    return Merged(
        k, [&](std::array<Layer, 4>& out) { return CollectLayers(looks, skipBody, drawLayers, out); }, looks.tint);
}

// Both read the key a word at a time, as it was just stored: wider loads over several fresh stores wait
// for them to reach the cache, a stall the profile showed in every lookup.
__attribute__((optimize("no-tree-slp-vectorize"))) bool
Tmainrole::ComposedKey::Same(const ComposedKey& o) const {
    uint32_t diff = 0;
    // Gathers the differing bits of all words without an early exit: one unequal bit anywhere
    // leaves diff nonzero.
    for (size_t i = 0; i < v.size(); ++i) diff |= uint32_t(v[i] ^ o.v[i]);
    return diff == 0;
}

__attribute__((optimize("no-tree-slp-vectorize"))) size_t
Tmainrole::ComposedKeyHash::operator()(const ComposedKey& k) const {
    // Each word by its own odd constant (the products independent of one another, not one long chain),
    // then folded so that every input bit reaches the low bits the tables index by.
    static constexpr uint64_t Factors[9] = {
        0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull,
        0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull, 0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull,
        0x2545F4914F6CDD1Dull};
    uint64_t h = 0;
    // Each word is taken as unsigned 32 bits before widening, so a negative marker such as -4
    // enters as 4294967292 rather than sign-extended.
    for (size_t i = 0; i < k.v.size(); ++i) h += uint64_t(uint32_t(k.v[i])) * Factors[i];
    h ^= h >> 32;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return size_t(h);
}

size_t Tmainrole::ComposedCount() const { return composed_.size(); }

// The number comes from walking the map, the bytes from the running totals of the two shadow
// shares.
std::pair<size_t, int64_t> Tmainrole::KeptShadows() const {
    size_t n = 0;
    for (const auto& e : composed_) n += IsShadowKept(e.first);
    return {n, shadowShare_.bytes + fullShadowShare_.bytes};
}

// Figure models go to DrawFigure and end there. For the rest the shadow is drawn first, then the
// layers over it, either as one kept picture or one by one.
void Tmainrole::DrawRole(const RoleDrawing& d, const RoleLooks& looks, Tzor_PlainPic& target, void* owner) {
    const int32_t model = looks.model;
    if (!IsDrawnModel(model)) return;
    if (IsFigureModel(model)) {
        DrawFigure(FigureOfModel(d, looks), target, owner);
        return;
    }
    const int32_t action = RoleAction(model, looks.action);
    // The anchor lies 56 above the character's y, less the model's lift: y 300 with model 3 gives
    // 300 - 56 + 6 = 250.
    const int32_t anchorY = d.y - 56 + AnchorLift(model, false);
    const int32_t direction = NormalDirection(looks.direction);
    if (d.drawShadow) DrawRoleShadow(d, looks, action, direction, anchorY, false, target, owner);
    const TintChoice tint = DecodeTintCode(looks.tint, false);
    if (!tint.stipple && composing_) {
        // Unstippled characters look the same wherever they stand: their layers are merged once.
        const Composed* c = ComposeRole(looks, action, direction, d.skipBody, d.drawLayers);
        // A pose without visible pixels comes back as an entry with no picture, so this is checked
        // before drawing.
        if (c->picture.Loaded)
            target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, d.x + c->x, anchorY + c->y, c->picture, true);
        return;
    }
    // Stippled characters are drawn layer by layer each time, since their pattern follows the
    // position. The order of the array is the order of drawing, so later layers cover earlier
    // ones.
    std::array<Layer, 4> layers;
    const int32_t n = CollectLayers(looks, d.skipBody, d.drawLayers, layers);
    const uint16_t* table = tint.table ? TintTable(tint.table) : nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const Layer& l = layers[size_t(i)];
        DrawFrameDirect(target, d.x + l.x, anchorY + l.y, l.frame, l.palette, table, tint.stipple, owner);
    }
}

// The three-quarter counterpart of DrawRole. Frames go through buffer_, which is overwritten by
// each expansion, so a layer has to be drawn or copied before the next one is expanded.
void Tmainrole::DrawRoleSmall(const RoleDrawing& d, const RoleLooks& looks, Tzor_PlainPic& target, void* owner) {
    const int32_t model = looks.model;
    if (!IsDrawnModel(model)) return;
    if (IsFigureModel(model)) {
        DrawFigureSmall(FigureOfModel(d, looks), target, owner);
        return;
    }
    const int32_t action = RoleAction(model, looks.action);
    // 42 is three quarters of the 56 used at full size.
    const int32_t anchorY = d.y - 42 + AnchorLift(model, true);
    const int32_t direction = NormalDirection(looks.direction);
    if (d.drawShadow) DrawRoleShadow(d, looks, action, direction, anchorY, true, target, owner);
    // Tint code 10 stipples the layers by where they stand; any other leaves them looking the same
    // wherever the character stands: the expanded layers are merged once, in their order, while the
    // small pictures' share has room (else they are drawn layer by layer, as below).
    if (looks.tint != 10 && composing_) {
        // Layers are expanded twice, once for the box they cover and once into it: only on the first draw.
        auto merge = [&] {
            auto c = std::make_unique<Composed>();
            std::array<Layer, 4> layers;
            const int32_t n = CollectLayers(looks, d.skipBody, d.drawLayers, layers);
            std::array<bool, 4> drawn{};
            PicRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (int32_t i = 0; i < n; ++i) {
                const Layer& l = layers[size_t(i)];
                // Position 0, 0 will do here because the stippling tint was excluded above. A
                // layer that fails to expand or comes out empty stays unmarked, and the second
                // pass skips it.
                if (!buffer_.ExpandSmall(0, 0, looks.tint, l.palette, l.frame.pixels, l.frame.width,
                                         l.frame.height, false) ||
                    buffer_.Width() <= 0 || buffer_.Height() <= 0)
                    continue;
                drawn[size_t(i)] = true;
                box.Left = std::min(box.Left, ThreeQuarters(l.x));
                box.Top = std::min(box.Top, ThreeQuarters(l.y));
                box.Right = std::max(box.Right, ThreeQuarters(l.x) + buffer_.Width());
                box.Bottom = std::max(box.Bottom, ThreeQuarters(l.y) + buffer_.Height());
            }
            // Returned without a picture but still kept by the caller, so an empty pose is not
            // measured again on each draw.
            if (box.Empty()) return c;
            c->x = box.Left;
            c->y = box.Top;
            c->picture.SetSize(box.Width(), box.Height());
            std::memset(c->picture.Pixels, 0, size_t(box.Width()) * size_t(box.Height()) * 2);
            for (int32_t i = 0; i < n; ++i) {
                if (!drawn[size_t(i)]) continue;
                const Layer& l = layers[size_t(i)];
                // Expanded again because the buffer now holds whichever layer was measured last.
                buffer_.ExpandSmall(0, 0, looks.tint, l.palette, l.frame.pixels, l.frame.width, l.frame.height,
                                    false);
                buffer_.CopyToBitmap(c->picture, true, ThreeQuarters(l.x) - box.Left, ThreeQuarters(l.y) - box.Top);
            }
            c->bytes = ReadyKeyedPicture(c->picture);
            return c;
        };
        const ComposedKey k{{looks.model, action, direction, looks.frame, looks.items[0], looks.items[1],
                             looks.items[2], looks.tint, (d.skipBody ? 1 : 0) | (d.drawLayers ? 2 : 0) | 4}};
        const Composed* c = FindComposed(k);
        // The share is asked before merging, so no work is spent on a picture that could not be
        // kept.
        if (!c && SmallShareHasRoom()) c = Keep(k, merge());
        if (c) {
            if (c->picture.Loaded)
                target.DrawAndHitTest(owner, SpriteHitX, SpriteHitY, d.x + c->x, anchorY + c->y, c->picture, true);
            return;
        }
    }
    std::array<Layer, 4> layers;
    const int32_t n = CollectLayers(looks, d.skipBody, d.drawLayers, layers);
    for (int32_t i = 0; i < n; ++i) {
        const Layer& l = layers[size_t(i)];
        // Offsets are reduced one by one, as in the merged picture, so a character does not shift
        // when it changes between the two ways of drawing.
        const int32_t x = d.x + ThreeQuarters(l.x), y = anchorY + ThreeQuarters(l.y);
        if (buffer_.ExpandSmall(x, y, looks.tint, l.palette, l.frame.pixels, l.frame.width, l.frame.height, false))
            buffer_.DrawTo(x, y, target, true, owner);
    }
}

namespace {

// Puts the frame in the buffer onto the surface at (x, y) through a bitmap: the background under it is
// grabbed, the frame copied over it keyed, and the bitmap drawn back whole or only inside the clip.
void BufferToSurface(const Tsernmem8bit& buffer, int32_t x, int32_t y, const PicRect& clip,
                     const platform::PixelView& surface) {
    const int32_t w = buffer.Width(), h = buffer.Height();
    // Nothing to show or nowhere to show it; this also keeps the bitmap from being made with an
    // empty size.
    if (w <= 0 || h <= 0 || surface.Empty()) return;
    Tzor_PlainPic bitmap(w, h);
    std::memset(bitmap.Pixels, 0, size_t(w) * size_t(h) * 2);
    // The negative offset brings the surface pixel at (x, y) to the bitmap's (0, 0). This has to
    // come before the frame is copied, or the background would cover it.
    DrawView(bitmap.View(), -x, -y, surface, false);
    buffer.CopyToBitmap(bitmap, true);
    // A clip of zero width means no clipping, not an empty result: callers pass PicRect{} to have
    // the whole frame drawn.
    if (clip.Left == clip.Right) {
        DrawView(surface, x, y, bitmap.View(), false);
        return;
    }
    // The clip is cut to the frame and moved into bitmap coordinates: with x = 100, width 50 and a
    // clip from 120 to 140, columns 20 to 40 are drawn back at 120.
    const PicRect part{std::max(clip.Left, x) - x, std::max(clip.Top, y) - y, std::min(clip.Right, x + w) - x,
                       std::min(clip.Bottom, y + h) - y};
    if (!part.Empty()) DrawView(surface, x + part.Left, y + part.Top, bitmap.View(), part, false);
}

} // namespace

// Draws the body and items straight onto a surface, without shadow and without the kept pictures.
// The last parameter is unused, as there is no hit test here.
void Tmainrole::DrawRoleToSurface(int32_t x, int32_t y, bool skipBody, const RoleLooks& looks, const PicRect& clip,
                                  const platform::PixelView& surface, void*) {
    const int32_t model = looks.model;
    if (!IsDrawnModel(model)) return;
    if (IsFigureModel(model)) {
        DrawFigureToSurface(x, y, 0, PicRect{}, surface, looks.frame, looks.direction,
                            looks.action == 7 ? 2 : looks.action, ModelToFigure(model));
        return;
    }
    const int32_t anchorY = y - 56 + AnchorLift(model, false);
    std::array<Layer, 4> layers;
    const int32_t n = CollectLayers(looks, skipBody, true, layers);
    for (int32_t i = 0; i < n; ++i) {
        const Layer& l = layers[size_t(i)];
        // Each layer goes onto the surface before the next is expanded, so a later layer picks up
        // the earlier ones as part of its background.
        if (buffer_.Expand(0, 0, looks.tint, l.palette, l.frame.pixels, l.frame.width, l.frame.height, false))
            BufferToSurface(buffer_, x + l.x, anchorY + l.y, clip, surface);
    }
}

void Tmainrole::DrawFigureToSurface(int32_t x, int32_t y, int32_t tint, const PicRect& clip,
                                    const platform::PixelView& surface, int32_t frame, int32_t direction,
                                    int32_t kind, int32_t figure) {
    // These figures are drawn over figure 41378. The inner call ends after one level, since 41378
    // is outside the range.
    if (figure >= 41379 && figure <= 41390)
        DrawFigureToSurface(x, y, tint, clip, surface, frame, direction, kind, 41378);
    // Some figures have fewer directions than eight, so the direction is reduced: halving turns 6
    // into 3, and division by 8 turns 0 to 7 into 0. This precedes the steps below, which work
    // with the final kind and direction.
    if ((figure >= 10664 && figure <= 10667) || (figure >= 10727 && figure <= 10730)) {
        kind = 2;
        direction /= 2;
    } else if (figure == 42015 || figure == 42016) {
        direction /= 2;
    } else if (figure == 10689 || (figure >= 10717 && figure <= 10722) || (figure >= 10761 && figure <= 10771)) {
        kind = 2;
        direction /= 8;
    }
    frame = NormaliseFigureFrame(figure, kind, frame);
    direction = NormalDirection(direction);
    // Kind 2 shows each frame for two steps, so steps 6 and 7 both give frame 3; figure 44093 is
    // the exception. The halving follows the normalising, which works on the unhalved number.
    if (kind == 2 && figure != 44093) frame /= 2;
    int32_t yy = y - 52;
    AdjustFigurePlacement(x, yy, figure, false, frame, direction, kind);
    const auto frames = FigureSlot(figure, kind, frame, direction);
    if (!frames) return;
    const FrameView f = frames->Frame(frame);
    // The pixel check also guards the info access that follows, which is indexed by the same frame
    // number.
    if (!f.pixels || !buffer_.Expand(0, 0, tint, frames->palette.data(), f.pixels, f.width, f.height, false))
        return;
    const FrameInfo& info = frames->info[size_t(frame)];
    int32_t py = yy + info.y;
    // Fixed corrections for single figures, applied to the height only. Figure 10571, which
    // ModelToFigure gives for model 250, is placed 13 lower.
    if (figure == 42103) py += 32;
    else if (figure == 42105 || figure == 10571 || figure == 10573) py += 13;
    else if (figure == 10572) py += 21;
    BufferToSurface(buffer_, x + info.x, py, clip, surface);
}
