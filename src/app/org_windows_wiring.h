#pragma once
// The organisation windows (ranks, rules, invitation, members on line, expelling), the sect window and
// the sect help pages: the message slots that open them and the command panel's openers.
void WireOrgWindows();
void UnwireOrgWindows();
