#pragma once
// The followers' hooks: the character list's follower events, the notices and chat lines they post and
// the requests they send.
void WireFollowers();
