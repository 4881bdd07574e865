#pragma once
// The sect windows the sect messages open: status and duties, rules and punishments, features, notes.
void WireSectWindows();
void UnwireSectWindows();
