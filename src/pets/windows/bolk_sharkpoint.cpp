/*
 * Edits a copy of the own shark's attributes and sends the result as one request. Open copies the
 * record into both base and current; the plus and minus buttons then move single points between
 * current and freePoints, while base stays as the reference for the limits. OkClick sends and
 * closes; closing without a send gives a pill back to the shark menu. Each editing session has to
 * begin with Open, which resets mode, sent and the points.
 */
#include "pets/windows/bolk_sharkpoint.h"

#include <cstdlib>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_unit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "ui/zor_menuhandler.h"

TBolk_SharkPoint::TBolk_SharkPoint() {
    SetBounds(250, 150, 254, 240);
    backgroundPicture = Painter().FindPic("ash002");
    for (int32_t i = 0; i < Attributes; ++i) {
        // Every press counts, also one inside the pressed look of the last: points go on as fast as
        // the player clicks.
        MakeHudButton<TBolk_AddButton>(this, 116, 65 + 20 * i, 15, 15, "new005")->OnPress = [this, i](int32_t) {
            IncreaseClick(i);
        };
        MakeHudButton<TBolk_AddButton>(this, 136, 65 + 20 * i, 15, 15, "new006")->OnPress = [this, i](int32_t) {
            DecreaseClick(i);
        };
    }
    MakeHudButton(this, 225, 13, 16, 16, "cls002", [this] { Close(); })->cursorId = 9;
    MakeHudButton(this, 70, 200, 48, 20, "yes001", [this] { OkClick(); });
    MakeHudButton(this, 140, 200, 48, 20, "yes002", [this] { Close(); });
    visible = true;
}

TBolk_SharkPoint::~TBolk_SharkPoint() { forget<TBolk_SharkPoint>(this); }

void TBolk_SharkPoint::Open(uint8_t aMode, uint8_t limit, const std::string& descriptor) {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    sent = false;
    mode = aMode;
    const SharkRecord& s = TheSharkRecord();
    base = {s.Byte(SharkRecord::StrengthAt), s.Byte(SharkRecord::SpeedAt), s.Byte(SharkRecord::StaminaAt),
            s.Byte(SharkRecord::BurstAt), s.Byte(SharkRecord::PointsAt)};
    current = base;
    itemDescriptor = descriptor;
    // Only mode 0 starts with points to give. In modes 1 and 2 a point must first be taken from
    // one attribute before another can rise.
    freePoints = mode == 0 ? base[4] : 0;
    moveLimit = mode == 1 ? limit : 0;
    const std::string* titles[] = {&"调整属性"_gbk, &"鲨鱼乾坤丹"_gbk, &"属性重整丹"_gbk};
    title = mode <= 2 ? *titles[mode] : std::string();
    const int32_t bytes = static_cast<int32_t>(title.size());
    titleY = top + 20;
    titleX = left + (width - 12 * bytes) / 2;
    titleWidth = 12 * bytes;
}

void TBolk_SharkPoint::Close() {
    visible = false;
    auto* manager = find<Tzor_MenuHandler>();
    if (manager) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    }
    auto* menu = find<TBolk_SharkMenu>();
    if (menu && menu->visible && manager) {
        manager->SetFocus(menu);
        manager->SetModal(true, menu);
    }
    // A pill whose window closed without a request is free again.
    if (menu && !itemDescriptor.empty() && !sent) menu->ReleaseSelected();
}

void TBolk_SharkPoint::IncreaseClick(int32_t i) {
    if (i < 0 || i >= Attributes) return;
    const int32_t cur = current[static_cast<size_t>(i)], b = base[static_cast<size_t>(i)];
    if (freePoints <= 0 || cur >= Ceiling) return;
    // The test looks at the value before the step: with a base of 50 the press passes up to 60. A
    // base of 30 or less has the wider band, so at 30 it passes up to 42.
    if (mode == 2 && !(b > 30 ? 5 * cur <= 6 * b : 5 * cur <= 7 * b))
        return notices::Notice("已达调整限制"_gbk);
    --freePoints;
    ++current[static_cast<size_t>(i)];
}

