/*
 * Reads the picture attributes and kind blocks of the interiors and keeps the kind being placed
 * with its category, rotation and pieces. A load drops the old kind file first and accepts a new
 * one only after checking it whole, so later block reads need no bounds tests. Selecting a kind
 * finds its category in the active table, derives the rotation index from it, then copies the
 * kind's pieces; rotating steps that index and selects again. The animation phases stand apart:
 * BeginPass opens a drawing pass, then each animated picture takes its frame in drawing order.
 */
#include "housing/house_kinds.h"

#include <random>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "platform/files.h"

KPictureAttrs::KPictureAttrs() : records_(MaxRecords), index_(65536, 0) {}

bool KPictureAttrs::Read(std::string_view bytes, std::string* error) {
    // Bytes after the last whole record are ignored. The count is tested before the tables are
    // cleared, so a refused file leaves the old records in place.
    const size_t n = bytes.size() / RecordBytes;
    if (n > MaxRecords) {
        if (error) *error = "holds " + std::to_string(n) + " records, more than " + std::to_string(MaxRecords);
        return false;
    }
    std::fill(records_.begin(), records_.end(), KPictureAttr{});
    std::fill(index_.begin(), index_.end(), uint16_t{0});
    for (size_t i = 0; i < n; ++i) {
        bytes::Cursor c(bytes, i * RecordBytes);
        KPictureAttr& a = records_[i];
        a.Picture = c.U16();
        a.Anchor = c.U8();
        a.Frames = c.U8();
        a.SortLift = c.U8();
        // When two records name the same picture, the later one wins. A picture without a record
        // keeps index 0, which is also the first record's index.
        index_[a.Picture] = static_cast<uint16_t>(i);
    }
    count_ = n;
    return true;
}

std::optional<KKindFile> KKindFile::Read(std::string bytes, const InteriorKindKeys& keys, std::string* error) {
    const auto refuse = [error](std::string why) -> std::optional<KKindFile> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    bytes::Cursor c(bytes);
    const uint16_t n = c.U16();
    if (c.Overrun()) return refuse("shorter than its count");
    if (n > MaxKinds) return refuse("names " + std::to_string(n) + " kinds, more than 1000");
    KKindFile file;
    file.offsets_.reserve(size_t{n} + 1);
    // The blocks follow the 16-bit count and one 32-bit length per kind, end to end. Two kinds
    // with lengths 0 and 44 start at 2 + 4 * 2 = 10, and the offsets become 10, 10 and 54.
    uint64_t offset = 2 + 4 * uint64_t{n};
    std::vector<int32_t> lengths(n);
    for (auto& length : lengths) length = c.I32();
    if (c.Overrun()) return refuse("its lengths run past the end");
    for (uint16_t k = 0; k < n; ++k) {
        // This test must come before the cast below: -1 as a uint64_t would wrap the sum to offset
        // - 1 and pass the size test.
        if (lengths[k] < 0) return refuse("kind " + std::to_string(k) + " has a negative length");
        if (offset + static_cast<uint64_t>(lengths[k]) > bytes.size())
            return refuse("kind " + std::to_string(k) + " runs past the end");
        file.offsets_.push_back(static_cast<uint32_t>(offset));
        if (lengths[k] > 0) {
            if (lengths[k] < BlockHeadBytes) return refuse("kind " + std::to_string(k) + " is shorter than its head");
            // Byte 32 is the piece count, which Block reaches after the class, 28 skipped bytes,
            // the width, the depth and one more skipped byte. It is stored plain, so checking it
            // needs no keys.
            const auto count = static_cast<uint8_t>(bytes[static_cast<size_t>(offset) + 32]);
            if (count > KKindBlock::MaxPieces)
                return refuse("kind " + std::to_string(k) + " has " + std::to_string(count) + " pieces, more than 51");
            // Spare bytes after the last piece are allowed. A count that reaches past the block is
            // refused, since Block would then read on into the next kind.
            if (BlockHeadBytes + int64_t{count} * PieceBytes > lengths[k])
                return refuse("kind " + std::to_string(k) + " has pieces past its length");
        }
        offset += static_cast<uint64_t>(lengths[k]);
    }
    // The end of the last block closes the table, so a kind's length is the next offset minus its
    // own, for the last kind too.
    file.offsets_.push_back(static_cast<uint32_t>(offset));
    file.bytes_ = std::move(bytes);
    file.keys_ = keys;
    return file;
}

