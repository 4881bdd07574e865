// The world map files: construction, the component catalogue, the map loader and the texture set.
#include "world/vosk_draw.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "media/lzss.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace {

// Ground type codes with their blend rank and texture slot; codes not listed are no ground type.
struct GroundRow {
    uint8_t code;
    int8_t rank;
    int8_t slot;
};
// The rank rises by one per row, but the slot follows SlotNames instead: code 8 has rank 6 and
// slot 21, "Dirt4".
constexpr GroundRow GroundRows[] = {
    {0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 3, 3},    {10, 4, 4},   {4, 5, 5},    {8, 6, 21},
    {12, 7, 6},   {20, 8, 7},   {24, 9, 14},  {30, 10, 15}, {34, 11, 13}, {35, 12, 29}, {36, 13, 30},
    {37, 14, 31}, {38, 15, 8},  {40, 16, 9},  {44, 17, 10}, {48, 18, 11}, {52, 19, 12}, {54, 20, 26},
    {56, 21, 27}, {60, 22, 22}, {62, 23, 16}, {64, 24, 17}, {80, 25, 18}, {84, 26, 19}, {88, 27, 20},
    {90, 28, 23}, {92, 29, 24}, {94, 30, 25}, {96, 31, 28}, {98, 32, 32}, {99, 33, 33}, {100, 34, 34},
};

constexpr const char* SlotNames[TVosk_Draw::TextureSlots] = {
    "Dirt1",  "Poison", "Blood",   "FireSt",     "GWater2", "Dirt2",  "Dirt3",       "Road1",     "Desert1",
    "Leave",  "Grass1", "Grass2",  "Grass3",     "Desert2", "StonePlace1", "MudPlace1", "Ice1",   "Snow1",
    "Water1", "Water2", "Water3",  "Dirt4",      "SnowGround", "Water4", "Water5",  "Water6",    "Grass4",
    "Grass5", "GWater1", "Desert3", "Desert4",   "DRoad",   "water13", "water14",     "water15",
};

// The archives, each searched in the order listed.
constexpr const char* ComponentArchiveNames[] = {
    "pic\\Vosk_Com12.mrg", "pic\\Vosk_Com11.mrg", "pic\\Vosk_Com10.mrg", "pic\\Vosk_Com8.mrg",
    "pic\\Vosk_Com7.mrg",  "pic\\Vosk_Com6.mrg",  "pic\\Vosk_Com5.mrg",  "pic\\Vosk_Com4.mrg",
    "pic\\Vosk_Com3.mrg",  "pic\\Vosk_Com2.mrg",  "pic\\Vosk_Com.mrg",
};
// Positions in ComponentArchiveNames, which the constructor keeps as the order of
// componentArchives_. Adding or moving an archive name means changing these too.
constexpr size_t Com5 = 6, Com4 = 7, Com = 10;

constexpr size_t CatalogueRecordBytes = 124;  // the fields; the per-cell bytes after them are not read

