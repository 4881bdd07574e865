#pragma once
// The house windows in the running client: the attributes window, the housing dialogs, the command menu,
// the offer answer and the authorisation list, opened by the housing controller, the housing messages,
// the command window and the tax voucher.
void WireHouseWindows();
void UnwireHouseWindows();