KKindBlock KKindFile::Block(int32_t kind) const {
    KKindBlock b;
    // A kind outside the file or with a zero length gives a default block instead of an error.
    if (kind < 0 || kind >= KindCount() || OffsetOf(kind + 1) == OffsetOf(kind)) return b;
    bytes::Cursor c(bytes_, OffsetOf(kind));
    b.Class = static_cast<uint8_t>(c.U8() ^ keys_.classKey);
    c.Skip(28);  // 20 unused bytes and the two scrambled numbers, which nothing reads
    b.Width = static_cast<uint8_t>(c.U8() ^ keys_.widthKey);
    b.Depth = static_cast<uint8_t>(c.U8() ^ keys_.depthKey);
    c.Skip(1);
    b.PieceCount = c.U8();
    for (uint8_t i = 0; i < b.PieceCount && i < KKindBlock::MaxPieces; ++i) {
        KPiece& p = b.Pieces[i];
        p.Picture = c.U16();
        p.ColOffset = c.I32();
        p.RowOffset = c.I32();
        c.Skip(1);
    }
    return b;  // Read checked the block whole
}

KAnimationPhases::KAnimationPhases(uint32_t seed) {
    // The same seed gives the same starting phases. They run from 0 to 99 and are brought into a
    // picture's frame range only when NextFrame uses them.
    std::mt19937 rng(seed);
    for (auto& p : phase_) p = static_cast<uint8_t>(rng() % 100);
}

void KAnimationPhases::BeginPass() {
    passCounter_ = (passCounter_ + 1) % 100;
    // Back to the first slot: a picture keeps its phase from pass to pass only if the pictures ask
    // in the same order each time.
    cursor_ = 0;
}

int32_t KAnimationPhases::NextFrame(int32_t frames) {
    // A still picture takes no slot, so it does not shift the phases of the animated pictures
    // after it.
    if (frames < 2) return 0;
    uint8_t& phase = phase_[cursor_];
    // Phases move only on even passes, so a frame lasts two passes. With 4 frames, a phase of 98
    // becomes 99 % 4 = 3, shows 3 on the next pass too, then turns to 0.
    if (passCounter_ % 2 == 0) phase = static_cast<uint8_t>((phase + 1) % frames);
    cursor_ = static_cast<uint16_t>((cursor_ + 1) % Phases);
    return phase % frames;
}