// The whole text must be a number: "98a" and an empty text give -1, which lies outside the ranges
// the callers test.
int32_t NumberOf(std::string_view text) {
    int32_t value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

bool Between(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Throws where the sheets only log: without the catalogue files the constructor does not complete.
std::string ReadCatalogueFile(std::string_view name) {
    std::string bytes;
    auto path = ResolveDataPath(name);
    if (!path || !platform::ReadWholeFile(*path, bytes)) throw InOutError("cannot open " + std::string(name));
    return bytes;
}

}  // namespace

// Sizes the picture to one cell on demand; an index past the end throws from at().
Tzor_PlainPic& TVosk_CahPic::Frame(size_t i) {
    Tzor_PlainPic& p = Frames.at(i);
    if (!p.Loaded) p.SetSize(TVosk_Draw::CellSize, TVosk_Draw::CellSize);
    return p;
}

// ---- tables -------------------------------------------------------------------------------------------

GroundType TVosk_Draw::GroundTypeOf(uint8_t code) {
    for (const GroundRow& g : GroundRows)
        if (g.code == code) return {g.rank, g.slot};
    return {};
}

std::string_view TVosk_Draw::TextureNameOf(int32_t slot, bool seaCoast) {
    if (slot < 0 || slot >= TextureSlots) return {};
    if (seaCoast) {
        // Coast maps swap the six water slots for their own textures: 18..20 take the first three
        // names and 23..25 the last three, so slot 23 gives index 3, "water10".
        static constexpr const char* CoastWater[] = {"water7", "water8", "water9", "water10", "water11", "water12"};
        if (slot >= 18 && slot <= 20) return CoastWater[slot - 18];
        if (slot >= 23 && slot <= 25) return CoastWater[slot - 20];
    }
    return SlotNames[slot];
}

// Closes the gaps in the numbering so that the catalogue can be a plain array: 5839 goes to 3589
// and 9990 follows at 3590. A number outside the ranges gives -1, and its record is skipped.
int32_t TVosk_Draw::CatalogueSlotOf(int32_t number) {
    struct Range {
        int32_t low, high, shift;
    };
    static constexpr Range Ranges[] = {
        {0, 999, 0},         {1000, 1999, 500},   {2000, 2199, 1300}, {2200, 2399, 1450}, {2400, 2599, 1600},
        {2600, 2999, 1750},  {3000, 3199, 2100},  {3200, 5839, 2250}, {9990, 9999, 6400},
    };
    for (const Range& r : Ranges)
        if (Between(number, r.low, r.high)) return number - r.shift;
    return -1;
}

// Turns the requested key into the key of the map data plus the flags that choose its sheets and
// sea. Example: "9855" keeps SeaKey "9855", but its DataKey becomes "9120", which makes it a coast
// map.
WorldMapKeys TVosk_Draw::ResolveMapKeys(std::string_view key) {
    WorldMapKeys k;
    std::string data(key == "9115" ? std::string_view("9114") : key);
    // Taken before the substitutions below, so maps that share their data can still have different
    // seas.
    k.SeaKey = data;
    k.SeaZone = data == "9857";
    const int32_t n = NumberOf(data);
    if (Between(n, 9853, 9856))
        data = "9120";
    else if (n == 9140 || n == 9141)
        data = "9122";
    else if (data == "6457")
        data = "1000";
    if (data == "8201") data = "9501";
    if (data == "9302") data = "9103";
    if (data == "9301") data = "9104";
    if (data.starts_with("95")) data = "9501";

    const int32_t m = NumberOf(data);
    // Judged on the substituted key, so a map that borrows another's data also takes its coast and
    // maze sheets.
    k.SeaCoast = data.starts_with("98") || Between(m, 9119, 9120) || Between(m, 9220, 9223) ||
                 Between(m, 9136, 9137) || Between(m, 9314, 9316);
    // Only the first four characters count here, so a longer key such as "91301" is a maze too,
    // while the numeric coast ranges need the whole key to match.
    const int32_t first4 = NumberOf(std::string_view(data).substr(0, 4));
    k.Maze = Between(first4, 9130, 9134) || first4 == 9306 || Between(first4, 9311, 9313);
    k.DataKey = std::move(data);
    return k;
}

// ---- construction -------------------------------------------------------------------------------------

TVosk_Draw::TVosk_Draw()
    : walkMask_(WalkMaskBytes, 0),
      seaMask_(SeaMaskBytes, 0),
      catalogue_(CatalogueSize) {
    lastWaterChange_ = FrameTick;
    tileCache_.SetSize(CacheColumns, CacheRows);
    scratch_.SetSize(CellSize, CellSize);
    scratch_.SetKeyFlag(true);
    scratch_.SetKeyColour(0);

    // The order must stay that of the name list, because Com5, Com4 and Com index this vector.
    for (const char* name : ComponentArchiveNames) componentArchives_.push_back(std::make_unique<Tzor_MrgFile>(name));
    // Highest number first: LoadMap takes the first archive that holds the key, so MapMrg15 wins
    // over MapMrg5.
    for (int32_t i = 15; i >= 5; --i)
        mapArchives_.push_back(std::make_unique<Tzor_MrgFile>("pic\\MapMrg" + std::to_string(i) + ".mrg"));
    textureArchives_.push_back(std::make_unique<Tzor_MrgFile>("pic\\Vosk_J5.mrg"));
    textureArchives_.push_back(std::make_unique<Tzor_MrgFile>("pic\\Vosk_J4.mrg"));
    defaultTextureArchive_ = std::make_unique<Tzor_MrgFile>("pic\\Vosk_J.mrg");
    seedArchive_ = std::make_unique<Tzor_MrgFile>("pic\\workpic2.mrg");

    LoadSheet(edgeMask_, *componentArchives_[Com5], "Mask3");
    edgeMask_.SetKeyFlag(true);
    edgeMask_.SetKeyColour(0xFFFF);
    LoadSheet(mountainSheet_, *componentArchives_[Com], "Mt1");

    // Until a map is loaded every ground type draws with the default texture.
    slotPicture_.fill(-1);
    // Slot 0 points at textures_[0], the default texture loaded just below; the other slots stay
    // at -1.
    slotPicture_[0] = 0;
    textures_.push_back(std::make_unique<Tzor_PlainPic>());
    LoadTexture(*textures_.back(), "Dirt1", true);

    for (int32_t j = 0; j < CacheRows; ++j)
        for (int32_t i = 0; i < CacheColumns; ++i) {
            tiles_.push_back(std::make_unique<TVosk_CahPic>());
            // The cache gets a plain pointer while tiles_ owns the object. Growing tiles_ moves
            // the unique_ptrs, not the tiles, so the pointers stay valid.
            tileCache_.SetObject(i, j, tiles_.back().get());
        }

    ResetView();
    ReadCatalogue(ReadCatalogueFile("pic\\Comt2.Pos"), ReadCatalogueFile("Pic\\S02.pak"));
    LoadWorkPictures();
    for (TVosk_ComSlot& slot : comCache_) slot.Picture.SetKeyFlag(true);

    seaArchives_.push_back(std::make_unique<Tzor_MrgFile>("dat\\SeaBK1.mrg"));
    seaArchives_.push_back(std::make_unique<Tzor_MrgFile>("dat\\SeaBK.mrg"));
}

TVosk_Draw::~TVosk_Draw() = default;

bool TVosk_Draw::LoadSheet(Tzor_Mem8bit& sheet, Tzor_MrgFile& archive, std::string_view name) {
    // The kept ground is dropped before the sheet changes, whether or not the load then succeeds.
    ForgetKeptGround();
    // A missing sheet draws nothing where its pieces would be.
    const bool ok = LoadEntryPicture(sheet, archive, name);
    if (!ok) LogError("world map sheet " + std::string(name) + " is missing or damaged in " + archive.Path());
    return ok;
}

// Walks the position file in 8-byte pairs of number and record offset; an incomplete tail is
// ignored. Unusable pairs are skipped without failing the whole file, and the result counts the
// records accepted.
int32_t TVosk_Draw::ReadCatalogue(std::string_view positions, std::string_view records, std::vector<TVosk_Com>& catalogue) {
    catalogue.resize(CatalogueSize);
    int32_t taken = 0;
    for (size_t at = 0; at + 8 <= positions.size(); at += 8) {
        bytes::Cursor pos(positions, at);
        const int32_t number = pos.I32();
        const int32_t offset = pos.I32();
        const int32_t slot = CatalogueSlotOf(number);
        // The sign tests come before the casts to size_t, and the length test guarantees that the
        // whole fixed part can be read below.
        if (slot < 0 || offset < 0 || static_cast<size_t>(offset) + CatalogueRecordBytes > records.size()) continue;
        TVosk_Com& com = catalogue[static_cast<size_t>(slot)];
        // The file name: a length byte and up to 99 characters; the part before the first "." names the
        // picture, and a name without a "." names none.
        bytes::Cursor nameField(records, static_cast<size_t>(offset));
        const size_t length = std::min<size_t>(nameField.U8(), 99);
        const std::string_view file = nameField.Bytes(length);
        const size_t dot = file.find('.');
        com.Name = dot == std::string_view::npos ? std::string() : std::string(file.substr(0, std::min<size_t>(dot, 20)));
        // The numeric fields start 100 bytes into the record however long the name is.
        bytes::Cursor r(records, static_cast<size_t>(offset) + 100);
        com.Id = r.I32();
        com.Width = r.U16();
        com.FrameHeight = r.U16();
        com.AnchorX = r.U16();
        com.AnchorY = r.U16();
        // These fields take 16 bits in the file but only the low byte is kept, so 256 would become
        // 0.
        com.Reserved = static_cast<uint8_t>(r.U16());
        com.FrameCount = static_cast<uint8_t>(r.U16());
        com.FrameDelay = static_cast<uint8_t>(r.U16());
        for (uint8_t& b : com.ReservedBytes) b = r.U8();
        com.SourceRect = {0, 0, com.Width, com.FrameHeight};
        com.Hidden = false;
        ++taken;
    }
    return taken;
}

// ---- the loader ---------------------------------------------------------------------------------------

bool TVosk_Draw::ParseMapData(std::string_view entry, WorldMapData& out, std::string& reason) {
    out = WorldMapData{};
    auto fail = [&](std::string why) {
        out = WorldMapData{};
        reason = std::move(why);
        return false;
    };
    bytes::Cursor c(entry);
    const int32_t width = c.U16(), height = c.U16();
    // The steps are stored with 128 added: byte 129 means +1 and 127 means -1. The range -128..127
    // fits the int8_t fields.
    const int32_t stepX = c.U8() - 128, stepY = c.U8() - 128;
    if (c.Overrun()) return fail("entry shorter than its header");
    // The size is limited before it is used, since InstallMap copies the columns into a grid of
    // MaxColumns by MaxRows.
    if (width > MaxColumns || height > MaxRows)
        return fail("map of " + std::to_string(width) + " x " + std::to_string(height) + " cells exceeds the grid");
    out.Width = width;
    out.Height = height;
    out.MazeStepX = static_cast<int8_t>(stepX);
    out.MazeStepY = static_cast<int8_t>(stepY);
    // Cells cut short are noticed by the overrun test after the first list's count.
    out.Cells = std::string(c.Bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * CellLayers));
    for (int32_t list = 0; list < 4; ++list) {
        const int32_t count = c.I32();
        if (c.Overrun()) return fail("entry ends before component list " + std::to_string(list));
        // The count is bounded first, so the multiplication below cannot get a negative or huge
        // value.
        if (count < 0 || count > ListCapacity)
            return fail("component list " + std::to_string(list) + " holds " + std::to_string(count) + " records");
        // A record is three 32-bit numbers, 12 bytes. Checking this before the resize avoids
        // making records the entry cannot fill.
        if (c.Remaining() < static_cast<size_t>(count) * 12)
            return fail("component list " + std::to_string(list) + " runs past the entry");
        auto& records = out.Lists[static_cast<size_t>(list)];
        records.resize(static_cast<size_t>(count));
        for (TVosk_MapComponent& m : records) {
            m.Number = c.I32();
            m.Column = c.I32();
            m.Row = c.I32();
        }
    }
    c.Bytes(8);
    out.WalkMask = std::string(c.Bytes(WalkMaskBytes));
    // One test covers both the skipped bytes and the mask. InstallMap copies WalkMaskBytes without
    // looking at the string's length, so a short mask must be refused here.
    if (c.Overrun()) return fail("entry of " + std::to_string(entry.size()) + " bytes ends before its walk mask does");
    return true;
}

