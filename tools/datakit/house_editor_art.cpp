// The house layout editor's toolbar (its background and the finish, undo, delete, move and blocked-cell
// buttons in both scripts) in pic\menu10.mrg, and the furniture items 49501..49522, one for each of the
// 22 furniture categories. The stock window and the game board use pictures other windows bring.
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"
#include "support/ui_art.h"

namespace datakit {

// The furniture items of the house attributes window and the editor: item 49501 + i is category
// HouseFurnitureCategories[i], named as the category.
std::vector<fixtures::ItemSpec> HouseFurnitureItems() {
    static constexpr uint8_t HouseFurnitureCategories[22] = {1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18,
                                                             12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};
    const std::string names[23] = {"",
                                   "大型置物柜"_gbk, "小型木柜"_gbk, "大型书柜"_gbk,   "书架"_gbk,     "收购摊"_gbk,
                                   "贩卖摊"_gbk,     "雕花木纹床"_gbk, "木板床"_gbk,  "桧木装饰柜"_gbk, "武器装饰柜"_gbk,
                                   "锦缎屏风"_gbk,   "木制屏风"_gbk,   "红桧木桌"_gbk, "杉松木桌"_gbk, "红桧木椅"_gbk,
                                   "杉松木椅"_gbk,   "镜子"_gbk,       "熊皮地毯"_gbk, "格纹地毯"_gbk, "翠绿瓷器"_gbk,
                                   "柳树春秋"_gbk,   "围棋盘"_gbk};
    std::vector<fixtures::ItemSpec> items;
    for (uint16_t i = 0; i < 22; ++i)
        items.push_back(fixtures::MakeItem(static_cast<uint16_t>(49501 + i), names[HouseFurnitureCategories[i]], 35, 1, 5));
    return items;
}

}  // namespace datakit

namespace {

void WriteHouseEditorArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {{"Mirv001", 140, 262, ArtStyle::Panel}};
    for (const char* name : {"Mirv002", "Mirv003", "Mirv004", "Mirv005"}) {
        art.push_back({name, 57, 20, ArtStyle::Button});
        art.push_back({std::string(name) + "s", 57, 20, ArtStyle::Button});
    }
    art.push_back({"Mirv006", 130, 20, ArtStyle::Button});
    art.push_back({"Mirv006s", 130, 20, ArtStyle::Button});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 157;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the house layout editor's toolbar ---
const bool houseEditorArtRegistered = datakit::AddStep("house layout editor art", WriteHouseEditorArt);