namespace {

struct HousingCategorySeed {
    uint16_t first, kinds;
    const std::string* name;
};

// The runs cover kinds 1 to 77 without gap or overlap, so each of these kinds falls into exactly
// one row.
const std::vector<HousingCategorySeed>& HouseCategorySeeds() {
    static const std::vector<HousingCategorySeed> seeds = {
    {1, 4, &"大型置物柜"_gbk}, {5, 4, &"小型木柜"_gbk},   {9, 4, &"大型书柜"_gbk},   {13, 4, &"书架"_gbk},     {17, 4, &"收购摊"_gbk},
    {21, 4, &"贩卖摊"_gbk},   {25, 4, &"雕花木纹床"_gbk}, {29, 4, &"木板床"_gbk},     {33, 4, &"桧木装饰柜"_gbk}, {37, 4, &"武器装饰柜"_gbk},
    {41, 4, &"锦缎屏风"_gbk}, {45, 4, &"木制屏风"_gbk},   {49, 4, &"红桧木桌"_gbk},   {53, 4, &"杉松木桌"_gbk},   {57, 4, &"红桧木椅"_gbk},
    {61, 4, &"杉松木椅"_gbk}, {65, 4, &"镜子"_gbk},       {69, 4, &"熊皮地毯"_gbk},   {73, 2, &"格纹地毯"_gbk},   {75, 1, &"翠绿瓷器"_gbk},
    {76, 1, &"柳树春秋"_gbk}, {77, 1, &"围棋盘"_gbk}};
    return seeds;
}

const std::vector<HousingCategorySeed>& HqCourtyardSeeds() {
    static const std::vector<HousingCategorySeed> seeds = {
    {1, 1, &"石墙"_gbk}, {2, 1, &"木墙"_gbk}, {12, 1, &"木制箭塔"_gbk}, {13, 1, &"石制箭塔"_gbk}, {76, 1, &"木制城门"_gbk}, {78, 1, &"石制城门"_gbk},
    {42, 2, &"幡"_gbk},  {36, 2, &"武器架"_gbk}, {79, 1, &"木箭坑"_gbk}, {85, 1, &"火龙阵"_gbk},   {87, 1, &"落石海"_gbk}};
    return seeds;
}

// The rows starting at 3 and 72 count two kinds, but the second is 35 and 80, not the next number.
// CategoryOfKind and RotatePlacingKind pair them by hand and must agree with this table.
const std::vector<HousingCategorySeed>& HqHallSeeds() {
    static const std::vector<HousingCategorySeed> seeds = {
    {4, 2, &"万岳字画"_gbk},   {29, 2, &"苍松字画"_gbk}, {31, 2, &"枫红字画"_gbk}, {26, 1, &"万花朝宗毯"_gbk}, {27, 1, &"格子地毯"_gbk},
    {28, 1, &"龙凤呈祥毯"_gbk}, {14, 4, &"虎皮地毯"_gbk}, {18, 4, &"棕熊皮地毯"_gbk}, {22, 4, &"黑熊皮地毯"_gbk}, {38, 2, &"长形屏风"_gbk},
    {40, 2, &"横形屏风"_gbk}, {33, 2, &"单人床"_gbk},   {3, 2, &"双人床"_gbk},     {65, 1, &"矮几"_gbk},       {91, 1, &"茶几"_gbk},
    {68, 2, &"长桌"_gbk},     {70, 2, &"大理石长桌"_gbk}, {66, 1, &"圆桌"_gbk},     {91, 1, &"方桌"_gbk},       {67, 1, &"竹制方桌"_gbk},
    {50, 1, &"圆椅"_gbk},     {51, 4, &"方椅"_gbk},     {59, 2, &"石制长椅"_gbk}, {61, 2, &"木制长椅"_gbk},   {55, 4, &"太师椅"_gbk},
    {63, 2, &"龙椅"_gbk},     {73, 2, &"无锁柜子"_gbk}, {72, 2, &"有锁柜子"_gbk}, {42, 2, &"幡"_gbk},         {44, 2, &"旗帜"_gbk},
    {92, 1, &"落地花瓶"_gbk}, {8, 1, &"落地烛"_gbk},   {46, 2, &"威风八面"_gbk}, {48, 2, &"气震山河"_gbk}};
    return seeds;
}

// The second kinds of rows 98 and 99 are 155 and 156, paired by hand in the same two methods.
const std::vector<HousingCategorySeed>& HqOuterSeeds() {
    static const std::vector<HousingCategorySeed> seeds = {{98, 2, &"石墙"_gbk},   {99, 2, &"木柱"_gbk},   {100, 1, &"箭塔"_gbk},
                                            {101, 1, &"火箭塔"_gbk}, {102, 1, &"冰箭塔"_gbk}, {103, 1, &"毒气柱"_gbk},
                                            {104, 1, &"喷火柱"_gbk}, {78, 1, &"石门"_gbk},   {1, 1, &"石柱"_gbk}};
    return seeds;
}

// Rows past the seeds stay default and seeds past the row count are dropped. The category searches
// skip rows whose kind count is 0.
std::vector<KCategoryRow> CategoryRowsOf(const std::vector<HousingCategorySeed>& seeds, size_t rows) {
    std::vector<KCategoryRow> out(rows);
    for (size_t i = 0; i < seeds.size() && i < rows; ++i) out[i] = {seeds[i].first, seeds[i].kinds, 0, *seeds[i].name};
    return out;
}

}  // namespace

KPieceCatalogue::KPieceCatalogue(InteriorKind kind) : kind_(kind) {
    if (kind_ == InteriorKind::House) InitCategoryTable();
    else InitCategoryTables();
}

void KPieceCatalogue::InitCategoryTable() { houseRows_ = CategoryRowsOf(HouseCategorySeeds(), 22); }

