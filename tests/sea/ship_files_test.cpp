// The two ship tables read from bytes, and the manager's lookups over them.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "sea/dask_boatmanager.h"
#include "sea/ship_files.h"

namespace {

// The name has to fit the 20 bytes from offset 2, because the durability is written at 22
// afterwards and would overwrite a longer one. Bytes not set here stay zero.
std::string SfItem(uint8_t id, const std::string& name, uint8_t durability, int8_t power) {
    std::string r(ShipItemRecord::Bytes, '\0');
    r[0] = static_cast<char>(id);
    r[1] = static_cast<char>(name.size());
    r.replace(2, name.size(), name);
    r[22] = static_cast<char>(durability);
    bytes::SetLE(r, 24, 38001, 2);  // material 1: item, count
    r[26] = 3;
    r[44] = 7;  // skill 1 and its level
    r[45] = 20;
    r[50] = static_cast<char>(power);
    r[51] = 4;
    r[52] = 9;
    return r;
}

// The count is passed apart from the records, so a test can announce more records than the bytes
// hold.
std::string SfItemFile(std::initializer_list<std::string> records, uint32_t count) {
    std::string f;
    bytes::PutU32(f, count);
    for (const auto& r : records) f += r;
    return f;
}

TEST(ShipItemFile, RecordsAreReadFieldByField) {
    // The power -3 is stored as byte 0xFD and must come back signed. The text after the one
    // counted record must be ignored.
    const auto items = ReadShipItems(SfItemFile({SfItem(12, "桅杆"_gbk, 50, -3)}, 1) + "trailing");
    ASSERT_EQ(items.size(), 1u);
    const ShipItemRecord& r = items[0];
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.name, "桅杆"_gbk);
    EXPECT_EQ(r.durability, 50);
    EXPECT_EQ(r.materials[0].item, 38001);
    EXPECT_EQ(r.materials[0].count, 3);
    EXPECT_EQ(r.materials[1].item, 0);
    EXPECT_EQ(r.skills[0].skill, 7);
    EXPECT_EQ(r.skills[0].level, 20);
    EXPECT_EQ(r.power, -3);
    EXPECT_EQ(r.fittingClass, 4);
    EXPECT_EQ(r.load, 9);
}

TEST(ShipItemFile, ACountBeyondTheBytesIsRefusedBeforeAnythingIsKept) {
    EXPECT_THROW(ReadShipItems(SfItemFile({SfItem(1, "a", 1, 0)}, 2)), RangeError);
    // Multiplied by the record size in 32 bits this count would wrap, so a careless length check
    // could let it through.
    EXPECT_THROW(ReadShipItems(SfItemFile({}, 0xFFFFFFFFu)), RangeError);
    // Two bytes are too few even for the four-byte count.
    EXPECT_THROW(ReadShipItems(bytes::Of({1, 0})), RangeError);
    EXPECT_TRUE(ReadShipItems(SfItemFile({}, 0)).empty());
    // A name length beyond its 20-byte field keeps the field.
    std::string wide = SfItem(1, "", 1, 0);
    // The length byte claims 200 while the field holds only zeros, so the name comes back as 20
    // zero bytes.
    wide[1] = static_cast<char>(200);
    EXPECT_EQ(ReadShipItems(SfItemFile({wide}, 1))[0].name.size(), ShipItemRecord::NameBytes);
}

TEST(ShipItemFile, TheLastRecordOfAnIdIsTheOneLookedUp) {
    ShipTables t;
    // Id 12 sits at indexes 0 and 2, and the lookup must give 2.
    t.items = ReadShipItems(SfItemFile({SfItem(12, "a", 1, 0), SfItem(3, "b", 1, 0), SfItem(12, "c", 1, 0)}, 3));
    TDask_BoatManager boats(std::move(t));
    EXPECT_EQ(boats.IndexOfShipItem(12), 2);
    EXPECT_EQ(boats.IndexOfShipItem(3), 1);
    EXPECT_EQ(boats.IndexOfShipItem(99), -1);
}

TEST(ServerShipFile, AShortFileFillsFromTheStartAndLookupsScanAllRecords) {
    std::string rec;
    bytes::PutI32(rec, 100000123);
    rec += static_cast<char>(4);
    rec += "ABCD";
    // Four id bytes, one length byte and a 22-byte name field end at 27, where the home
    // coordinates start; with them the record is 31 bytes.
    rec.resize(27, '\0');
    bytes::PutU16(rec, 5000);
    bytes::PutU16(rec, 3000);
    ASSERT_EQ(rec.size(), ServerShipRecord::Bytes);
    ShipTables t;
    t.servers = ReadServerShips(rec);
    EXPECT_EQ(t.servers[0].name, "ABCD");
    EXPECT_EQ(t.servers[0].homeX, 5000);
    EXPECT_EQ(t.servers[0].homeY, 3000);
    EXPECT_EQ(t.servers[1].id, 0);
    TDask_BoatManager boats(std::move(t));
    EXPECT_EQ(boats.IndexOfServerShip(100000123), 0);
    // Record 0 is filled, so index 1 is the first with id 0.
    EXPECT_EQ(boats.IndexOfServerShip(0), 1) << "the zero records are scanned too";
    EXPECT_EQ(boats.IndexOfServerShip(5), -1);
    // A file longer than 500 records reads only the 500; one cut inside a record keeps what it has.
    const ServerShipTable big = ReadServerShips(std::string(20000, '\x01'));
    // 20000 bytes hold 645 whole records, so the last slot is filled.
    EXPECT_EQ(big[499].id, 0x01010101);
    // Six bytes cover the id, the length 4 and the letter A.
    const ServerShipTable cut = ReadServerShips(rec.substr(0, 6));
    EXPECT_EQ(cut[0].id, 100000123);
    EXPECT_EQ(cut[0].name, std::string("A\0\0\0", 4)) << "the announced length, zero-filled";
}

}  // namespace
