/*
 * Shows one of eight notices for the result byte at offset 1, result 1 taking the first text; 0 or
 * anything above 8 shows nothing.
 */
#include "handlers/point_mall.h"

#include <array>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/notices.h"

void HandleMallPurchase(const std::string& body) {
    static const std::array<const std::string*, 8> Texts{
        &"购买成功"_gbk, &"剩余点数不足,或商品已售完"_gbk, &"该物品已超过单日购买上限"_gbk, &"尚未开放"_gbk,
        &"商城购买人数太拥挤了，请等待"_gbk, &"点数不足"_gbk, &"购买失败"_gbk, &"物品信息有误"_gbk};
    const uint8_t result = bytes::At(body, 1);
    if (result >= 1 && result <= Texts.size()) notices::Notice(*Texts[result - 1u], 0);
}