void KPieceCatalogue::InitCategoryTables() {
    hqRows_[0] = CategoryRowsOf(HqCourtyardSeeds(), 11);
    hqRows_[1] = CategoryRowsOf(HqHallSeeds(), 42);  // eight rows stay empty (first kind 0)
    hqRows_[2] = CategoryRowsOf(HqOuterSeeds(), 9);
}

bool KPieceCatalogue::LoadPieceBytes(std::string_view attributes, std::string kinds, const InteriorKindKeys& keys) {
    // Dropped before anything is read, so a refused load leaves no kinds rather than old ones
    // beside new attributes.
    kindFile_.reset();
    std::string why;
    if (!attrs_.Read(attributes, &why)) {
        LogError("interior picture attributes refused: " + why);
        return false;
    }
    auto file = KKindFile::Read(std::move(kinds), keys, &why);
    if (!file) {
        LogError("interior kind file refused: " + why);
        return false;
    }
    kindFile_ = std::move(file);
    return true;
}

bool KPieceCatalogue::LoadPieceFiles(const std::string& dataRoot, const std::optional<InteriorKindKeys>& keys) {
    const bool house = kind_ == InteriorKind::House;
    const char* attrName = house ? "pic\\Rald_Kbjs.pkb" : "pic\\vosk_Kbjs.pkb";
    const char* kindName = house ? "pic\\Rald_Kcbs.pkb" : "pic\\vosk_Kcbs.pkb";
    kindFile_.reset();
    const auto attrPath = platform::ResolveExisting(dataRoot, attrName);
    if (!attrPath) {
        LogError(std::string(attrName) + " is missing: the interiors have no kinds");
        return false;
    }
    // Block needs the keys to read a kind's class, width and depth, so without them the kind file
    // is not opened.
    if (!keys) {
        LogError(std::string("setting\\Setting.ini has no [Keys] InteriorKinds: ") + kindName + " is not read");
        return false;
    }
    std::string attrBytes, kindBytes;
    const auto kindPath = platform::ResolveExisting(dataRoot, kindName);
    // The kind path is tested before it is dereferenced, so the order of these conditions must
    // stay.
    if (!platform::ReadWholeFile(*attrPath, attrBytes) || !kindPath || !platform::ReadWholeFile(*kindPath, kindBytes)) {
        LogError(std::string("cannot read ") + attrName + " or " + kindName + ": the interiors have no kinds");
        return false;
    }
    return LoadPieceBytes(attrBytes, std::move(kindBytes), *keys);
}

void KPieceCatalogue::SelectFurnitureKind(int32_t kind) {
    if (kind < 0 || kind > KKindFile::MaxKinds) throw RangeError();
    CurrentKind = static_cast<uint16_t>(kind);
    // The category must be found first, because the rotation index counts from its first kind:
    // house kind 27 is in the row starting at 25, so its index is 2. A kind in no row leaves the
    // old index.
    FindCategory(kind);
    // The position within the category, from which rotation goes on.
    if (CurrentCategoryFirst != 0) OrientationIndex = static_cast<uint8_t>(kind - CurrentCategoryFirst);
    LoadKindPieces(kind);
}

void KPieceCatalogue::LoadKindPieces(int32_t kind) {
    if (!kindFile_) {
        // Without the files there is nothing to place: the selection holds no pieces.
        Current = KKindBlock{};
        return;
    }
    KKindBlock b = kindFile_->Block(kind);
    if (kind_ == InteriorKind::House) {
        for (uint8_t i = 0; i < b.PieceCount; ++i) {
            uint16_t& p = b.Pieces[i].Picture;
            // Houses swap pictures 443 and 444. The else matters: with two separate tests a 444
            // would become 443 and then 444 again.
            if (p == 444) p = 443;
            else if (p == 443) p = 444;
        }
    } else if ((kind >= 98 && kind <= 104) || (kind >= 109 && kind <= 159)) {
        b.Class = 1;
    } else if (kind >= 105 && kind <= 108) {
        b.Class = 7;
    }
    Current.Class = b.Class;
    Current.Width = b.Width;
    Current.Depth = b.Depth;
    Current.PieceCount = b.PieceCount;
    // An empty kind leaves the earlier pieces in the array, so readers must stop at PieceCount.
    if (b.PieceCount > 0) Current.Pieces = b.Pieces;
}

