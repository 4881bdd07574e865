// The item picture cache: icon and ground slots round the cache, archive precedence, atlas places,
// item pictures, ground hit tests and shadows; the pictures shared by the scene drawing.
#include <gtest/gtest.h>

#include <map>

#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

using fixtures::MrgEntry;

// A 36 x 36 picture whose pixels name the picture: seed in the high bits, position in the low ones;
// a transparent (0) border one pixel wide.
std::vector<uint16_t> IconPixels(uint16_t seed, int size = 36) {
    // The border stays 0, the transparent value, and any seed above 0 keeps the inside pixels
    // non-zero. With seed 26 the pixel at (1, 1) is 26 << 6 | 2 = 1666, and 1666 >> 6 gives 26
    // back, which is how the tests tell whose picture was drawn.
    std::vector<uint16_t> p(size_t(size) * size, 0);
    for (int y = 1; y < size - 1; ++y)
        for (int x = 1; x < size - 1; ++x) p[size_t(y) * size + x] = static_cast<uint16_t>(seed << 6 | ((x + y) & 63));
    return p;
}

// The seed takes the upper 10 bits of a pixel, so it must stay below 1024 to be read back; the
// largest one used here is 620.
MrgEntry Raw(const std::string& name, uint16_t seed, int size = 36) {
    return {name, fixtures::RawPictureEntry(size, size, IconPixels(seed, size))};
}

// Gives each test its own archives in a temporary data root and a known state of the globals the
// item cache works with: the cache sizes, the picture lookup, the scene frame and the display
// format. Tests that need other cache sizes or more archives set them up first and then call Make,
// since the new cache has to start from them.
class ItemPictures : public ::testing::Test {
protected:
    // Icon n carries seed n and ground picture n carries seed 500 + n, so an icon and a ground
    // picture of the same number cannot be confused. The cache sizes are set again here before
    // each test, which undoes the smaller sizes some tests choose.
    void SetUp() override {
        std::vector<MrgEntry> items;
        for (int n = 1; n <= 120; ++n) {
            items.push_back(Raw(fixtures::IconEntryName(n), static_cast<uint16_t>(n)));
            items.push_back(Raw(fixtures::GroundEntryName(n), static_cast<uint16_t>(500 + n)));
        }
        items.push_back(Raw("bm12345", 300));
        items.push_back(Raw("bm00200", 201));  // in items and add: add wins
        items.push_back(Raw("bm00201", 211, 20));  // an icon of the wrong size
        // One flat grey survives JPEG compression well enough to be checked by a single pixel in
        // the middle.
        std::vector<uint8_t> rgb(120 * 120 * 3, 204);
        items.push_back({fixtures::ItemPictureEntryName(7), fixtures::EncodeJpeg(rgb, 120, 120, 3)});
        Write("pic\\items.mrg", items);
        Write("pic\\add.mrg", {Raw("bm00200", 202), Raw("bm00300", 301)});
        // The same name stands in add.mrg with seed 301, so seed 303 on screen shows that add3.mrg
        // comes before add.mrg.
        Write("pic\\add3.mrg", {Raw("bm00300", 303)});
        // An item uses the picture of its own number unless the test has put another one in
        // pictureOf. The count shows how often the cache had to load instead of reusing a slot.
        ItemPictureSource = [this](uint16_t item) {
            ++lookups;
            auto it = pictureOf.find(item);
            const int number = it == pictureOf.end() ? item : it->second;
            return ItemPictureRecord{static_cast<uint16_t>(number), fixtures::GroundEntryName(number)};
        };
        IconCacheSize = 100;
        GroundCacheSize = 40;
        // The background is non-zero, so it differs from transparent pixels, and 0x7777 >> 6 is
        // 477, a seed no picture here uses. An untouched pixel can therefore be told from a drawn
        // one.
        for (int y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t(0x7777));
    }
    void TearDown() override {
        // The lookup function holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        ItemPictureSource = nullptr;
        FreeSharedIconSurface();
        Rgb555Display = false;
    }
    void Write(const char* name, std::vector<MrgEntry> entries) { root.Write(name, fixtures::BuildMrg(std::move(entries))); }
    // Only items.mrg is named here, yet the add archives written beside it take part too. They
    // must be written before this call: a test that adds one later makes a second cache to see it.
    std::unique_ptr<Tzor_DXSurItemDB> Make(bool atlas) {
        auto db = std::make_unique<Tzor_DXSurItemDB>(atlas);
        db->OpenArchives("pic\\items.mrg");
        return db;
    }

