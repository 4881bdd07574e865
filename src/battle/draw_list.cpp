#include "battle/draw_list.h"

// Until the depth list is built nothing stands on the battlefield picture.
void BattleBuildDrawList() {}
void BattleDrawSortedList() {}