std::vector<KCategoryRow>& KPieceCatalogue::Categories() {
    // HqTable is used directly as the index, so its values must keep the order in which
    // InitCategoryTables fills hqRows_.
    return kind_ == InteriorKind::House ? houseRows_ : hqRows_[static_cast<size_t>(HqTable)];
}
const std::vector<KCategoryRow>& KPieceCatalogue::Categories() const {
    return kind_ == InteriorKind::House ? houseRows_ : hqRows_[static_cast<size_t>(HqTable)];
}

uint16_t KPieceCatalogue::CategoryOfKind(int32_t kind) const {
    if (kind_ == InteriorKind::Headquarters) {
        // The second kinds of these pairs lie outside their row's run, so the searches below would
        // not find the right row. The same numbers are not paired on the other maps, hence the
        // split by table.
        if (HqTable != KHqTable::Outer) {
            if (kind == 3 || kind == 35) return 3;
            if (kind == 72 || kind == 80) return 72;
        } else {
            if (kind == 98 || kind == 155) return 98;
            if (kind == 99 || kind == 156) return 99;
        }
    }
    // A kind that starts a row is that row's, even where an earlier row's run reaches it (the wooden
    // pillars' run of two would otherwise take the arrow tower, kind 100).
    for (const KCategoryRow& row : Categories())
        if (row.Kinds > 0 && row.First == kind) return row.First;
    // Only kinds that start no row get here, such as house kind 27, which falls in the run 25..28.
    for (const KCategoryRow& row : Categories())
        if (row.Kinds > 0 && kind >= row.First && kind < row.First + row.Kinds) return row.First;
    return 0;
}

void KPieceCatalogue::FindCategory(int32_t kind) { CurrentCategoryFirst = CategoryOfKind(kind); }

int32_t KPieceCatalogue::CategoryKindCount(int32_t first) const {
    for (const KCategoryRow& row : Categories())
        if (row.Kinds > 0 && row.First == first) return row.Kinds;
    return 0;
}

// The pointer leads into the table active at the call and does not follow a later change of
// HqTable. It is null when no row there starts at this kind.
KCategoryRow* KPieceCatalogue::CategoryRow(int32_t first) {
    for (KCategoryRow& row : Categories())
        if (row.Kinds > 0 && row.First == first) return &row;
    return nullptr;
}

void KPieceCatalogue::RotatePlacingKind() {
    if (kind_ == InteriorKind::Headquarters) {
        // Some headquarters kinds turn into a kind outside their category's run.
        switch (CurrentKind) {
            // The index is an offset from the category's first kind: 3 + 32 = 35, 72 + 8 = 80, 98
            // + 57 = 155 and 99 + 57 = 156, while 0 leads back to 3 or 72.
            case 3: OrientationIndex = 32; break;
            case 35: case 80: OrientationIndex = 0; break;
            case 72: OrientationIndex = 8; break;
            case 98: case 99: OrientationIndex = 57; break;
            // On the outer maps kinds 155 and 156 come here with index 57, and (57 + 1) % 2 = 0
            // turns them back to 98 and 99.
            default: {
                const int32_t k = CategoryKindCount(CurrentCategoryFirst);
                if (k <= 0) return;
                OrientationIndex = static_cast<uint8_t>((OrientationIndex + 1) % k);
            }
        }
        const uint16_t first = CurrentCategoryFirst;
        SelectFurnitureKind(first + OrientationIndex);
        // Selecting looks the category up anew; the old one is put back so that a turn stays
        // within the row it began in.
        CurrentCategoryFirst = first;
        return;
    }
    const int32_t k = CategoryKindCount(CurrentCategoryFirst);
    // A kind without a category has a count of 0, which the modulo below cannot take.
    if (k <= 0) return;
    // House kind 28 has index 3 in a row of four, so the next turn gives 0 and selects kind 25.
    OrientationIndex = static_cast<uint8_t>((OrientationIndex + 1) % k);
    SelectFurnitureKind(CurrentCategoryFirst + OrientationIndex);
}