// A shorter input leaves the rest of the mask 0; a longer one is refused whole and leaves the mask
// all 0.
bool TVosk_Draw::ReadSeaMask(std::string_view bytes, std::vector<uint8_t>& mask) {
    mask.assign(SeaMaskBytes, 0);
    if (bytes.size() > static_cast<size_t>(SeaMaskBytes)) return false;
    std::memcpy(mask.data(), bytes.data(), bytes.size());
    return true;
}

void TVosk_Draw::LoadSeaMask(std::string_view key) {
    seaMask_.assign(SeaMaskBytes, 0);
    // The first archive that has the key decides. If its mask is refused the second is not tried,
    // and a key in neither leaves the map without sea, without a log line.
    for (auto& archive : seaArchives_) {
        const int32_t entry = archive->IndexOf(key);
        if (entry < 0) continue;
        if (!ReadSeaMask(archive->ReadEntry(entry), seaMask_))
            LogError("sea mask " + std::string(key) + " is longer than a mask; the map has no sea");
        return;
    }
}

void TVosk_Draw::LoadSeaZoneMask() {
    // Discards what LoadSeaMask found, so a failure here also leaves the map without sea.
    seaMask_.assign(SeaMaskBytes, 0);
    std::string bytes;
    auto path = ResolveDataPath("dat\\9857.sbk");
    if (!path || !platform::ReadWholeFile(*path, bytes)) {
        LogError("sea-zone mask dat\\9857.sbk is missing");
        return;
    }
    if (!ReadSeaMask(bytes, seaMask_)) {
        LogError("sea-zone mask dat\\9857.sbk is longer than a mask; the map has no sea");
        return;
    }
    // These cells are the sea-zone editor's harbours: land whatever the file says.
    for (size_t i : {8736u, 9216u, 9217u, 9218u, 9219u}) seaMask_[i] = 0;
}

