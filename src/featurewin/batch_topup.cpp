// The batch top-up window's record of each card's result.
#include "base/gbk.h"
#include "featurewin/form3.h"

void TForm4::RecordResult(const std::string& card, uint8_t result) {
    const std::string* text = nullptr;
    switch (result) {
        case 0: text = &"成功"_gbk; break;
        case 1:
        case 4: text = &"卡片资料错误"_gbk; break;
        case 2: text = &"卡号或密码错误"_gbk; break;
        case 3: text = &"卡已使用过"_gbk; break;
        case 6: text = &"非指定卡号"_gbk; break;
        case 7: text = &"卡号类别错误"_gbk; break;
        case 8: text = &"操作太快"_gbk; break;
        // 5 and any result this client does not know: the card was not topped up.
        default: text = &"充值失败"_gbk; break;
    }
    results.push_back({card, *text});
}
