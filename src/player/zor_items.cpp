/*
 * Loads the item table from data files into fixed-size byte records and answers lookups by item
 * number or name. LoadItemTable gathers the files, and LoadItemImages copies, unscrambles and
 * extends them with the built-in items. Loading only clears the index, so BuildIndex has to run
 * afterwards before the loaded items can be found by number. Lookups then go from number to row to
 * bytes, with row 0 standing for an unknown item. Suit stones and inlay records live in lists of
 * their own, and the free functions at the end classify items by number alone.
 */
#include "player/zor_items.h"

#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "platform/files.h"
#include "player/table_scramble.h"

namespace {

constexpr size_t SuitStoneSize = 65;
constexpr size_t SuitStoneCapacity = 100;
constexpr size_t SocketSize = 47;
constexpr size_t SocketCapacity = 500;

// The scrambled fields: offset and width, in mask order.
struct Field {
    size_t offset, width;
};
// A field's position here is its mask number, so inserting or moving an entry changes the masks of
// the entries after it and existing data files would no longer unscramble.
constexpr Field ScrambledFields[] = {
    {itemrec::Number, 2}, {itemrec::Kind, 1},      {134, 4}, {138, 4}, {142, 4}, {146, 4}, {150, 4}, {154, 4},
    {itemrec::Slot, 1},   {itemrec::Battle, 1},    {itemrec::UsesMax, 1}, {itemrec::Price, 4},
    {itemrec::Weight, 1}, {itemrec::Icon, 2},
};

// Writes a length byte followed by the text, without a terminator. The text is cut to width - 1
// bytes, so a width of 6 just holds the five letters of "gd071".
void PutText(std::string& record, size_t offset, size_t width, std::string_view text) {
    const size_t n = std::min(text.size(), width - 1);
    record[offset] = static_cast<char>(n);
    text.copy(&record[offset + 1], n);
}

// An item added by the client itself. Name and description are functions, so their converted text
// is fetched when BuiltInRecord runs and not while the static array is being set up.
struct BuiltIn {
    const std::string& (*name)();
    uint16_t number;
    uint8_t kind, slot, byte172, usesMax, handling;
    int32_t price;
    uint8_t weight;
    uint16_t icon;
    const std::string& (*description)();
    const char* picture;
};

const BuiltIn BuiltIns[] = {
    {[]() -> const std::string& { return "江湖追杀令"_gbk; }, 48036, 38, 0, 0, 30, 10, 1, 1, 40006,
     []() -> const std::string& { return "使用後可以直接飞到所欲追杀对象之身边(限定场景)"_gbk; }, "gd071"},
    {[]() -> const std::string& { return "幸运宝戒"_gbk; }, 23052, 13, 8, 200, 200, 1, 1, 1, 23018,
     []() -> const std::string& { return "装备後进行打宝，得到的宝物会得到2倍"_gbk; }, "g1743"},
    {[]() -> const std::string& { return "青岚代币"_gbk; }, 63057, 46, 0, 200, 200, 4, 0, 1, 36003,
     []() -> const std::string& { return "青岚代币"_gbk; }, ""},
};

// Builds the record in plain, unscrambled form; fields not set here stay zero.
std::string BuiltInRecord(const BuiltIn& b) {
    std::string r(ItemRecordSize, '\0');
    PutText(r, itemrec::Name, 65, b.name());
    bytes::SetLE(r, itemrec::Number, b.number, 2);
    r[itemrec::Kind] = static_cast<char>(b.kind);
    r[itemrec::Slot] = static_cast<char>(b.slot);
    r[itemrec::Byte172] = static_cast<char>(b.byte172);
    r[itemrec::UsesMax] = static_cast<char>(b.usesMax);
    r[itemrec::Class] = static_cast<char>(b.handling);
    bytes::SetLE(r, itemrec::Price, static_cast<uint32_t>(b.price), 4);
    r[itemrec::Weight] = static_cast<char>(b.weight);
    bytes::SetLE(r, itemrec::Icon, b.icon, 2);
    PutText(r, itemrec::Description, 256, b.description());
    PutText(r, itemrec::Picture, 6, b.picture);
    return r;
}

// The length byte is capped at 64, so a stored 200 reads 64 bytes. The result is a view into the
// record and must not outlive it.
std::string_view NameField(const std::string& record) {
    const size_t n = std::min<size_t>(static_cast<uint8_t>(record[0]), 64);
    return std::string_view(record).substr(1, n);
}

// Both ends of a range count, so a single number is written as a pair of equal values.
bool InList(uint16_t item, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
    for (auto [a, b] : ranges)
        if (item >= a && item <= b) return true;
    return false;
}

}  // namespace

