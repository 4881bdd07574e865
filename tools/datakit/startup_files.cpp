// What the client's start-up reads before its first frame: the expansion archives (at their minimum
// sizes, sparse), the role palettes, the login backgrounds, the
// agreement, Other.dat, version\XanqVer.ini and setting\Setting.ini with every setting at its default.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/settings.h"
#include "base/texthelpers.h"
#include "datakit.h"
#include "platform/codepage.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"

namespace fs = std::filesystem;

namespace {


// A valid archive of one small entry, stretched with a hole to the size the start-up asks for.
void WriteSparseArchive(const fs::path& file, uintmax_t size) {
    fixtures::WriteMrg(file, {{"readme", "expansion"}});
    fs::resize_file(file, size);
}

// One record: the name's length byte, six name characters, six palettes of 256 RGB565 colours.
std::string PaletteRecord(const std::string& name) {
    std::string r(3079, '\0');
    r[0] = char(name.size());
    name.copy(&r[1], 6);
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 256; ++c) {
            const uint16_t colour = uint16_t(((c >> 3) << 11) | ((c >> 2) << 5) | ((c + p * 40) >> 3 & 31));
            r[size_t(7 + (p * 256 + c) * 2)] = char(colour & 0xFF);
            r[size_t(8 + (p * 256 + c) * 2)] = char(colour >> 8);
        }
    return r;
}

// The constants the data kit writes the interior kind files with, and puts into the Setting.ini it makes.
#define DATAKIT_INTERIOR_KINDS "6E,51A3,C40F,2B,D7"

const char* const SettingIni = R"(; Settings of the client, the practice server and the data kit. A missing key takes the default shown.
; Keys are hexadecimal; the line-scrambled files keep their keys within 10..1F.

[SpWugon]
; Non-zero: martial-arts actions take Sp_Wugon_ProcessTime seconds instead of their own time.
Sp_Wugon_Open=0
Sp_Wugon_ProcessTime=0

[KongFuId]
; Above 0: every first-kind battle action uses this martial art.
Test_KongFuId=0

[KongFuFSPLV]
; 0 or more: the martial-arts animation speed factor.
Test_KongFuFSPLV=0

[Wire]
; The wire scramble key, 32 bits.
Key=2B7E1516
; The answer to the ship message's probe (after the type byte 102), 32 bits, low byte first.
ShipProbe=66A1C3E5

[Keys]
; dat\FontAr*.dat lines
FontOrder=5A
; Dat\DirtyWord.Dat lines
DirtyWord=1C
; agrees*.dat lines
Agreement=1B
; the bitmap font files
Font=A5
; the record scramble of Dat\Item3.dat and Dat\Item4.dat (32 bits)
ItemTable=6C1D93A5
; the record scramble of Dat\Npc3.Dat and Dat\Npc4.Dat (32 bits)
NpcTable=3F8E2B71
; the event texts of pic\TextMrg*.mrg
EventText=5C
; the interior kind files pic\Rald_Kcbs.pkb and pic\vosk_Kcbs.pkb: class, first number, second number, width,
; depth (8, 16, 16, 8 and 8 bits)
InteriorKinds=)" DATAKIT_INTERIOR_KINDS R"(

[Launcher]
; The start token the launcher passes with -r (compared ignoring case).
Token=qlan

[Codes]
; The replies to the server's event probes: two bytes each (16 bits, low byte first) and nine bytes for 28.
EventProbe26=7E31
EventProbe27=7F31
EventProbe28=3180514C414E010203
EventProbe29=8131
; The genuine-client answer to 188/97 (32 bits) and the effect-item check's answer of type 50 (a type byte
; and 32 bits): the practice server holds the client to the same values.
GenuineReply=5A3C0E71
; The house's genuine-client answer to 187/20 (32 bits), held to the same value by the practice server.
FurnitureReply=3E71C0A5
; The first nine bytes of the genuine-client answer to 189/38, its type first (18 hexadecimal digits).
ClientMark=FE510C7A3309E24418
EffectReplyType=31
EffectReply=0E5D2C4B
)";

}  // namespace

std::string datakit::InteriorKindsSetting() { return DATAKIT_INTERIOR_KINDS; }

namespace {

void WriteStartupFiles(const datakit::Folders& f) {
    WriteSparseArchive(f.data / "role" / "npc31.mrg", 36'000'000);
    WriteSparseArchive(f.data / "role" / "npc32.mrg", 30'000'000);
    datakit::WriteDataFile(f.data / "role" / "girl.pal", PaletteRecord("G1MA01"));
    datakit::WriteDataFile(f.data / "role" / "girl2.pal", PaletteRecord("G2MA01"));
    datakit::WriteDataFile(f.data / "role" / "girl3.pal", PaletteRecord("G3MA01"));
    datakit::WriteDataFile(f.data / "version" / "XanqVer.ini", "[LanguageType]\r\nType=0\r\n");

    datakit::WriteDataFile(f.program / "backpic.jpg",
               fixtures::EncodeJpeg(fixtures::GradientPicture(800, 600, 21), 800, 600, 3, {.quality = 85}));
    datakit::WriteDataFile(f.program / "backpic_gat.jpg",
               fixtures::EncodeJpeg(fixtures::GradientPicture(800, 600, 22), 800, 600, 3, {.quality = 85}));
    datakit::WriteDataFile(f.program / "Other.dat", std::string(2, '\0'));
    std::string ini = SettingIni;
    std::string crlf;
    for (char c : ini) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    datakit::WriteDataFile(f.program / "setting" / "Setting.ini", crlf);
    const uint8_t key = SharedKeys{}.agreementKey;
    std::string agreement;
    for (const char* line : {"青岚练习服用户协议", "本资料包仅供开发与测试使用。", "按「同意」继续，按「不同意」离开。"})
        agreement += XorBytes(platform::Utf8ToGbk(line), key) + "\r\n";
    datakit::WriteDataFile(f.program / "agrees.dat", agreement);
    datakit::WriteDataFile(f.program / "agrees_gat.dat", agreement);
}

bool registered = datakit::AddStep("start-up files", WriteStartupFiles);

}  // namespace

void datakit::WriteDataFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