// Loads sea, sheets and flags first, then the map data. If the data fails, an empty map is
// installed and false returned, but the sea mask, coast flag and maze flag of the requested key
// stay in place.
bool TVosk_Draw::LoadMap(std::string_view key) {
    const WorldMapKeys keys = ResolveMapKeys(key);
    LoadSeaMask(keys.SeaKey);
    // Must come after LoadSeaMask, which would otherwise overwrite the sea-zone mask.
    if (keys.SeaZone) LoadSeaZoneMask();

    // Set before InstallMap, because BuildTextureSet reads it to choose the water textures.
    seaCoast_ = keys.SeaCoast;
    LoadSheet(coastSheet_, *componentArchives_[seaCoast_ ? Com4 : Com], seaCoast_ ? "Coast2" : "Coast");
    maze_ = keys.Maze;
    LoadSheet(mountainSheet_, *componentArchives_[maze_ ? Com5 : Com], maze_ ? "MazRoad" : "Mt1");

    std::string reason;
    WorldMapData data;
    bool ok = false;
    auto archive = std::find_if(mapArchives_.begin(), mapArchives_.end(),
                                [&](const auto& a) { return a->IndexOf(keys.DataKey) >= 0; });
    if (archive == mapArchives_.end()) {
        reason = "no map archive holds it";
    } else {
        try {
            std::string unpacked;
            const std::string packed = (*archive)->ReadEntry((*archive)->IndexOf(keys.DataKey));
            if (!UnpackLzss(packed, unpacked)) {
                reason = "its pack is damaged or does not unpack to the length it announces";
                // The player is told, as the map data's own check does; the map is then left empty.
                platform::ShowMessageBox("express error", "", platform::MessageButtons::Ok);
            } else
                ok = ParseMapData(unpacked, data, reason);
        } catch (const ClientError& e) {
            // A read error joins the other failures: it is logged and ends in the empty map
            // instead of leaving LoadMap as an exception.
            reason = e.what();
        }
    }
    if (!ok) {
        LogError("world map " + keys.DataKey + " (key " + std::string(key) + ") not loaded: " + reason);
        MakeEmptyMap();
        return false;
    }
    // The walk bits below are changed only after this, since it replaces the mask and sets the map
    // size SetWalkBit checks against.
    InstallMap(data);
    // Two passages the map data leaves blocked.
    if (keys.DataKey == "2000") {
        SetWalkBit(8501, 5572, false);
        SetWalkBit(8836, 5751, false);
    } else if (keys.DataKey == "1000") {
        SetWalkBit(9624, 2011, false);
        SetWalkBit(9305, 2200, false);
    }
    return true;
}

