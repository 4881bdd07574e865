#pragma once
// The flash picture manager (definitions and their strip pictures, loaded on first use) and the drawers
// a character wears them on: each drawer animates one strip additively around its character and, for a
// timed effect, counts the seconds down and asks the server to remove the effect when it runs out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/zor_graph.h"
#include "world/flash_pics.h"

// A loaded strip: the definition it shows and how its frames are cut.
struct TSingleFlashPicMem {
    const FlashDefinition* definition = nullptr;
    Tzor_Mem8bit picture;
    int32_t frameWidth = 0, frameHeight = 0, frameCount = 0;
    uint8_t direction = 0;  // 1 side by side, 2 stacked
};

class TFlashPicManager {
public:
    // Asks the server to remove an effect (message 159: 58, 3, the id low byte first): one that ran out,
    // or one the player deleted from the effect list.
    static void SendRemoval(uint16_t id);
    static std::string RemovalPayload(uint16_t id);

    // Reads "dat\SingleFlashPic.dat"; a missing file leaves the manager empty.
    void LoadFromFile();
    void LoadFromBytes(std::string_view file);
    const FlashDefinition* FindDefinition(int32_t id) const;
    // The loaded strip of the id, loading it on first use; null for an id without a slot, a definition
    // that is not a strip, or a strip without pixels or frame size.
    TSingleFlashPicMem* GetPicture(int32_t id);
    TSingleFlashPicMem* FindLoaded(int32_t id);
    size_t DefinitionCount() const { return definitions_.size(); }

private:
    TSingleFlashPicMem* LoadStrip(int32_t id);
    std::vector<FlashDefinition> definitions_;
    std::vector<std::unique_ptr<TSingleFlashPicMem>> slots_;
};

class TSingleFlashPicDraw {
public:
    // False when the drawer holds another effect, or the id has no picture.
    bool Start(int32_t id, int32_t seconds);
    void Clear();
    bool HasPicture() const;
    bool IsEmpty() const { return slot_ == nullptr; }
    bool IsActive() const { return active_; }
    int32_t GetPictureId() const { return slot_ && slot_->definition ? slot_->definition->id : 0; }
    const TSingleFlashPicMem* GetPicMem() const { return slot_; }
    int32_t CurrentFrame() const { return frame_; }
    int32_t RemainingSeconds() const { return remaining_; }
    // Draws around the character at map point (x, y) for the view at (viewX, viewY) into the target and
    // steps the animation and the countdown on the clock.
    void Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY, Tzor_PlainPic& target = SceneFramePic);
    std::string GetRemainingText() const { return FlashRemainingText(IsEmpty(), remaining_); }

private:
    int32_t LoopStart() const;
    TSingleFlashPicMem* slot_ = nullptr;
    int32_t frame_ = 0;
    uint32_t lastStep_ = 0;
    int32_t remaining_ = 0;
    uint32_t countedMs_ = 0;
    bool active_ = false;
};
