#pragma once
// Tmainrole, the one sprite composer: it keeps the role archives open, holds the role palettes, the
// equipment sprite codes, the 8-bit frame buffer and the three frame caches (bodies and their shadows,
// equipment layers, figures), and draws player characters (a body and up to three equipment layers over
// a ground shadow) and NPC, monster and object figures into pictures or onto a surface.
//
// Made once at start-up (make<Tmainrole>(item records)); the budgets follow the memory tier.
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/mmxutil.h"
#include "media/role_files.h"
#include "media/sprite_buffer.h"
#include "media/sprite_cache.h"
#include "media/zor_graph.h"
#include "platform/surface.h"

class Tzor_MrgFile;

inline constexpr int32_t BodyCacheSlots = 400;
inline constexpr int32_t LayerCacheSlots = 300;
inline constexpr int32_t FigureCacheSlots = 300;
inline constexpr int32_t RoleFramesPerSlot = 15;
inline constexpr int32_t FigureFramesPerSlot = 20;

// What a player-type character looks like in one drawing.
struct RoleLooks {
    int32_t model = 0;
    int32_t action = 0;
    int32_t direction = 0;
    int32_t frame = 0;
    std::array<int16_t, 3> items{}; // item 1 is the outfit: 0 the default outfit, -2 none
    int32_t tint = 0;
};
// How it is drawn.
struct RoleDrawing {
    int32_t x = 0;
    int32_t y = 0;
    int32_t lift = 0;
    int32_t shadowStyle = 0;
    bool drawShadow = false;
    bool drawLayers = true;
    bool skipBody = false;
};

// One figure drawing (NPCs, monsters, objects, effects).
struct FigureDrawing {
    int32_t x = 0;
    int32_t y = 0;
    int32_t lift = 0;
    int32_t shadowStyle = 0;
    bool drawShadow = true;
    bool drawBody = true;
    bool stipple = false;
    int32_t tint = 0;
    int32_t frame = 0;
    int32_t direction = 0;
    int32_t kind = 1;
    int32_t figure = 0;
};

// What the correction, placement and animation tables decide for one figure number, kept per number
// by the composer: most figures drawn are plain monsters, whose pose needs only this.
struct FigureRules {
    int32_t figure = 0;               // the number these are for
    int16_t dx = 0, dy = 0;           // the correction table's shift at full size
    int16_t smallDx = 0, smallDy = 0; // and at three-quarter size
    std::array<uint8_t, 3> frames{};  // the animation lengths of kinds 1, 2 and 3
    bool plain = false;               // no rule names it beyond the shift and the lengths
    bool shadowed = false;            // may get a ground shadow
};

// The entries of a character drawing in order: 0 the body, k the equipment item k.
std::array<int32_t, 4> LayerOrder(int32_t model, int32_t direction);

class Tmainrole {
  public:
    // Builds the recolour tables, the 700 × 700 frame buffer, the empty caches (tier-0 budgets until
    // SetBudgets), the role palettes (InOutError when one of the three required files is missing), the
    // equipment codes from the item records, and opens the 65 role archives.
    explicit Tmainrole(std::span<const std::string> itemRecords = {});
    ~Tmainrole();
    Tmainrole(const Tmainrole&) = delete;
    Tmainrole& operator=(const Tmainrole&) = delete;

    // Requires "dat\item3.dat" under the data root (else a message box and an empty table), then fills the
    // codes from the loaded item table's records.
    void LoadEquipmentCodes(std::span<const std::string> itemRecords);
    EquipmentLayer GetEquipmentCode(uint16_t item, int32_t model) const { return codes_.Lookup(item, model); }
    EquipSpriteCodes& Codes() { return codes_; }

    void SetBudgets(int64_t bodyFrames, int64_t equipmentLayers, int64_t figures);

