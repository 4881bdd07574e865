/*
 * Turns flash definitions into loaded strip pictures and plays them around characters. The manager
 * keeps the definitions with one slot for each, and loads a strip into its slot when it is first
 * asked for. A drawer borrows a plain pointer to such a slot in Start, then Draw paints the
 * current frame and moves the animation and the countdown on by FrameTick. The manager owns the
 * strips, so it has to outlive the drawers that point at them. When a timed effect runs out, the
 * drawer goes inactive and a removal message is sent to the server.
 */
#include "world/flash_drawers.h"

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "platform/files.h"
#include "world/zor_mapctrl.h"

// Id 300 becomes the bytes 58, 3, 44, 1.
std::string TFlashPicManager::RemovalPayload(uint16_t id) {
    return std::string{static_cast<char>(58), static_cast<char>(3)} + PackWord(id);
}

void TFlashPicManager::SendRemoval(uint16_t id) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand(RemovalPayload(id));
}

void TFlashPicManager::LoadFromFile() {
    const auto path = ResolveDataPath("dat\\SingleFlashPic.dat");
    std::string bytes;
    if (!path || !platform::ReadWholeFile(*path, bytes)) return;
    LoadFromBytes(bytes);
}

// Loaded strips point into definitions_, so replacing the definitions also drops the strips.
// Drawers still holding a strip must be cleared before this is called, or their pointers dangle.
void TFlashPicManager::LoadFromBytes(std::string_view file) {
    definitions_ = ReadFlashDefinitions(file);
    slots_.clear();
    slots_.resize(definitions_.size());
}