// Replaces the current map and uses up `data`, whose lists are moved out. It expects Cells and
// WalkMask at full length, as ParseMapData and MakeEmptyMap deliver them.
void TVosk_Draw::InstallMap(WorldMapData& data) {
    // The columns of this map only (the widest map would hold 1.5 MB); cells past them read as 0.
    std::vector<uint8_t>(static_cast<size_t>(std::clamp(data.Width, 0, MaxColumns)) * ColumnBytes, 0).swap(cells_);
    mapWidth_ = data.Width;
    mapHeight_ = data.Height;
    // ResetView clears mapWidth_ columns of cells_, so the array and both sizes must already
    // belong to the new map. It also empties the cells, so they are filled afterwards.
    ResetView();
    // ResetView sets both steps to 1, so the map's own values have to follow it.
    mazeStepX_ = data.MazeStepX;
    mazeStepY_ = data.MazeStepY;
    const size_t column = static_cast<size_t>(mapHeight_) * CellLayers;
    // The file packs columns tightly, mapHeight_ * CellLayers bytes apart, while cells_ spaces
    // them ColumnBytes apart. Copying column by column leaves the rows below the map at 0.
    for (int32_t c = 0; c < mapWidth_; ++c)
        std::memcpy(cells_.data() + CellOffset(c, 0), data.Cells.data() + static_cast<size_t>(c) * column, column);
    lists_ = std::move(data.Lists);
    std::memcpy(walkMask_.data(), data.WalkMask.data(), WalkMaskBytes);
    // Needs the new cells, since it loads just the textures their ground codes use.
    BuildTextureSet();
    tileCache_.ResetClearing(viewColumn_ - 1, viewRow_ - 1);
    UnsettleTiles();
}