    fixtures::TempDataRoot root;
    std::map<uint16_t, int> pictureOf;
    int lookups = 0;
};

// The 100 items fill slots 0 to 99, and IconNext then names the slot filled last, not the one to
// fill next. Item 101 wraps round to slot 0 and item 102 to slot 1. Drawing item 5 again finds it
// in slot 4 and leaves IconNext at 1, so a hit does not make an icon any younger.
TEST_F(ItemPictures, IconSlotsAreFirstInFirstOut) {
    auto db = Make(false);
    platform::Surface back(100, 100);
    for (uint16_t item = 1; item <= 100; ++item) db->DrawItemIcon(back, 0, 0, item, true);
    EXPECT_EQ(db->IconNext(), 99);
    db->DrawItemIcon(back, 0, 0, 101, true);
    EXPECT_EQ(db->FindIconSlot(101), 0);
    db->DrawItemIcon(back, 0, 0, 102, true);
    EXPECT_EQ(db->FindIconSlot(102), 1);
    db->DrawItemIcon(back, 0, 0, 5, true);  // still cached: nothing moves
    EXPECT_EQ(db->FindIconSlot(5), 4);
    EXPECT_EQ(db->IconNext(), 1);
    // Item 0 never keeps a slot: every use loads it again into the first empty slot.
    IconCacheSize = 3;
    db = Make(false);
    // The draws above have counted lookups too, so the count restarts for item 0 alone.
    lookups = 0;
    db->DrawItemIcon(back, 0, 0, 0, true);
    db->DrawItemIcon(back, 0, 0, 0, true);
    EXPECT_EQ(lookups, 2);
    // Item 9 has not been drawn with this cache, and slot 0 is still the one for it: the two loads
    // of item 0 did not use it up.
    EXPECT_EQ(db->FindIconSlot(9), 0);
}

TEST_F(ItemPictures, NamesAndArchivePrecedence) {
    auto db = Make(false);
    platform::Surface back(40, 40);
    struct Case {
        uint16_t item;
        int picture;
        uint16_t seed;  // whose pixels appear
    } cases[] = {{7, 7, 7}, {40, 12345, 300}, {41, 200, 202}, {42, 300, 303}};
    for (const Case& c : cases) {
        pictureOf[c.item] = c.picture;
        // Clearing first makes a draw that did nothing read as seed 0 instead of the seed of the
        // case before.
        back.Fill(0);
        db->DrawItemIcon(back, 0, 0, c.item, false);
        EXPECT_EQ(back.PixelAt(1, 1) >> 6, c.seed) << c.picture;
    }
}

TEST_F(ItemPictures, AtlasPlacesAndKeyedCopies) {
    auto db = Make(true);
    ASSERT_TRUE(db->UsesAtlas());
    // 720 x 180 holds 20 columns and 5 rows of 36-pixel icons, which is one place for each of the
    // 100 icon slots.
    EXPECT_EQ(db->Atlas()->Width(), 720);
    EXPECT_EQ(db->Atlas()->Height(), 180);
    platform::Surface back(100, 100);
    // Item 26 lands in slot 25. With 20 places to a row that is column 5 of row 1, so its icon
    // starts at (180, 36) in the atlas.
    for (uint16_t item = 1; item <= 26; ++item) db->DrawItemIcon(back, 0, 0, item, true);
    const auto pixels = IconPixels(26);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) ASSERT_EQ(db->Atlas()->PixelAt(180 + x, 36 + y), pixels[size_t(y) * 36 + x]);
    back.Fill(0x7777);
    db->DrawItemIcon(back, 10, 10, 26, false);
    EXPECT_EQ(back.PixelAt(10, 10), 0);  // from the atlas an unkeyed draw copies the border
    // Without the atlas the copy is keyed whatever is asked.
    auto plain = Make(false);
    back.Fill(0x7777);
    plain->DrawItemIcon(back, 10, 10, 26, false);
    EXPECT_EQ(back.PixelAt(10, 10), 0x7777);
    EXPECT_EQ(back.PixelAt(11, 11), pixels[37]);
    // Five rows are cut off at the top and the right part falls outside the 100-pixel surface.
    // Screen pixel (91, 0) is therefore icon column 1 of row 5.
    plain->DrawItemIcon(back, 90, -5, 26, true);  // clipped
    EXPECT_EQ(back.PixelAt(91, 0), pixels[5 * 36 + 1]);
}