// The same call scrambles and unscrambles, given the same key. Both reversals begin after the
// length byte, so lengths stay in place while, in the name, byte 1 trades places with byte 20 and
// byte 2 with byte 19.
void ScrambleItemRecord(std::string& record, uint32_t key) {
    if (record.size() != ItemRecordSize) throw RangeError();
    tablescramble::Reverse(record, 1, 20);
    tablescramble::Reverse(record, itemrec::Description + 1, itemrec::Description + 254);
    uint32_t n = 0;
    for (const Field& f : ScrambledFields) tablescramble::XorField(record, f.offset, f.width, tablescramble::Mask(key, n++));
}

// Rows past the last one in use stay empty strings and read as all-zero records (Row), so the 17 MB of a
// full table are only spent on rows that were loaded.
Tzor_ItemTable::Tzor_ItemTable() : records(static_cast<size_t>(ItemTableRows)), index(65536, 0) {
    // Row 0 is what the index gives for numbers it does not know, so it is filled from the start.
    records[0].assign(ItemRecordSize, '\0');
}

Tzor_ItemTable::~Tzor_ItemTable() { forget<Tzor_ItemTable>(this); }

// Both checks come before any copying, so a refused file leaves the rows and next untouched and
// the following file continues from the same row.
bool Tzor_ItemTable::ReadItemImage(std::string_view data, const std::string& name, int32_t& next) {
    if (data.size() % ItemRecordSize != 0) {
        LogError("item table " + name + ": length is not whole records; file refused");
        return false;
    }
    const size_t n = data.size() / ItemRecordSize;
    if (n > static_cast<size_t>(ItemTableRows - next)) {
        LogError("item table " + name + ": more records than the table holds; file refused");
        return false;
    }
    for (size_t i = 0; i < n; ++i) records[static_cast<size_t>(next++)].assign(data.substr(i * ItemRecordSize, ItemRecordSize));
    return true;
}

// A file that is absent is skipped, but one that cannot be read throws. Both are read before
// LoadItemImages runs, so such a failure leaves the old table as it was. Their order matters too:
// it sets the row order.
void Tzor_ItemTable::LoadItemTable(const std::filesystem::path& dataRoot, uint32_t key) {
    std::vector<std::pair<std::string, std::string>> images;
    for (const char* name : {"Dat\\Item3.dat", "Dat\\Item4.dat"})
        if (auto file = platform::ResolveExisting(dataRoot, name)) {
            std::string data;
            if (!platform::ReadWholeFile(*file, data)) throw InOutError();
            images.emplace_back(name, std::move(data));
        }
    LoadItemImages(images, key);
    LoadSuitStones(dataRoot);
}

void Tzor_ItemTable::LoadItemImages(const std::vector<std::pair<std::string, std::string>>& images, uint32_t key) {
    // Swapping with an empty string gives the memory back, which clear() need not do.
    for (std::string& r : records) std::string().swap(r);
    records[0].assign(ItemRecordSize, '\0');
    std::fill(index.begin(), index.end(), 0);
    count = 0;
    int32_t next = 0;  // the row the next record read goes to
    for (const auto& [name, data] : images) ReadItemImage(data, name, next);
    // With nothing read there is no record 0 either: the count stays 0 and the built-ins take rows 1..3.
    int32_t last = next > 0 ? next - 1 : 0;
    // Starts at 1, so the first record read stays in row 0 as it came from the file.
    for (int32_t row = 1; row <= last; ++row) ScrambleItemRecord(records[static_cast<size_t>(row)], key);
    // Item 50042 gets class 4 whatever the file says. Its number is readable only after the
    // unscrambling above.
    for (int32_t row = 1; row <= last; ++row)
        if (ItemNumberAt(row) == 50042) records[static_cast<size_t>(row)][itemrec::Class] = 4;
    // Room for the built-ins is kept: a table filled to the last row loses its last records to them.
    last = std::min(last, ItemTableRows - 1 - static_cast<int32_t>(std::size(BuiltIns)));
    // Comes after the unscrambling because these records are already plain. With 1000 records
    // read, last is 999 and the built-ins take rows 1000 to 1002.
    for (const BuiltIn& b : BuiltIns) records[static_cast<size_t>(++last)] = BuiltInRecord(b);
    // The count is the highest row in use, so loops over the table include it and begin at 1.
    count = static_cast<uint16_t>(last);
    for (int32_t row = 1; row <= last; ++row)
        if (records[static_cast<size_t>(row)].empty()) records[static_cast<size_t>(row)].assign(ItemRecordSize, '\0');
}