    // ---- the caches -------------------------------------------------------------------------------
    int32_t LoadBodyFrames(int32_t model, int32_t action, bool shadow, int32_t direction);
    // The layer of item on the model; variant receives the palette variant of its code.
    int32_t LoadLayerFrames(int32_t model, int32_t action, uint16_t item, int32_t direction, int32_t& variant);
    int32_t LoadFigureFrames(int32_t figure, int32_t kind, int32_t direction);
    void FreeBodySlot(int32_t slot) { body_.Free(slot); }
    void FreeLayerSlot(int32_t slot) { layers_.Free(slot); }
    void FreeFigureSlot(int32_t slot) { figures_.Free(slot); }
    void PurgeBodyCache() { body_.Purge(); }
    void PurgeLayerCache() { layers_.Purge(); }
    void PurgeFigureCache() { figures_.Purge(); }
    // The first role palette of that name (compared upper case); 0 when none has it.
    int32_t FindLayerPalette(std::string_view name) const;
    SpriteFrameCache& BodyCache() { return body_; }
    SpriteFrameCache& LayerCache() { return layers_; }
    SpriteFrameCache& FigureCache() { return figures_; }
    const std::vector<RolePalette>& RolePalettes() const { return palettes_; }
    Tsernmem8bit& Buffer() { return buffer_; }

    // ---- player characters ------------------------------------------------------------------------
    void DrawRole(const RoleDrawing& d, const RoleLooks& looks, Tzor_PlainPic& target, void* owner);
    void DrawRoleSmall(const RoleDrawing& d, const RoleLooks& looks, Tzor_PlainPic& target, void* owner);
    // Onto a surface for windows and previews: no shadow, layers always drawn; an empty clip rectangle
    // draws whole frames, another only their parts inside it.
    void DrawRoleToSurface(int32_t x, int32_t y, bool skipBody, const RoleLooks& looks, const PicRect& clip,
                           const platform::PixelView& surface, void* owner);
    static int32_t ModelToFigure(int32_t model);

    // ---- figures ----------------------------------------------------------------------------------
    void DrawFigureFrame(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target, int32_t frame,
                         int32_t direction, int32_t kind, int32_t figure, void* owner);
    void DrawFigure(const FigureDrawing& f, Tzor_PlainPic& target, void* owner);
    void DrawFigureFrameSmall(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                              int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner);
    void DrawFigureSmall(const FigureDrawing& f, Tzor_PlainPic& target, void* owner);
    void DrawFigureToSurface(int32_t x, int32_t y, int32_t tint, const PicRect& clip,
                             const platform::PixelView& surface, int32_t frame, int32_t direction, int32_t kind,
                             int32_t figure);

    // The merged pictures (whole characters at both sizes, unstippled figure frames, stippled small frames
    // per parity of their place; see DrawRole): how many are kept and their bytes; the budget is fixed.
    size_t ComposedCount() const;
    // How many ground shadows are kept (the small ones per stipple parity, the full-size ones' colours),
    // and their bytes.
    std::pair<size_t, int64_t> KeptShadows() const;
    // Off: characters are drawn layer by layer and figures straight from their frames (for memory-tight
    // runs and for measuring).
    void SetComposing(bool on) { composing_ = on; }
    static constexpr int64_t ComposedBudget = 4 << 20;