const FlashDefinition* TFlashPicManager::FindDefinition(int32_t id) const {
    for (const FlashDefinition& d : definitions_)
        if (d.id == id) return &d;
    return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::FindLoaded(int32_t id) {
    for (auto& s : slots_)
        if (s && s->definition && s->definition->id == id) return s.get();
    return nullptr;
}

// A loaded strip is reused. A failed load leaves the slot empty, so the next call for that id
// tries the archive again.
TSingleFlashPicMem* TFlashPicManager::GetPicture(int32_t id) {
    if (TSingleFlashPicMem* s = FindLoaded(id)) return s;
    const FlashDefinition* d = FindDefinition(id);
    return d && d->kind == 1 ? LoadStrip(id) : nullptr;
}

TSingleFlashPicMem* TFlashPicManager::LoadStrip(int32_t id) {
    const FlashDefinition* d = FindDefinition(id);
    // The id comes from the server: one without a slot is refused rather than indexing past the table.
    const int32_t at = FlashSlotOf(id, slots_.size());
    if (!d || d->kind != 1 || at < 0) return nullptr;
    auto& slot = slots_[static_cast<size_t>(at)];
    if (!slot) slot = std::make_unique<TSingleFlashPicMem>();
    slot->definition = d;
    bool loaded = false;
    // A ClientError thrown while the archive is opened or read counts as a strip that did not
    // load, so a bad file costs one effect and the error goes no further.
    try {
        Tzor_MrgFile archive(d->archive);
        const int32_t entry = archive.IndexOf(d->entry);
        if (entry >= 0) {
            archive.SeekEntry(entry, 0);
            loaded = slot->picture.LoadFromMrg(archive, entry);
        }
    } catch (const ClientError&) {
        loaded = false;
    }
    const Tzor_Mem8bit& p = slot->picture;
    // Unless the record gives the frame size itself, the picture's OffsetX and OffsetY serve as
    // frame width and height.
    const int32_t w = d->sizeSource == 1 ? d->frameWidth : p.OffsetX;
    const int32_t h = d->sizeSource == 1 ? d->frameHeight : p.OffsetY;
    const auto layout = loaded && p.OffsetY != 0 ? FlashFrameLayout(p.Width, p.Height, w, h) : std::nullopt;
    if (!layout) {
        // The slot already carries its definition, so FindLoaded would find this unusable strip if
        // it were not dropped.
        slot.reset();
        return nullptr;
    }
    slot->picture.SetKeyFlag(true);
    slot->picture.SetKeyColour(0);
    slot->frameWidth = w;
    slot->frameHeight = h;
    slot->frameCount = layout->frameCount;
    slot->direction = layout->direction;
    return slot.get();
}

// Starting the effect the drawer already holds restarts its frames and time. For a different id
// the drawer must be cleared first.
bool TSingleFlashPicDraw::Start(int32_t id, int32_t seconds) {
    if (slot_ && GetPictureId() != id) return false;
    if (!slot_) {
        auto* manager = find<TFlashPicManager>();
        slot_ = manager ? manager->GetPicture(id) : nullptr;
        if (!slot_) return false;
    }
    frame_ = LoopStart();
    lastStep_ = FrameTick;
    remaining_ = seconds;
    active_ = true;
    return true;
}

int32_t TSingleFlashPicDraw::LoopStart() const {
    // A loop start past the strip would cut frames outside the picture: the loop starts at its first.
    const int32_t start = slot_->definition->loopStart;
    return start < slot_->frameCount ? start : 0;
}

void TSingleFlashPicDraw::Clear() { *this = TSingleFlashPicDraw(); }

bool TSingleFlashPicDraw::HasPicture() const {
    if (!active_ || !slot_ || !slot_->definition || !slot_->definition->enabled) return false;
    return slot_->definition->kind != 1 || slot_->picture.Loaded;
}

void TSingleFlashPicDraw::Draw(int32_t x, int32_t y, int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    if (!HasPicture()) return;
    const FlashDefinition& d = *slot_->definition;
    const int32_t fw = slot_->frameWidth, fh = slot_->frameHeight;
    // With 64 x 64 frames, frame 2 is cut from x 128 to 192 when side by side, or from y 128 to
    // 192 when stacked.
    const PicRect source = slot_->direction == 1 ? PicRect{frame_ * fw, 0, (frame_ + 1) * fw, fh}
                                                 : PicRect{0, frame_ * fh, fw, (frame_ + 1) * fh};
    int32_t X = x - vx + d.dx, Y = y - vy + d.dy;
    if (d.anchor == 2) {
        X -= fw / 2;
        Y -= fh / 2;
    }
    const uint8_t kind = CurrentSceneKind();
    auto place = [&](uint8_t mode, int32_t dx, int32_t dy) {
        if (mode == 1) {
            X += dx;
            Y += dy;
        } else if (mode == 2) {
            X = vx - fw / 2 + dx;
            Y = vy - fh / 2 + dy;
        }
    };
    if (kind == 2) place(d.battleAnchor, d.battleDx, d.battleDy);
    else if (kind == 0) place(d.worldAnchor, d.worldDx, d.worldDy);
    if (d.kind == 1) target.DrawRectAdditive(X, Y, slot_->picture, source, true);

    const uint32_t now = FrameTick;
    // lastStep_ stays as it is until the interval has passed, so short gaps between calls add up
    // to one step.
    if (now - lastStep_ <= d.interval) return;
    if (remaining_ > 0) {
        // Milliseconds are collected across steps and the remainder is carried over: with steps of
        // 110 ms the tenth reaches 1100, which takes off one second and keeps 100. An effect
        // started with 0 seconds skips the countdown and runs on.
        countedMs_ += now - lastStep_;
        if (countedMs_ > 1000) {
            --remaining_;
            countedMs_ -= 1000;
        }
        if (remaining_ <= 1) {
            // The slot stays held after the end, so the drawer is inactive but not empty, and
            // refuses other effects until Clear.
            active_ = false;
            TFlashPicManager::SendRemoval(static_cast<uint16_t>(d.id));
            return;
        }
    }
    lastStep_ = now;
    if (++frame_ >= slot_->frameCount) frame_ = LoopStart();
}