// When rows share a number, the last one with a name wins, and a nameless row only takes a number
// still free. Named at row 5, nameless at 9 and named at 12 ends at 12. Built-ins stand last and
// so replace file records of the same number.
void Tzor_ItemTable::BuildIndex() {
    for (int32_t row = 1; row <= count; ++row) {
        int32_t& at = index[ItemNumberAt(row)];
        if (at == 0 || !NameField(Row(row)).empty()) at = row;
    }
}

// Clears the inlay records as well, even when the file is absent. Reading ends at a zero key, at
// 100 records or at an incomplete tail: 150 bytes give two records and the last 20 are ignored.
void Tzor_ItemTable::LoadSuitStones(const std::filesystem::path& dataRoot) {
    suitStones.clear();
    sockets.clear();
    auto file = platform::ResolveExisting(dataRoot, "Dat\\SuitStone.dat");
    if (!file) return;
    std::string data;
    if (!platform::ReadWholeFile(*file, data)) throw InOutError();
    for (size_t at = 0; at + SuitStoneSize <= data.size() && suitStones.size() < SuitStoneCapacity; at += SuitStoneSize) {
        std::string record = data.substr(at, SuitStoneSize);
        if (bytes::GetU16(record, 0) == 0) break;
        suitStones.push_back(std::move(record));
    }
}

// Longer input is cut and shorter input padded with zeros, keeping the stored record at full size.
// Unlike in BuildIndex, this row takes over its number even without a name.
void Tzor_ItemTable::SetRecord(int32_t row, std::string_view record) {
    if (row < 1 || row >= ItemTableRows) throw RangeError();
    std::string& r = records[static_cast<size_t>(row)];
    r.assign(record.substr(0, ItemRecordSize));
    r.resize(ItemRecordSize, '\0');
    index[ItemNumberAt(row)] = row;
    if (row > count) count = static_cast<uint16_t>(row);
}

int32_t Tzor_ItemTable::GetItemRecordIndex(uint16_t item) const { return index[item]; }

// The index covers every 16-bit number, so no item is out of range. A caller that must tell an
// unknown item from a real one passes row and checks it for 0.
const std::string& Tzor_ItemTable::GetItemRecord(uint16_t item, int32_t* row) const {
    const int32_t at = index[item];
    if (row) *row = at;
    return Row(at);
}

// Searches backwards so that the latest of equal names wins, and returns a row, not an item
// number.
int32_t Tzor_ItemTable::FindItemByName(std::string_view name) const {
    for (int32_t row = count; row >= 1; --row)
        if (NameField(Row(row)) == name) return row;
    return 0;
}

// Rows never loaded share one static zero record, so callers can read fields at fixed offsets
// without testing for an empty string.
const std::string& Tzor_ItemTable::Row(int32_t row) const {
    if (row < 0 || row >= ItemTableRows) throw RangeError();
    static const std::string zero(ItemRecordSize, '\0');
    const std::string& r = records[static_cast<size_t>(row)];
    return r.empty() ? zero : r;
}

uint16_t Tzor_ItemTable::ItemNumberAt(int32_t row) const {
    return static_cast<uint16_t>(bytes::GetU16(Row(row), ItemNumberOffset));
}

uint8_t Tzor_ItemTable::ClassAt(int32_t row) const { return bytes::At(Row(row), ItemClassOffset); }

uint8_t Tzor_ItemTable::KindOf(uint16_t item) const { return bytes::At(GetItemRecord(item), itemrec::Kind); }
uint8_t Tzor_ItemTable::WeightOf(uint16_t item) const { return bytes::At(GetItemRecord(item), itemrec::Weight); }
uint8_t Tzor_ItemTable::UsesMaxOf(uint16_t item) const { return bytes::At(GetItemRecord(item), itemrec::UsesMax); }
uint8_t Tzor_ItemTable::GroupOf(uint16_t item) const { return bytes::At(GetItemRecord(item), itemrec::Group); }
std::string Tzor_ItemTable::NameOf(uint16_t item) const { return std::string(NameField(GetItemRecord(item))); }