  private:
    // One entry of a drawing, ready to draw: the frame, where it goes relative to the anchor and the
    // colours it is drawn with.
    struct Layer {
        std::shared_ptr<const DecodedFrames> keep; // the frames stay while the drawing uses them
        FrameView frame;
        int32_t x = 0;
        int32_t y = 0;
        const uint16_t* palette = nullptr;
    };
    // A merged picture (a character's body and layers in their order, or one figure frame): the same
    // pixels the entries would draw one over the other, drawn with one keyed blit through its run form.
    struct ComposedKey {
        std::array<int32_t, 9> v{};
        friend bool operator==(const ComposedKey&, const ComposedKey&) = default;
        // The same test, a word at a time (mainrole.cpp says why): it runs on every kept-picture lookup.
        bool Same(const ComposedKey& o) const;
    };
    struct Composed {
        ComposedKey key; // what it is kept under, so that a memo slot can be checked against it
        Tzor_PlainPic picture;
        int32_t x = 0; // its top-left relative to the anchor
        int32_t y = 0;
        int64_t bytes = 0;
        uint64_t lastUse = 0;
        uint32_t lastTick = 0; // the frame tick of its last draw
    };
    struct ComposedKeyHash {
        size_t operator()(const ComposedKey& k) const;
    };
    Tzor_MrgFile& Archive(std::string_view name);
    // The rules of the figure number, worked out from the tables on its first drawing (and again when
    // another number took its place in the small table that keeps them).
    const FigureRules& RulesOf(int32_t figure);
    // The frame drawers after their own corrections: the frame in its animation and direction, placed.
    void DrawPosedFrame(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target, int32_t frame,
                        int32_t direction, int32_t kind, int32_t figure, void* owner);
    void DrawPosedFrameSmall(int32_t x, int32_t y, bool stipple, int32_t tint, Tzor_PlainPic& target,
                             int32_t frame, int32_t direction, int32_t kind, int32_t figure, void* owner);
    // The frame of a figure that DrawFigureFrame and its small twin would draw: slot lookups with the
    // kind fallbacks. Null when every lookup fails.
    std::shared_ptr<const DecodedFrames> FigureSlot(int32_t figure, int32_t& kind, int32_t& frame, int32_t direction);
    int32_t CollectLayers(const RoleLooks& looks, bool skipBody, bool drawLayers, std::array<Layer, 4>& out);
    void DrawRoleShadow(const RoleDrawing& d, const RoleLooks& looks, int32_t action, int32_t direction,
                        int32_t anchorY, bool small, Tzor_PlainPic& target, void* owner);
    const Composed* ComposeRole(const RoleLooks& looks, int32_t action, int32_t direction, bool skipBody,
                                bool drawLayers);
    // The merged picture of the key, when kept.
    const Composed* FindComposed(const ComposedKey& key);
    // Merges the layers collect gives, in order, and keeps the picture under the key.
    using LayerSource = std::function<int32_t(std::array<Layer, 4>&)>;
    const Composed* Merged(const ComposedKey& key, const LayerSource& collect, int32_t tintCode);
    // The three-quarter expansion of a frame, kept under the key. Unstippled it does not depend on where the
    // frame stands; stippled (the tint's table then unused) only on the parity of x + y, which the key holds.
    const Composed* SmallFrame(const ComposedKey& key, const FrameView& frame, const uint16_t* palette,
                               int32_t tintCode, bool stippled = false, int32_t parity = 0);
    // Keeps the picture under the key within the budget, dropping the pictures used longest ago.
    const Composed* Keep(const ComposedKey& key, std::unique_ptr<Composed> composed);