TEST_F(ItemPictures, MissingIconsDrawNothing) {
    for (bool atlas : {false, true}) {
        // With a single slot, the missing item must take over the place where item 1's pixels
        // still lie, which is the case where an old icon could show through.
        IconCacheSize = 1;
        auto db = Make(atlas);
        MakeSharedIconSurface();
        platform::Surface back(40, 40);
        db->DrawItemIcon(back, 0, 0, 1, true);
        db->CopyIconToSurface(1);
        EXPECT_EQ(SharedIconSurface()->PixelAt(1, 1) >> 6, 1);
        back.Fill(0x7777);
        // Item 999 has no entry at all, while item 110 is sent to a picture of the wrong size.
        // Both still occupy the slot, as FindIconSlot shows, but draw nothing, and copying them
        // leaves the shared surface transparent instead of keeping item 1's icon.
        for (uint16_t missing : {uint16_t(999), uint16_t(110)}) {
            pictureOf[110] = 201;  // a 20 x 20 entry counts as missing
            db->DrawItemIcon(back, 0, 0, missing, true);
            EXPECT_EQ(db->FindIconSlot(missing), 0);
            EXPECT_EQ(back.PixelAt(5, 5), 0x7777) << "the previous item's icon must not show";
            db->CopyIconToSurface(missing);
            EXPECT_EQ(SharedIconSurface()->PixelAt(5, 5), 0);
        }
    }
}

TEST_F(ItemPictures, HeldIconFollowsThePointerAndTheWindowFrame) {
    auto db = Make(false);
    MakeSharedIconSurface();
    // DrawHeldIcon takes no item number: it shows whatever was last copied to the shared surface,
    // so this copy has to come first.
    db->CopyIconToSurface(3);
    platform::Surface front(300, 200);
    // The icon's corner is the sum of the two positions, (10 + 100, 20 + 50) = (110, 70). With the
    // last argument true it moves a further 3 right and 25 down, to (113, 95).
    db->DrawHeldIcon(front, 10, 20, 100, 50, true);
    EXPECT_EQ(front.PixelAt(113 + 1, 95 + 1) >> 6, 3);
    EXPECT_EQ(front.PixelAt(113, 95), 0);  // transparent border
    front.Fill(0);
    db->DrawHeldIcon(front, 10, 20, 100, 50, false);
    EXPECT_EQ(front.PixelAt(111, 71) >> 6, 3);
}

TEST_F(ItemPictures, ItemPictureDecodesOncePerShownItem) {
    auto db = Make(false);
    platform::Surface back(200, 200);
    db->DrawItemPicture(back, 10, 10, 7);
    db->DrawItemPicture(back, 10, 10, 7);
    // The second draw of item 7 reuses the decoded picture, so the count stays at 1.
    EXPECT_EQ(db->PictureDecodes(), 1);
    EXPECT_EQ(db->ShownItem(), 7);
    // The top five bits of a 16-bit pixel are red, so the grey level 204 reads back as 204 >> 3 =
    // 25.
    EXPECT_EQ(back.PixelAt(70, 70) >> 11, 204 >> 3);
    back.Fill(0x7777);
    db->DrawItemPicture(back, 10, 10, 8);  // no picture: nothing drawn, item 7 stays on show
    EXPECT_EQ(back.PixelAt(70, 70), 0x7777);
    EXPECT_EQ(db->ShownItem(), 7);
    // The destination must have the picture's own size, 120 x 120; another size is refused even
    // though item 7 has a picture.
    Tzor_PlainPic mine(120, 120), wrong(100, 100);
    EXPECT_TRUE(db->LoadItemPictureInto(7, mine));
    EXPECT_EQ(mine.PixelAt(60, 60) >> 11, 204 >> 3);
    EXPECT_FALSE(db->LoadItemPictureInto(7, wrong));
    EXPECT_FALSE(db->LoadItemPictureInto(8, mine));
}

