// The teleport action: the character casts for a second, rises, and vanishes in a burst of light; the
// own character then asks the server to move it and waits, frozen, for the answer.
#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/filelog.h"
#include "base/global.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"

namespace {
constexpr uint32_t TeleCastFrameMs = 65, TeleReleaseFrameMs = 100;
constexpr int64_t TeleSoundReach = 800000;  // squared map pixels
constexpr uint32_t TeleAnswerWaitMs = 10000;

bool TeleIsOwn(const Tzor_Man& man) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == man.id;
}

// Within earshot of the own character.
bool TeleHeard(const Tzor_Man& man) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return false;
    const int64_t dx = man.x - own->x, dy = man.y - own->y;
    return dx * dx + dy * dy < TeleSoundReach;
}

void TeleReleaseModal() {
    if (const auto& release = Tzor_ManManager::Hooks().releaseModal) release();
}

// The entry of the archive as a picture; absent when the entry is missing or does not read.
std::shared_ptr<Tzor_Mem8bit> TeleLoad(const char* archivePath, const char* entryName) {
    try {
        Tzor_MrgFile archive(archivePath);
        const int32_t entry = archive.IndexOf(entryName);
        if (entry < 0) return nullptr;
        archive.SeekEntry(entry, 0);
        auto pic = std::make_shared<Tzor_Mem8bit>();
        if (!pic->LoadFromMrg(archive, entry)) return nullptr;
        pic->SetKeyFlag(true);
        pic->SetKeyColour(0);
        return pic;
    } catch (const ClientError&) {
        return nullptr;
    }
}

struct TeleRelease {
    const char* archive;
    const char* entry;
    uint8_t frames;
    const char* sound;
};
// By kind 0..3: the release picture, its frame count and the sound of the release.
constexpr TeleRelease TeleReleases[] = {{"pic\\KongFu4.mrg", "242", 16, "391308b"},
                                        {"pic\\KongFu.mrg", "002", 12, "391801a"},
                                        {"pic\\KongFu4.mrg", "242", 16, "391308b"},
                                        {"pic\\KongFu.mrg", "002", 12, "391801a"}};
}  // namespace

void Tzor_Man::SetActionEffect(uint8_t value, uint8_t kind) {
    teleportFlag = value;
    teleportSoundPlayed = 0;
    const bool own = TeleIsOwn(*this);
    if (value == 0) {
        if (own) TeleReleaseModal();
        return SetAction(Standing, 0, 8, 100);
    }
    teleportKind = kind;
    liftedY = y;
    if (own)
        if (auto* role = find<Tzor_Role>()) role->SetTeleportFlag(0);
    castingPicture.reset();
    releasePicture.reset();
    teleportStart = FrameTick;
    teleportBaseY = y;
    castingFrame = releaseFrame = 0;
    const auto& box = Tzor_ManManager::Hooks().messageBox;
    // Without its pictures the action cannot play: it ends at once, so that the own character is not left
    // frozen waiting for a release that never comes.
    const auto missing = [this, own, &box](const char* text) {
        if (box) box(text);
        LogInfo(std::string("teleport action not played: ") + text);
        teleportFlag = 0;
        if (own) TeleReleaseModal();
    };
    if (!ResolveDataPath("pic\\KongFu3.mrg")) return missing("No Kongfu3.mrg");
    castingPicture = TeleLoad("pic\\KongFu3.mrg", "179");
    if (kind < std::size(TeleReleases)) {
        const TeleRelease& r = TeleReleases[kind];
        if (!ResolveDataPath(r.archive)) return missing("No Kongfu4.mrg");
        releasePicture = TeleLoad(r.archive, r.entry);
    }
    SetAction(Teleporting, 0, 8, 100);
    teleportElapsed = 0;
    if (TeleHeard(*this)) PlaySoundEffect("120402b", true);
}

void Tzor_Man::StepTeleport() {
    // Unsigned ticks: a start still ahead shows as a negative difference.
    if (teleportFlag == 0 || static_cast<int32_t>(FrameTick - teleportStart) < 0) return;
    const bool own = TeleIsOwn(*this);
    const auto& battle = Tzor_ManManager::Hooks().battleExists;
    if (battle && battle()) {
        teleportFlag = 0;
        if (own) TeleReleaseModal();
        return SetAction(Standing, 0, 8, 100);
    }
    const uint32_t elapsed = FrameTick - teleportStart;
    teleportElapsed = elapsed;
    uint32_t cast = elapsed / TeleCastFrameMs;
    if (cast > 255) cast = 0;
    while (cast >= 15) cast -= 12;
    castingFrame = static_cast<uint8_t>(cast);
    if (elapsed >= 1001 && elapsed <= 2000) {
        const double rise = std::sin(elapsed / 3000.0 * std::numbers::pi / 2) * 100;
        liftedY = teleportBaseY - static_cast<int32_t>(std::nearbyint(rise));
        return;
    }
    auto* role = find<Tzor_Role>();
    if (elapsed >= 2001 && releasePicture) {
        bool finished = false;
        if (teleportKind < std::size(TeleReleases)) {
            const TeleRelease& r = TeleReleases[teleportKind];
            if (teleportSoundPlayed == 0 && TeleHeard(*this)) {
                PlaySoundEffect(r.sound, true);
                teleportSoundPlayed = 1;
            }
            uint32_t release = (elapsed - 2000) / TeleReleaseFrameMs;
            if (release > 255) release = 0;
            releaseFrame = static_cast<uint8_t>(release);
            finished = releaseFrame >= r.frames;
        }
        if (finished) {
            if (own && role && role->teleportFlag == 0) {
                const auto& send = Tzor_ManManager::Hooks().sendTeleportRequest;
                const bool far = teleportKind == 0 || teleportKind == 2;
                if (send) send(far ? 30 : 33, far ? role->teleportDestination : 0);
                role->SetTeleportFlag(1);
                if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->shortcutEntry < 8)
                    role->ClearShortcutSlot(cursor->shortcutEntry);
            }
            releasePicture.reset();
        }
    }
    // No answer in time: the own character is freed where it stands.
    if (own && role && role->teleportFlag != 0 && elapsed >= TeleAnswerWaitMs) {
        role->SetTeleportFlag(0);
        teleportFlag = 0;
        TeleReleaseModal();
        SetAction(Standing, 0, 8, 100);
        y = teleportBaseY;
    }
}
