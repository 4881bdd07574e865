// The compound-bet expansions and their worker thread.
#include "features/lotteries/b_num_lottery.h"

void TB_SelectNumForm::ConfirmClick() {}  // filled by the expansions
void TB_SelectNumForm::StopClick() {}     // filled by the expansions
void TB_SelectNumForm::StopWorker() {}    // filled by the expansions
void TB_SelectNumForm::DrainWorker() {}   // filled by the expansions
