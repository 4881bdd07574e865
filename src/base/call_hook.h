#pragma once
// Calling a slot of a hook holder (a std::function or a Hook<>) only when something is in it.
#include <utility>

template <class F, class... A> void CallHook(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
