#pragma once
// The chat channel pop-up of the control panel: the talk channels' names; picking one selects that
// channel. In the hand-over mode (outside the guarded war scenes) it lists the three channels of that
// mode. The ship panel's channel pop-up keeps all of this.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_popform.h"

class Tzor_ChannelPop : public Tzor_PopForm {
public:
    Tzor_ChannelPop();
    ~Tzor_ChannelPop() override;

    // The hand-over list is in force.
    bool HandOverList() const;
    int32_t RowCount() const { return HandOverList() ? 3 : 8; }
    UiRect RowRect(int32_t i) const;
    // The first row under a point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;

    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

};

// The mail pigeon of the control panel: it flies in when the server announces mail; a click asks for
// the mail list or opens a new letter.
class Tzor_BirdButton : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_BirdButton>(*this); }
    static constexpr uint32_t FrameMs = 120;

    explicit Tzor_BirdButton(Tzor_GrBasic* parent = nullptr);

    void SetMailAnnounced(uint8_t value);
    // The panel's replay button: kind 1 becomes 2, 0 or 2 becomes 1; the frame restarts.
    void Replay();
    // One animation step at tick `now` (the draw slot's first step).
    void Animate(uint32_t now);
    // Where it is drawn and where its resting place takes the pointer, by the panel's layout.
    UiPoint DrawPlace() const;
    UiRect ClickRect() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint8_t mailAnnounced = 0;
    uint32_t announceTime = 0;
    uint8_t animation = 0;  // 0 none, 1 fly-in (frames 0..12), 2 short (frames 0..7)
    int32_t frame = 0;
    uint32_t frameTime = 0;
    uint8_t mailWindowState = 0;  // 0 none, 1 list, 2 read, 3 compose
    uint8_t allRead = 1;
    std::string strip = "yu029";
};
