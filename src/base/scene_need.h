#pragma once
// The models a scene message works on exist only in the game stage. A message that arrives before
// them (a view entry during the login stage) is the server's fault, not a fault in the code: it is a
// ClientError, which the message guard logs and drops, never the logic error of the<T>().
#include "base/errors.h"
#include "base/global.h"

template <class T> T& NeedForMessage() {
    if (T* p = find<T>()) return *p;
    throw GeneralError("a scene message arrived outside the game stage");
}