void TVosk_Draw::MakeEmptyMap() {
    WorldMapData empty;
    // InstallMap copies WalkMaskBytes even for a map of no cells, so the mask needs its full
    // length. Zero bits mean nothing is blocked.
    empty.WalkMask.assign(WalkMaskBytes, '\0');
    InstallMap(empty);
}

void TVosk_Draw::ResetView() {
    ForgetKeptGround();
    UnsettleTiles();
    visibleColumns_ = (800 - scrollX_) / CellSize + 2;
    visibleRows_ = (512 - scrollY_) / CellSize + 2;
    lastViewColumn_ = lastViewRow_ = -1;
    scrollX_ = scrollY_ = -16;
    mazeStepX_ = mazeStepY_ = 1;
    frameCounter_ = 0;
    for (int32_t c = 0; c < mapWidth_; ++c) std::memset(cells_.data() + CellOffset(c, 0), 0, static_cast<size_t>(mapHeight_) * CellLayers);
    // The variants are drawn anew on each reset, so installing a map changes them too.
    for (size_t i = 0; i < variantA_.size(); ++i) {
        variantA_[i] = static_cast<uint8_t>(ClientRandom(8));
        variantB_[i] = static_cast<uint8_t>(ClientRandom(8));
    }
}

void TVosk_Draw::SetWalkBit(int32_t x, int32_t y, bool blocked) {
    // Tested before dividing, because division rounds towards zero and a small negative coordinate
    // would land in cell 0.
    if (x < 0 || y < 0) return;
    const int32_t x16 = x / WalkCellSize, y16 = y / WalkCellSize;
    // A map cell is three walk cells wide and high; points beyond this map are ignored.
    if (x16 >= 3 * mapWidth_ || y16 >= 3 * mapHeight_) return;
    // A byte holds eight neighbouring walk cells of one row, the leftmost in the top bit. For x16
    // = 11 that is byte column 1 and bit 0x80 >> 3 = 0x10.
    uint8_t& byte = walkMask_[static_cast<size_t>(x16 / 8) * WalkColumnBytes + static_cast<size_t>(y16)];
    const auto bit = static_cast<uint8_t>(0x80 >> (x16 % 8));
    byte = blocked ? (byte | bit) : (byte & ~bit);
}

uint8_t TVosk_Draw::CellLayer(int32_t column, int32_t row, int32_t layer) const {
    if (column < 0 || column >= MaxColumns || row < 0 || row >= MaxRows || layer < 0 || layer >= CellLayers) return 0;
    const size_t at = CellOffset(column, row) + static_cast<size_t>(layer);
    // cells_ holds just this map's columns, so a column inside the grid can still lie past the
    // end; it reads as 0.
    return at < cells_.size() ? cells_[at] : 0;
}

// ---- textures -----------------------------------------------------------------------------------------

