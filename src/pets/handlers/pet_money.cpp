#include "pets/handlers/pet_money.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/rald_petbankform.h"
#include "player/zor_role.h"

void HandlePetMoneyResult(const std::string& body) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    bytes::Cursor in(body, 1);
    const int32_t money = in.I32();
    if (in.Overrun() || money < 0) return;
    role->StoreAttr(60, money);
    const int32_t petMoney = in.I32();
    if (in.Overrun() || petMoney < 0) return;
    role->SetPetMoney(petMoney);
    // Told in the colour of every other answer about the pet's goods and money.
    if (find<Trald_PetBankForm>()) notices::Notice("宠物金额存取成功"_gbk, 2);
}