// Positions count from 1 and -1 means none, unlike table rows, where 0 means none.
int32_t Tzor_ItemTable::FindSuitStone(uint16_t key) const {
    for (size_t i = 0; i < suitStones.size(); ++i)
        if (bytes::GetU16(suitStones[i], 0) == key) return static_cast<int32_t>(i + 1);
    return -1;
}

int32_t Tzor_ItemTable::FindInlayRecord(uint16_t key) const {
    for (size_t i = 0; i < sockets.size(); ++i)
        if (bytes::GetU16(sockets[i], 0) == key) return static_cast<int32_t>(i + 1);
    return -1;
}

// Replaces the record with the same key or appends a new one. Once 500 are held, replacing still
// works but a new key is dropped silently.
void Tzor_ItemTable::PutInlayRecord(std::string_view record) {
    if (record.size() != SocketSize) throw RangeError();
    const int32_t at = FindInlayRecord(bytes::GetU16(record, 0));
    if (at > 0) sockets[static_cast<size_t>(at - 1)] = std::string(record);
    else if (sockets.size() < SocketCapacity) sockets.emplace_back(record);
}

// Returns -1 for ordinary items. 11182 falls within 11180..11184 and gives 3, while 11186 gives 2.
int32_t GetSpecialItemClass(uint16_t item) {
    struct Row {
        int32_t cls;
        std::initializer_list<std::pair<uint16_t, uint16_t>> ranges;
    };
    static const Row Rows[] = {
        {1, {{11178, 11178}, {12179, 12179}, {13103, 13103}, {14093, 14093}, {15117, 15117}, {18118, 18118},
             {23053, 23053}, {24045, 24045}, {24086, 24086}, {26098, 26099}}},
        {2, {{11186, 11186}, {12187, 12187}, {13111, 13111}, {14101, 14101}, {15125, 15125}, {18126, 18126}}},
        {3, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}}},
        {4, {{61811, 61812}, {61831, 61832}, {61851, 61855}}},
        {5, {{44119, 44121}}},
        {6, {{22097, 22097}, {25086, 25086}, {26103, 26103}, {27176, 27176}}},
    };
    for (const Row& r : Rows)
        if (InList(item, r.ranges)) return r.cls;
    return -1;
}

// Answers no for every item and sets the value to 0.
bool IsSocketedItem(uint16_t, int32_t& socketValue) {
    socketValue = 0;
    return false;
}

// Tells apart the four items that GetSpecialItemClass puts together in class 6; here 0 means none.
int32_t GetSpecialWeaponClass(uint16_t item) {
    switch (item) {
        case 25086: return 1;
        case 26103: return 2;
        case 22097: return 3;
        case 27176: return 4;
        default: return 0;
    }
}

// Returns 0 with group 0 for items outside all runs. 34748 lies in 34741..34748 and gives tier 5,
// group 2; 34769 lies just past the run from 34761 and gives 0.
int32_t GetItemUpgradeTier(uint16_t item, int32_t& group) {
    // Each tier: its group, and the first numbers of its runs of eight (the 349xx runs are six long).
    struct Tier {
        int32_t tier, group;
        uint16_t eights[3];
        uint16_t six;
    };
    static constexpr Tier Tiers[] = {
        {1, 1, {34481, 34501, 34521}, 34908}, {2, 1, {34541, 34561, 34581}, 34914},
        {3, 1, {34601, 34621, 34641}, 34920}, {4, 2, {34661, 34681, 34701}, 34926},
        {5, 2, {34721, 34741, 34761}, 34932}, {6, 2, {34781, 34801, 34821}, 34938},
        {7, 3, {34841, 34861, 34881}, 34944},
    };
    group = 0;
    // Tier 8 has runs of only three numbers, 34361 to 34363 being the first, so it is tested apart
    // from the table.
    for (uint16_t first : {34361, 34381, 34401, 34421, 34441, 34461})
        if (item >= first && item <= first + 2) {
            group = 3;
            return 8;
        }
    for (const Tier& t : Tiers) {
        bool hit = item >= t.six && item <= t.six + 5;
        for (uint16_t first : t.eights) hit = hit || (item >= first && item <= first + 7);
        if (hit) {
            group = t.group;
            return t.tier;
        }
    }
    return 0;
}