bool TVosk_Draw::LoadTexture(Tzor_PlainPic& picture, std::string_view name, bool defaultOnly) {
    std::vector<Tzor_MrgFile*> archives;
    if (defaultOnly)
        archives.push_back(defaultTextureArchive_.get());
    else
        for (auto& a : textureArchives_) archives.push_back(a.get());
    for (Tzor_MrgFile* archive : archives) {
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0) continue;
        TIJL_JpgToBmp decoder;
        decoder.OpenFromMrg(entry, *archive);
        // A damaged entry ends the search; later archives are not tried for the same name.
        if (!decoder.Loaded()) break;
        picture.SetSize(TextureWidth, TextureHeight);
        decoder.DecodeRect(picture, PicRect{0, 0, TextureWidth, TextureHeight});
        return true;
    }
    // The player is told which texture is missing; its ground type draws with the default texture.
    LogError(std::string(name) + "缺图"_gbk);
    // A failing default texture is only logged, so the constructor opens no message box for it.
    if (!defaultOnly) platform::ShowMessageBox(std::string(name) + "缺图"_gbk, "", platform::MessageButtons::Ok);
    picture.Release();
    return false;
}

void TVosk_Draw::BuildTextureSet() {
    std::array<bool, TextureSlots> marked{};
    auto mark = [&](uint8_t code) {
        const GroundType g = GroundTypeOf(code);
        if (g.Slot >= 0) marked[static_cast<size_t>(g.Slot)] = true;
    };
    for (int32_t c = 0; c < mapWidth_; ++c)
        for (int32_t r = 0; r < mapHeight_; ++r) {
            // The first layer of a cell is its ground code.
            const uint8_t code = cells_[CellOffset(c, r)];
            // These water codes stand for three textures: 80 brings in 80, 84 and 88; 90 brings in
            // 90, 92 and 94; 98 brings in 98, 99 and 100. The other two are thus loaded even if no
            // cell names them.
            if (code == 80 || code == 90 || code == 98) {
                const int32_t step = code == 80 ? 4 : code == 90 ? 2 : 1;
                for (int32_t f = 0; f < 3; ++f) mark(static_cast<uint8_t>(code + f * step));
            } else {
                mark(code);
            }
        }
    // slotPicture_ holds indices into textures_, so both are cleared together.
    textures_.clear();
    slotPicture_.fill(-1);
    for (int32_t slot = 0; slot < TextureSlots; ++slot) {
        if (!marked[static_cast<size_t>(slot)]) continue;
        // The index is noted before the picture is added. A texture that fails to load keeps its
        // place, so later indices stay right.
        slotPicture_[static_cast<size_t>(slot)] = static_cast<int32_t>(textures_.size());
        textures_.push_back(std::make_unique<Tzor_PlainPic>());
        LoadTexture(*textures_.back(), TextureNameOf(slot, seaCoast_), false);
    }
    // The default texture comes last, and no slot points at it, even when slot 0 has loaded its
    // own "Dirt1".
    textures_.push_back(std::make_unique<Tzor_PlainPic>());
    LoadTexture(*textures_.back(), "Dirt1", true);
}

void TVosk_Draw::ReleaseTextures() {
    textures_.clear();
    slotPicture_.fill(-1);
}

// Frees pictures only; cells, component lists and masks of the map stay. LoadMap brings the sheets
// and textures back.
void TVosk_Draw::ReleaseMapPictures() {
    ReleaseTextures();
    // An empty entry leaves a sheet empty, as a missing one would.
    ForgetKeptGround();
    keptGround_.Release();
    coastSheet_.LoadFromBytes({});
    mountainSheet_.LoadFromBytes({});
}

int32_t TVosk_Draw::TextureIndexOfSlot(int32_t slot) const {
    // -1 covers both a slot out of range and one this map does not use.
    return (slot >= 0 && slot < TextureSlots) ? slotPicture_[static_cast<size_t>(slot)] : -1;
}

const Tzor_PlainPic* TVosk_Draw::Texture(int32_t index) const {
    if (index < 0 || index >= TextureCount()) return nullptr;
    // The picture stays owned by textures_; the pointer is dead once the set is rebuilt or
    // released.
    return textures_[static_cast<size_t>(index)].get();
}
