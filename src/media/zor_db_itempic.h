#pragma once
// The item picture cache: 36 x 36 item icons (bags, shops, every item grid), the 120 x 120 item pictures
// of the item windows, and the ground pictures of items lying in the scene (36 x 36, a 27 x 27 three-
// quarter version for the world map, and their checkerboard shadows). Icons and ground pictures live in
// two round-robin caches sized by the video tier (SetItemCacheSizes, media/zor_db.h).
//
// Entry names come from the item's record (ItemPictureSource): "bm%.5d" icon, "jg%.5d" picture (JPEG),
// and the record's ground-picture name. The archives are searched newest first: pic\add10.mrg ...
// pic\add2.mrg, pic\add.mrg, then pic\items.mrg. An item whose picture no archive holds draws nothing.
//
//     make<Tzor_DXSurItemDB>(useAtlas).OpenArchives("pic\\items.mrg");
//     the<Tzor_DXSurItemDB>().DrawItemIcon(x, y, itemNumber, true);
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/mmxutil.h"

class Tzor_MrgFile;
class Tzor_PlainPic;
class TIJL_JpgToBmp;
namespace platform {
class Surface;
}

class Tzor_DXSurItemDB {
public:
    static constexpr int32_t ArchiveCount = 11;
    static constexpr int32_t MaxIconSlots = 200;
    static constexpr int32_t MaxGroundSlots = 80;

    // Makes the item picture and surface, the icon atlas when asked, IconCacheSize icon slots and
    // GroundCacheSize ground slots, all empty.
    explicit Tzor_DXSurItemDB(bool useAtlas);
    ~Tzor_DXSurItemDB();
    Tzor_DXSurItemDB(const Tzor_DXSurItemDB&) = delete;
    Tzor_DXSurItemDB& operator=(const Tzor_DXSurItemDB&) = delete;

    // Archive 0 from the path (normally "pic\items.mrg"), archives 1 to 10 the add-on archives.
    void OpenArchives(std::string_view path);
    // The same over archives already open (held in memory by tools, tests and fuzzing), in that order; a
    // null one holds nothing.
    using Archives = std::array<std::unique_ptr<Tzor_MrgFile>, ArchiveCount>;
    void OpenArchives(Archives archives);

    // ---- icons ----
    // The item's icon with its top-left at (x, y) on the back surface (or the given one).
    void DrawItemIcon(int32_t x, int32_t y, uint16_t item, bool transparent);
    void DrawItemIcon(platform::Surface& target, int32_t x, int32_t y, uint16_t item, bool transparent);
    // Puts the item's icon into the left cell of the shared icon surface, for an item the pointer
    // carries; an item without an icon leaves the cell empty.
    void CopyIconToSurface(uint16_t item);
    // Draws the left cell of the shared icon surface on the front surface at the pointer (x, y), shifted by
    // the window frame (3, 25) when the main window has one.
    void DrawHeldIcon(platform::Surface& front, int32_t x, int32_t y, int32_t windowLeft, int32_t windowTop,
                      bool bordered);

    // ---- item pictures ----
    // The item's 120 x 120 picture at (x, y); decoded only when another item is shown.
    void DrawItemPicture(int32_t x, int32_t y, uint16_t item);
    void DrawItemPicture(platform::Surface& target, int32_t x, int32_t y, uint16_t item);
    // Decodes the item's picture into the caller's 120 x 120 picture; false (picture untouched) when there
    // is none or the target has another size.
    bool LoadItemPictureInto(uint16_t item, Tzor_PlainPic& target);
    // Keyed copy (key 0) of a rectangle of a picture with its top-left at (x, y).
    void DrawPicRectToBack(int32_t x, int32_t y, const Tzor_PlainPic& picture, const PicRect& src);
    void DrawPicRectToBack(platform::Surface& target, int32_t x, int32_t y, const Tzor_PlainPic& picture,
                           const PicRect& src);

    // ---- ground items, drawn keyed into SceneFramePic ----
    // True when the pointer (px, py) lies on a drawn pixel of the picture.
    bool DrawGroundItem(int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item);
    bool DrawGroundItemSmall(int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item);
    // The same pictures keyed onto a surface (the back surface, over what the scene picture showed), with
    // the same pointer test.
    bool DrawGroundItem(platform::Surface& target, int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item);
    bool DrawGroundItemSmall(platform::Surface& target, int32_t px, int32_t py, int32_t x, int32_t y, uint16_t item);
    // The checkerboard shadow of the cached large (kind 1) or small (kind 2) ground picture; an item not in
    // the ground cache draws nothing (this never loads).
    void DrawGroundItemShadow(int32_t x, int32_t y, uint16_t item, int32_t kind);

    // ---- state, for tests ----
    int32_t FindIconSlot(uint16_t item) const;
    int32_t FindGroundSlot(uint16_t item) const;
    int32_t IconNext() const { return iconNext_; }
    int32_t GroundNext() const { return groundNext_; }
    uint16_t ShownItem() const { return shownItem_; }
    int32_t PictureDecodes() const { return pictureDecodes_; }
    bool UsesAtlas() const { return atlas_ != nullptr; }
    const platform::Surface* Atlas() const { return atlas_.get(); }
    const Tzor_PlainPic& IconPicture(int32_t slot) const;
    const Tzor_PlainPic& GroundPicture(int32_t slot, bool small) const;

private:
    struct IconSlot;
    struct GroundSlot;

    // The archive that holds the name, newest first; null when none does.
    Tzor_MrgFile* FindItemArchive(const std::string& name, int32_t& entry) const;
    // The icon slot holding the item after a use, loading it when needed.
    int32_t UseIcon(uint16_t item);
    int32_t UseGround(uint16_t item);
    void LoadIcon(int32_t slot, uint16_t item);
    void LoadGroundPictures(int32_t slot, uint16_t item);
    void CopyIconToAtlas(int32_t slot);
    bool DecodeItemPicture(uint16_t item, Tzor_PlainPic& target);
    const Tzor_PlainPic* GroundFor(uint16_t item, bool small);

    Archives archives_;
    std::unique_ptr<TIJL_JpgToBmp> decoder_;
    uint16_t shownItem_ = 0;
    std::unique_ptr<Tzor_PlainPic> itemPicture_;
    std::unique_ptr<platform::Surface> itemSurface_;
    std::unique_ptr<platform::Surface> atlas_;
    int32_t iconNext_ = 0;
    int32_t groundNext_ = 0;
    int32_t pictureDecodes_ = 0;
    std::vector<IconSlot> icons_;
    std::vector<GroundSlot> grounds_;
};