// Drawing also answers whether the pointer is on the item. The picture at (100, 100) covers 100 to
// 135 both ways, but its one-pixel border is transparent, so (100, 100) and (135, 120) miss while
// (101, 101) and (134, 134) hit.
TEST_F(ItemPictures, GroundItemsHitTestAndShrink) {
    auto db = Make(false);
    struct Case {
        int32_t px, py;
        bool hit;
    } cases[] = {{100, 100, false}, {101, 101, true}, {135, 120, false}, {134, 134, true}, {99, 110, false}, {136, 110, false}};
    for (const Case& c : cases) EXPECT_EQ(db->DrawGroundItem(c.px, c.py, 100, 100, 4), c.hit) << c.px << "," << c.py;
    EXPECT_EQ(SceneFramePic.PixelAt(101, 101) >> 6, 504);
    EXPECT_EQ(SceneFramePic.PixelAt(100, 100), 0x7777);
    // The small picture drops source rows and columns 3, 7, 11, ...
    const int32_t slot = db->FindGroundSlot(4);
    const Tzor_PlainPic& large = db->GroundPicture(slot, false);
    const Tzor_PlainPic& small = db->GroundPicture(slot, true);
    // Small column j comes from large column j + j / 3: column 2 from 2, column 3 from 4, and the
    // last one, 26, from 34. That turns 36 columns into 27.
    for (int i = 0; i < 27; ++i)
        for (int j = 0; j < 27; ++j) ASSERT_EQ(small.PixelAt(j, i), large.PixelAt(j + j / 3, i + i / 3));
    // The pointer is at (10, 10) inside the small picture, which is pixel (13, 13) of the large
    // one and not transparent.
    EXPECT_TRUE(db->DrawGroundItemSmall(20, 20, 10, 10, 4));
    EXPECT_FALSE(db->DrawGroundItem(1, 1, 0, 0, 999));  // no ground picture
}

TEST_F(ItemPictures, ShadowsBelongToTheItemInTheSlot) {
    GroundCacheSize = 1;
    pictureOf[9] = 9;
    auto db = Make(false);
    // Item 9's ground picture differs in shape: a transparent left half.
    std::vector<uint16_t> half = IconPixels(509);
    for (int y = 0; y < 36; ++y) std::fill_n(half.begin() + y * 36, 18, uint16_t(0));
    Write("pic\\add2.mrg", {{fixtures::GroundEntryName(9), fixtures::RawPictureEntry(36, 36, half)}});
    // The first cache was made before add2.mrg existed, so a new one is needed to get item 9's
    // changed shape.
    db = Make(false);
    db->DrawGroundItemShadow(200, 200, 4, 1);  // not cached: nothing
    EXPECT_EQ(SceneFramePic.PixelAt(202, 202), 0x7777);
    db->DrawGroundItem(0, 0, 0, 0, 4);
    db->DrawGroundItemShadow(200, 200, 4, 1);
    EXPECT_EQ(SceneFramePic.PixelAt(202, 202), 0x0841);
    EXPECT_EQ(SceneFramePic.PixelAt(203, 202), 0x7777);
    db->DrawGroundItem(0, 0, 0, 0, 9);  // takes over the only slot
    for (int y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t(0x7777));
    // Pixel (2, 2) lies in item 9's transparent left half but inside item 4's shape, so a shadow
    // there would be one left over from the slot's former item. Pixel (20, 2) is in the solid half
    // and must be dark.
    db->DrawGroundItemShadow(200, 200, 9, 1);
    EXPECT_EQ(SceneFramePic.PixelAt(202, 202), 0x7777) << "item 4's shadow drawn for item 9";
    EXPECT_EQ(SceneFramePic.PixelAt(220, 202), 0x0841);
    db->DrawGroundItemShadow(300, 300, 9, 2);
    EXPECT_EQ(SceneFramePic.PixelAt(320, 302), 0x0841);
    EXPECT_EQ(SceneFramePic.PixelAt(327, 302), 0x7777);  // 27 wide
    db->DrawGroundItemShadow(400, 400, 9, 3);              // no such kind
    EXPECT_EQ(SceneFramePic.PixelAt(420, 402), 0x7777);
}

