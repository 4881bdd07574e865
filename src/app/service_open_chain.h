#pragma once
// Several wirings answer the NPC services' open and isOpen slots, each for its own windows. Each keeps the
// function that was in the slot when it wired and hands that one every window that is not its own, so
// the wirings stack in the order they run; unwiring puts the kept function back.
#include <cstdint>
#include <functional>
#include <utility>

#include "base/hook.h"
#include "featurewin/npc_services.h"

template <class Sig> class HookChainLink;

template <class R, class... A> class HookChainLink<R(A...)> {
public:
    // Keeps what the slot holds now and puts `own` in its place.
    template <class F> void Wire(Hook<R(A...)>& slot, F&& own) {
        next_ = slot.Function();
        slot = std::forward<F>(own);
    }
    // Hands the call on to the kept function; a default answer when there was none.
    R Next(A... args) const {
        if (!next_) return R();
        return next_(std::forward<A>(args)...);
    }
    // Puts the kept function back in the slot.
    void Unwire(Hook<R(A...)>& slot) {
        slot = next_;
        next_ = nullptr;
    }

private:
    std::function<R(A...)> next_;
};

using ServiceOpenLink = HookChainLink<void(ServiceWindow, int32_t)>;
using ServiceIsOpenLink = HookChainLink<bool(ServiceWindow)>;
