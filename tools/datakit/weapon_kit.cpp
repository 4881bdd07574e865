// The item mall's bulletin file (dat\BolkBulletin.dat, GBK text: a header line, the "公告项目" marker,
// then tab-separated begin mark, title and body lines) and the gun window's ornament "bullet05" that no
// other step draws (pic\menu7.mrg).
#include "base/gbk.h"
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

std::string MallBulletinText() {
    std::string t = "青岚商城"_gbk + "\r\n" + "公告项目"_gbk + "\r\n";
    t += "1\t" + "商城开张"_gbk + "\t" + "商城今日开张，各式宝物任君挑选，购物车一次可放五十件商品。"_gbk + "\r\n";
    t += "\t\t" + "游戏点数不足时请先储值。"_gbk + "\r\n";
    t += "1\t" + "八折优惠券"_gbk + "\t" + "结帐时可使用八折优惠券，每次限用一张。"_gbk + "\r\n";
    t += "1\t" + "负重提醒"_gbk + "\t" + "购买前请留意身上负重，超出负重的商品无法购买。"_gbk + "\r\n";
    return t;
}

void WriteWeaponKit(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "BolkBulletin.dat", MallBulletinText());
    using fixtures::ArtStyle;
    const fixtures::Canvas cv = fixtures::DrawEntry({"bullet05", 452, 140, ArtStyle::Panel}, 233);
    datakit::WriteUiArchive(f, "menu7.mrg", {{"bullet05", fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)}});
}

}  // namespace

// --- the mall's bulletins and the gun window's ornament ---
const bool weaponKitRegistered = datakit::AddStep("mall bulletins and the gun window's ornament", WriteWeaponKit);