// A finished move counts twice in the sum, once where the point left and once where it landed,
// hence the halving. The added 2 stands for the move about to start: with moveLimit 3 a sum of 4
// gives 3 and passes, 6 gives 4 and fails. The fifth entry adds nothing, as current[4] equals
// base[4] while editing.
bool TBolk_SharkPoint::WithinMoveLimit() const {
    int32_t moved = 0;
    for (size_t k = 0; k < current.size(); ++k) moved += std::abs(current[k] - base[k]);
    return (2 + moved) / 2 <= moveLimit;
}

void TBolk_SharkPoint::DecreaseClick(int32_t i) {
    if (i < 0 || i >= Attributes) return;
    const int32_t cur = current[static_cast<size_t>(i)], b = base[static_cast<size_t>(i)];
    if (cur <= Floor) return notices::Notice("已达属性下限"_gbk);
    if (mode == 0 && cur <= b) return;
    if (mode == 1) {
        if (freePoints >= moveLimit) return;
        // Lowering a value that stands above its base undoes part of a move, so the limit is
        // tested only at or below the base.
        if (cur <= b && !WithinMoveLimit()) return;
    }
    // With a base of 50 the value can drop to 40. With a base of 30 this test alone would allow
    // 18, but Floor stops it at 20.
    if (mode == 2 && !(b > 30 ? 5 * cur > 4 * b : 5 * cur > 3 * b)) return notices::Notice("已达调整限制"_gbk);
    ++freePoints;
    --current[static_cast<size_t>(i)];
}

void TBolk_SharkPoint::OkClick() {
    auto* sender = find<Tzor_MsgSender>();
    if (mode == 0) {
        // No attribute can fall below its base in this mode, so an unchanged freePoints means
        // nothing was spent and nothing is sent.
        if (freePoints != base[4]) {
            current[4] = static_cast<uint8_t>(freePoints);
            std::string request(1, char(18));
            for (uint8_t v : current) request.push_back(static_cast<char>(v));
            if (sender) sender->SendSharkGameCommand(request);
            sent = true;
        }
        return Close();
    }
    if (freePoints > 0) return notices::Notice("尚有点数未分配！"_gbk);
    // Code 29, the descriptor, then the four attributes; the free points are zero here and left
    // out. sent must be set before Close, or Close would release the pill.
    std::string request = std::string(1, char(29)) + itemDescriptor;
    for (int32_t k = 0; k < Attributes; ++k) request.push_back(static_cast<char>(current[static_cast<size_t>(k)]));
    if (sender) sender->SendSharkGameCommand(request);
    sent = true;
    Close();
}

void TBolk_SharkPoint::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(backgroundPicture, left, top, true);
    paint.DrawText(2, titleX, titleY, 0, 31, 0, titleWidth, 24, title, true);
    const std::string* labels[] = {&"力量:"_gbk, &"速度:"_gbk, &"体力:"_gbk, &"爆发力:"_gbk};
    for (int32_t i = 0; i < Attributes; ++i) {
        // The same 65 + 20 * i spacing places the buttons in the constructor, so both must change
        // together.
        const int32_t y = top + 65 + 20 * i;
        paint.DrawText(0, left + 18, y, 0, 0x0841, 0, 80, 16, *labels[i], true);
        paint.DrawText(0, left + 88, y, 0, 31, 0, 30, 16, std::to_string(base[static_cast<size_t>(i)]), true);
        paint.DrawText(0, left + 168, y, 0, 31, 0, 30, 16, std::to_string(current[static_cast<size_t>(i)]), true);
    }
    paint.DrawText(0, left + 18, top + 145, 0, 0x0841, 0, 60, 16, "点数:"_gbk, true);
    paint.DrawText(0, left + 68, top + 145, 0, 31, 0, 40, 16, std::to_string(freePoints), true);
}

void TBolk_SharkPoint::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
