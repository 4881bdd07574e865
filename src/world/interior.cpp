/*
 * Finds an interior scene's record in the layout archives, decodes it and installs it in the
 * handler's fixed arrays. LoadScene settles the name, searches the archives and has ReadWsgScene
 * parse the entry into a separate WsgScene, so a damaged record is refused before the handler's
 * scene data is touched. TakeScene then copies that result without bounds checks of its own,
 * relying on the capacity tests made during parsing. ApplyCorrections runs last, because it needs
 * the new background name, element counts and positions.
 */
#include "player/battle_services.h"
#include "world/interior.h"

#include <algorithm>
#include <charconv>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "media/ground.h"
#include "media/zor_file.h"
#include "world/zor_manmanager.h"

namespace {

constexpr size_t WsgNameField = 51;

bool WsgFail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// A length byte and 50 bytes of text; a length above 50 is refused.
bool WsgShortString(bytes::Cursor& in, std::string& out) {
    const std::string_view field = in.Bytes(WsgNameField);
    // The size is tested before field[0] is read, since an empty view has no first byte.
    if (field.size() != WsgNameField) return false;
    const auto n = static_cast<uint8_t>(field[0]);
    if (n > WsgNameField - 1) return false;
    // Only the counted bytes are kept: a length of 5 takes bytes 1 to 5 and drops the other 45.
    out.assign(field.substr(1, n));
    return true;
}

// True only when the whole text is one decimal number that fits int32. Empty text, a leading space
// or plus sign and trailing characters give false; "12a" still leaves 12 in value, so value counts
// only on true.
bool WsgDecimal(std::string_view text, int32_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads the fields in stored order and tests for overrun once at the end, so on false the element
// may be partly filled and must be dropped.
bool WsgReadElement(bytes::Cursor& in, WsgElement& e) {
    e.frameInterval = in.U16();
    if (!WsgShortString(in, e.pictureName)) return false;
    e.frameWidth = in.U16();
    e.frameHeight = in.U16();
    e.x = in.U16();
    e.y = in.U16();
    in.Skip(2);
    e.baseRow = in.I16();
    e.animationMode = in.U8();
    e.frameCount = in.U8();
    e.maskWidth = in.U8();
    e.maskHeight = in.U8();
    // The mask is stepped over and only its two dimensions are kept, but the step must be exact
    // because the next element starts right behind it. A 3 x 2 mask makes the element 69 + 6 = 75
    // bytes long.
    in.Skip(size_t(e.maskWidth) * e.maskHeight);
    return !in.Overrun();
}

}  // namespace

std::optional<WsgScene> ReadWsgScene(std::string_view entry, std::string* error) {
    WsgScene s;
    bytes::Cursor in(entry);
    auto fail = [&](std::string text) -> std::optional<WsgScene> {
        WsgFail(error, std::move(text));
        return std::nullopt;
    };
    if (!WsgShortString(in, s.backgroundName)) return fail("background name");
    s.pixelWidth = in.U16();
    s.pixelHeight = in.U16();
    s.rows = in.U16();
    s.columns = in.U16();
    if (in.Overrun()) return fail("head cut short");
    // TakeScene copies into a grid with a fixed stride of 350, so larger sizes have to be refused
    // here.
    if (s.rows > TQuen_SceneHandle::MaxRows || s.columns > TQuen_SceneHandle::MaxColumns)
        return fail("grid " + std::to_string(s.rows) + " x " + std::to_string(s.columns) + " too large");
    // 40 columns give rows of 40 / 8 + 1 = 6 bytes, the sixth without cells. A stride of 5 would
    // shift each row after the first.
    const size_t rowBytes = static_cast<size_t>(WalkRowBytes(s.columns));
    const std::string_view bits = in.Bytes(rowBytes * s.rows);
    if (in.Overrun()) return fail("walk bits cut short");
    s.blocked.resize(size_t(s.rows) * s.columns);
    // Bits run from the lowest upward: column 10 is bit 2 of the row's byte 1. Each becomes a byte
    // of its own, with no padding between rows.
    for (size_t r = 0; r < s.rows; ++r)
        for (size_t c = 0; c < s.columns; ++c)
            s.blocked[r * s.columns + c] = (static_cast<uint8_t>(bits[r * rowBytes + c / 8]) >> (c % 8)) & 1;
    // The four counts stand together ahead of the first element, so they are read before any layer
    // is filled.
    std::array<uint16_t, 4> counts{};
    for (uint16_t& n : counts) n = in.U16();
    if (in.Overrun()) return fail("element counts cut short");
    for (size_t layer = 0; layer < 4; ++layer) {
        // Tested before the resize, and it also keeps TakeScene inside the 200 slots of a layer.
        // Index 0 is layer 2, hence the + 2 in the messages.
        if (counts[layer] > TQuen_SceneHandle::LayerCapacity)
            return fail("layer " + std::to_string(layer + 2) + " holds " + std::to_string(counts[layer]) + " elements");
        s.layers[layer].resize(counts[layer]);
        for (WsgElement& e : s.layers[layer])
            if (!WsgReadElement(in, e)) return fail("element of layer " + std::to_string(layer + 2) + " cut short");
    }
    in.Skip(1);
    const uint8_t areaCount = in.U8();
    if (in.Overrun()) return fail("area count cut short");
    if (areaCount > TQuen_SceneHandle::MaxAreas) return fail(std::to_string(areaCount) + " battle areas");
    s.areas.resize(areaCount);
    for (InteriorArea& a : s.areas) {
        a.anchorX = in.I16();
        a.anchorY = in.I16();
        a.farX = in.I16();
        a.farY = in.I16();
        a.size = in.U8();
        // The size byte can reach 255, so 252 to 255 are refused here; the largest accepted area
        // takes 251 * 251 * 4 = 252,004 bytes.
        if (a.size > InteriorArea::MaxSize) return fail("battle area of " + std::to_string(a.size) + " cells");
        const std::string_view cells = in.Bytes(size_t(a.size) * a.size * 4);
        if (in.Overrun()) return fail("battle area cut short");
        a.cells.assign(cells.begin(), cells.end());
    }
    return s;
}

// One set shared by every handler and built on first use, so it can be wired before a handler
// exists.
InteriorHooks& TQuen_SceneHandle::Hooks() {
    static InteriorHooks hooks;
    return hooks;
}

TQuen_SceneHandle::TQuen_SceneHandle() {
    OpenSceneElementArchives();
    background = std::make_unique<TGroundHandle>();
    layoutArchives[0] = std::make_unique<Tzor_MrgFile>("dat\\WSG.dat");
    // WSG2 goes to index 1 and WSG11 to index 10. The positions matter, as LoadScene searches from
    // the last index down.
    for (int32_t i = 2; i <= 11; ++i)
        layoutArchives[static_cast<size_t>(i - 1)] = std::make_unique<Tzor_MrgFile>("dat\\WSG" + std::to_string(i) + ".dat");
    layoutArchives[11] = std::make_unique<Tzor_MrgFile>("dat\\WSG99.dat");
}

TQuen_SceneHandle::~TQuen_SceneHandle() {
    CloseSceneElementArchives();
    forget<TQuen_SceneHandle>(this);
}

// Gives 0 without a manager or an own character; 0 lies in no event map range, so the event rules
// then stay off.
int32_t TQuen_SceneHandle::OwnMap() const {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

// Covers all 800 slots, not just those in use, so nothing of a larger scene shows up later. Names,
// positions and elementCounts are left alone.
void TQuen_SceneHandle::ResetElements() {
    for (auto& layer : layers)
        for (TElmHandle& e : layer) {
            e.state = 0;
            e.ClearFrames();
        }
}

// Each area keeps its size and gets blank cells for it, with the fourth byte of each cell set to
// 1: size 2 gives 16 bytes with ones at 3, 7, 11 and 15.
void TQuen_SceneHandle::ClearAreas() {
    areaCount = 0;
    for (InteriorArea& a : areas) {
        a.anchorX = a.anchorY = a.farX = a.farY = 0;
        a.cells.assign(size_t(a.size) * a.size * 4, 0);
        for (size_t i = 3; i < a.cells.size(); i += 4) a.cells[i] = 1;
    }
}

bool TQuen_SceneHandle::LoadScene(std::string name) {
    // 1. The name: a map number takes its layout's number; the two halves of one battle ground swap
    // unless that battle ground's own battle is being fought.
    if (!name.empty() && name[0] == 'g') {
        const int32_t ground = TheBattleServices().Battlefield();
        // All the conditions must hold to keep the name, and both ends of the ground range are
        // included.
        const bool keep = TheBattleServices().InBattle() && TheBattleServices().BattleKind() == 3 && ground >= 5609 && ground <= 5708;
        if (!keep) {
            if (name == "g11314") name = "g11311";
            else if (name == "g11311") name = "g11314";
        }
    } else {
        int32_t number = 0;
        // Thrown before the hooks run and before any member changes.
        if (!WsgDecimal(name, number)) throw ConvertError();
        RemapSceneNumber(number);
        name = std::to_string(number);
    }
    // 2, 3. The snow maps' weather and the control panel's event flags.
    if (!TheBattleServices().InBattle() && Hooks().mapWeather) Hooks().mapWeather();
    // Stands before the early return below, so asking for the loaded scene again still clears the
    // flags.
    if (Hooks().clearEventFlags) Hooks().clearEventFlags();
    // 4. The scene already loaded stays as the other subsystems changed it.
    if (name == currentSceneName) return true;
    // Shorter names are filled with zeros for the lookup: 57 becomes 0057.
    if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
    // 7. The archive: WSG99 first, then WSG11 down to WSG.
    Tzor_MrgFile* archive = nullptr;
    int32_t entry = -1;
    // The index is tested and then lowered, so it visits 11 down to 0 without wrapping. The first
    // hit wins, so a scene held by two archives comes from the later one.
    for (size_t i = layoutArchives.size(); i-- > 0;) {
        if (!layoutArchives[i]) continue;
        entry = layoutArchives[i]->IndexOf(name);
        if (entry >= 0) {
            archive = layoutArchives[i].get();
            break;
        }
    }
    if (!archive) {
        ResetElements();
        return false;
    }
    std::string error;
    std::optional<WsgScene> scene;
    try {
        // The parsed scene owns copies of its names, cells and areas, so the entry's bytes are not
        // needed after this call. A ClientError from reading ends in the same refusal as a bad
        // record.
        scene = ReadWsgScene(archive->ReadEntry(entry), &error);
    } catch (const ClientError& e) {
        error = e.what();
    }
    if (!scene) {
        LogError("interior scene " + name + " refused: " + error);
        return false;
    }
    // Set only once the record is accepted; otherwise a refused scene would count as loaded on the
    // next request.
    currentSceneName = name;
    ResetElements();
    TakeScene(*scene);
    return true;
}

void TQuen_SceneHandle::TakeScene(const WsgScene& s) {
    backgroundName = s.backgroundName;
    pixelWidth = s.pixelWidth;
    pixelHeight = s.pixelHeight;
    rows = s.rows;
    columns = s.columns;
    // Rows move from a stride of s.columns to one of 350: with 100 columns, row 2 column 5 goes
    // from 205 to 705. Cells beyond the new size keep old values, which IsBlocked hides by its
    // bounds test.
    for (size_t r = 0; r < s.rows; ++r)
        std::copy_n(s.blocked.begin() + static_cast<ptrdiff_t>(r * s.columns), s.columns,
                    blockedGrid.begin() + static_cast<ptrdiff_t>(r * GridSide));
    for (size_t layer = 0; layer < 4; ++layer) {
        elementCounts[layer] = static_cast<uint16_t>(s.layers[layer].size());
        for (size_t i = 0; i < s.layers[layer].size(); ++i) {
            const WsgElement& from = s.layers[layer][i];
            TElmHandle& e = layers[layer][i];
            e.frameInterval = from.frameInterval;
            e.pictureName = from.pictureName;
            e.frameWidth = from.frameWidth;
            e.frameHeight = from.frameHeight;
            e.x = from.x;
            e.y = from.y;
            e.baseRow = from.baseRow;
            e.animationMode = from.animationMode;
            e.frameCount = from.frameCount;
            e.maskWidth = from.maskWidth;
            e.maskHeight = from.maskHeight;
            try {
                e.LoadFrames(e.pictureName);
            } catch (const ClientError& err) {
                // The scene stays whole: this element only has no picture.
                LogError("scene picture " + e.pictureName + ": " + err.what());
                e.ClearFrames();
            }
        }
    }
    // Must come before the count is set, since it zeroes areaCount. It also blanks the areas
    // beyond the new count.
    ClearAreas();
    areaCount = static_cast<int32_t>(s.areas.size());
    for (size_t i = 0; i < s.areas.size(); ++i) areas[i] = s.areas[i];
    if (background) {
        try {
            background->SelectBackground(backgroundName);
        } catch (const ClientError& err) {
            LogError("scene background " + backgroundName + ": " + err.what());
        }
    }
    // Set even when the background picture failed, so DrawGround still draws the layer 2 elements.
    loaded = 1;
    ApplyCorrections();
}

// The shifts are relative to the stored positions, so this may run only once after each TakeScene;
// a second run would move the elements again.
void TQuen_SceneHandle::ApplyCorrections() {
    // Battle grounds have names that are not numbers, so they leave here without a log line.
    if (!backgroundName.empty() && backgroundName[0] == 'g') return;
    int32_t b = 0;
    if (!WsgDecimal(backgroundName, b)) {
        // The scene is whole by now; a background without a number only has no corrections.
        LogError("scene background name is not a number: " + backgroundName);
        return;
    }
    if (b >= 9900 && b <= 9904) {
        for (size_t layer = 0; layer < 4; ++layer)
            for (size_t i = 0; i < elementCounts[layer]; ++i) {
                TElmHandle& e = layers[layer][i];
                if (b == 9900 && e.pictureName == "990009") e.y = static_cast<uint16_t>(e.y - 20);
                e.stripHeight = e.frameHeight;
                // With a frame height of 400, picture 990107 gets strips of 200 and the other 9901
                // pictures strips of 100; the rest keep the full height.
                if (e.pictureName.starts_with("9901")) e.stripHeight = e.pictureName == "990107" ? e.stripHeight / 2 : e.stripHeight / 4;
            }
    } else if ((b >= 21000 && b <= 21009) || (b >= 22000 && b <= 22006)) {
        // Index 1 is layer 3, the layer sorted with the characters.
        for (size_t i = 0; i < elementCounts[1]; ++i) {
            TElmHandle& e = layers[1][i];
            if (e.pictureName == "2100008") {
                e.x = static_cast<uint16_t>(e.x - 60);
                e.y = static_cast<uint16_t>(e.y + 20);
            } else if (e.pictureName == "2100602") {
                e.x = static_cast<uint16_t>(e.x + 7);
                e.y = static_cast<uint16_t>(e.y + 2);
            }
        }
    }
}