// Loaded icons and ground pictures draw through run forms that match their pixels, also after a slot is
// taken over by an item of another shape (the small ground picture is rewritten in place).
TEST_F(ItemPictures, LoadedPicturesDrawThroughMatchingRuns) {
    GroundCacheSize = 1;
    IconCacheSize = 1;
    std::vector<uint16_t> half = IconPixels(509);
    for (int y = 0; y < 36; ++y) std::fill_n(half.begin() + y * 36, 18, uint16_t(0));
    // The hole splits a row into two runs. It survives in the small picture as well, at column 19
    // of row 15, because 19 + 19 / 3 = 25 and 15 + 15 / 3 = 20.
    half[20 * 36 + 25] = 0;  // a hole
    Write("pic\\add2.mrg", {{fixtures::GroundEntryName(9), fixtures::RawPictureEntry(36, 36, half)},
                             {fixtures::IconEntryName(9), fixtures::RawPictureEntry(36, 36, half)}});
    auto db = Make(false);
    // The order matters: item 4 fills the single slots first, so item 9's runs have to replace
    // those of a differently shaped picture.
    for (uint16_t item : {uint16_t(4), uint16_t(9)}) {
        for (bool small : {false, true}) {
            for (int y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t(0x7777));
            small ? db->DrawGroundItemSmall(0, 0, 10, 10, item) : db->DrawGroundItem(0, 0, 10, 10, item);
            const Tzor_PlainPic& pic = db->GroundPicture(db->FindGroundSlot(item), small);
            ASSERT_NE(pic.RunForm(0), nullptr) << item << small;
            for (int y = 0; y < pic.Height; ++y)
                for (int x = 0; x < pic.Width; ++x) {
                    const uint16_t p = pic.PixelAt(x, y);
                    // A zero pixel must leave the background alone, so a run that is too long, too
                    // short or left from item 4 shows up as a wrong pixel.
                    ASSERT_EQ(SceneFramePic.PixelAt(10 + x, 10 + y), p ? p : 0x7777) << item << small << x << "," << y;
                }
        }
        platform::Surface back(50, 50);
        back.Fill(0x7777);
        db->DrawItemIcon(back, 5, 5, item, true);
        const Tzor_PlainPic& icon = db->IconPicture(db->FindIconSlot(item));
        ASSERT_NE(icon.RunForm(0), nullptr);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                const uint16_t p = icon.PixelAt(x, y);
                ASSERT_EQ(back.PixelAt(5 + x, 5 + y), p ? p : 0x7777) << item << " " << x << "," << y;
            }
    }
}

TEST_F(ItemPictures, ScreenCopiesAndTheRgb555Display) {
    auto db = Make(true);
    Rgb555Display = true;
    platform::Surface back(80, 80);
    db->DrawItemIcon(back, 0, 0, 6, true);
    EXPECT_EQ(back.PixelAt(2, 3), To555(IconPixels(6)[3 * 36 + 2]));
    Tzor_PlainPic pic(4, 4);
    for (int y = 0; y < 4; ++y) std::fill_n(pic.Row(y), 4, uint16_t(0xF800));
    pic.Row(1)[1] = 0;
    back.Fill(0x1111);
    // The right and bottom edges of the rectangle are exclusive, so it covers 2 x 2 pixels. Its
    // first pixel is the transparent (1, 1) and leaves the back surface as it was, (51, 51)
    // receives picture pixel (2, 2), and (52, 50) is already outside.
    db->DrawPicRectToBack(back, 50, 50, pic, {1, 1, 3, 3});
    EXPECT_EQ(back.PixelAt(50, 50), 0x1111);
    EXPECT_EQ(back.PixelAt(51, 51), To555(0xF800));
    EXPECT_EQ(back.PixelAt(52, 50), 0x1111);
}

TEST_F(ItemPictures, SharedScenePictures) {
    LoadSharedPictures();  // no archives: empty pictures, no error
    EXPECT_EQ(BonesPicture.Width, 0);
    EXPECT_FALSE(MaskPictures[0].Pixels);
    fixtures::WriteItemArchives(root.path(), 1);
    LoadSharedPictures();
    EXPECT_EQ(MaskPictures[7].Width, 192);  // the fourth pair, the largest pool
    ASSERT_EQ(BonesPicture.Width, 640);
    ASSERT_EQ(BonesPicture.Height, 72);
    EXPECT_TRUE(BonesPicture.KeyFlag);
    EXPECT_TRUE(BonesPictureSmall.KeyFlag);
    // This is the same shrinking seen from the source side: large column j goes to j - j / 4, so 4
    // goes to 3 and 638 to 479, and each fourth row and column is dropped.
    for (int i = 0; i < 72; ++i) {
        if (i % 4 == 3) continue;
        for (int j = 0; j < 640; ++j) {
            if (j % 4 == 3) continue;
            ASSERT_EQ(BonesPictureSmall.PixelAt(j - j / 4, i - i / 4), BonesPicture.PixelAt(j, i)) << j << "," << i;
        }
    }
    FreeSharedPictures();
    EXPECT_FALSE(BonesPictureSmall.Pixels);
}

}  // namespace