    Tsernmem8bit buffer_;
    SpriteFrameCache body_{BodyCacheSlots, RoleFramesPerSlot};
    SpriteFrameCache layers_{LayerCacheSlots, RoleFramesPerSlot};
    SpriteFrameCache figures_{FigureCacheSlots, FigureFramesPerSlot};
    std::vector<RolePalette> palettes_;
    EquipSpriteCodes codes_;
    std::vector<std::pair<std::string, std::unique_ptr<Tzor_MrgFile>>> archives_;
    std::unordered_map<std::string, Tzor_MrgFile*> archiveByName_;
    std::unordered_map<ComposedKey, std::unique_ptr<Composed>, ComposedKeyHash> composed_;
    // A direct-mapped front of composed_: a frame asks for the same few hundred pictures again and
    // again, and one compact slot is cheaper to reach than the map's bucket and node. A slot holds the
    // key's hash and the picture, whose own key confirms a hit: 16 bytes a slot keep the memo within
    // the first-level cache, where slots holding whole keys did not fit. Emptied whenever composed_
    // loses an entry, so a slot never points at a freed picture.
    struct ComposedMemo {
        uint64_t hash = 0;
        Composed* composed = nullptr;
    };
    static constexpr size_t ComposedMemoSlots = 1024;
    std::unique_ptr<ComposedMemo[]> composedMemo_ = std::make_unique<ComposedMemo[]>(ComposedMemoSlots);
    // The figure frames' own front, in front of that one: a slot holds the key's five varying words
    // itself, so a hit reads neither the key's hash nor the picture's copy of the key, and the frames
    // of one figure's animation sit in neighbouring slots, where one figure's poses never push out
    // one another. Emptied with the memo above.
    struct FigureMemo {
        int32_t figure = 0, kind = 0, direction = 0, frame = 0, tint = 0;
        Composed* composed = nullptr;
        bool Holds(const ComposedKey& k) const {
            return composed && figure == k.v[1] && kind == k.v[2] && direction == k.v[3] && frame == k.v[4] &&
                   tint == k.v[5];
        }
        void Remember(const ComposedKey& k, const Composed* c) {
            *this = {k.v[1], k.v[2], k.v[3], k.v[4], k.v[5], const_cast<Composed*>(c)};
        }
    };
    static constexpr size_t FigureMemoSlots = 512;
    std::unique_ptr<FigureMemo[]> figureMemo_ = std::make_unique<FigureMemo[]>(FigureMemoSlots);
    // The slot of a figure frame's key {-1, figure, kind, direction, frame, tint, 0, 0, 0}.
    FigureMemo& FigureMemoOf(const ComposedKey& key);
    // The picture kept under the key, through its slot first (which it then holds).
    const Composed* FindFigureFrame(FigureMemo& memo, const ComposedKey& key);
    static constexpr size_t FigureRulesSlots = 256;
    std::array<FigureRules, FigureRulesSlots> figureRules_{};
    void ForgetComposedMemo();
    int64_t composedBytes_ = 0;
    // The three-quarter-size characters and stippled small frames kept (their own share of the budget):
    // a crowd walking by makes new ones every frame, and a few hundred KB hold the scene's steady ones.
    // A new one is kept only while the share has room; a full share first gives up the ones not drawn
    // for a while. Emptying a full share instead would make a crowd that needs more than the share
    // merge its pictures again every few draws, slower than drawing them layer by layer.
    // The small shadows have a share apart: one per pose and stipple parity serves every character in
    // that pose whatever its looks, so a crowd of looks filling the characters' share must not leave
    // them to be expanded again on every draw.
    struct KeptShare {
        int64_t budget = 0;
        int64_t bytes = 0;
        uint32_t sweepTick = 0;
        bool swept = false;
    };
    static constexpr uint32_t SmallStaleMs = 1000; // not drawn for this long: no longer the scene's
    static constexpr uint32_t SmallSweepMs = 250;  // a full share is looked over at most this often
    static bool IsSmallKept(const ComposedKey& key);
    static bool IsShadowKept(const ComposedKey& key);
    // The share the key's picture counts against, null for none.
    KeptShare* ShareOf(const ComposedKey& key);
    // Whether a new picture of the share may be kept now.
    bool ShareHasRoom(KeptShare& share);
    bool SmallShareHasRoom() { return ShareHasRoom(smallShare_); }
    KeptShare smallShare_{256 << 10};
    KeptShare shadowShare_{128 << 10};
    KeptShare fullShadowShare_{128 << 10}; // the full-size ground shadows' colours
    uint64_t composedClock_ = 0;
    bool composing_ = true;
};

// The per-figure placement table shared by every figure drawing: position (dx, dy, three quarters of it
// when not full size unless the row says otherwise), kind, direction, frame and the figure number itself
// may change. Returns true when the figure gets no ground shadow. Steps the shared phase counter for the
// animated composite figures.
bool AdjustFigurePlacement(int32_t& x, int32_t& y, int32_t& figure, bool fullSize, int32_t& frame,
                           int32_t& direction, int32_t& kind);
// The frame a figure's animation shows for frame f in the kind (its animation length).
int32_t NormaliseFigureFrame(int32_t figure, int32_t kind, int32_t frame);
// The phase counter of the animated composite figures (tests set it).
extern int32_t FigurePhaseCounter;

// The NPC picture holder of the figure module: made when the program starts, freed when it ends; nothing
// draws from it.
struct Tzor_NPCRole {
    int32_t count = 0;
    std::unique_ptr<Tzor_MemSur> owned;
    std::array<Tzor_Mem8bit, 20> slots;
};
extern Tzor_NPCRole NPCRoleHolder;
