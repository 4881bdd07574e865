#pragma once
// A slot through which a low layer calls a higher one; src/app/ sets it at start-up.
// Every slot carries its name ("NpcHooks.openTournament") and stands in one registry while it lives, so that
// the real wiring can be checked for slots it left empty, shutdown can clear them all, and a slot that is
// asked for while empty says so once in the error log instead of silently doing nothing.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class HookSlot {
public:
    const char* Name() const { return name_; }
    virtual bool Set() const = 0;
    virtual void Reset() = 0;

    // Every slot alive now, in the order they were made.
    static const std::vector<HookSlot*>& All();
    // Empties every live slot (shutdown, and between tests).
    static void ResetAll();
    // The first time an empty slot of this name is asked for, one line goes to the error log.
    static void NoteEmpty(const char* name);
    // The names NoteEmpty has logged since start (or since the last ResetAll).
    static const std::vector<std::string>& EmptyCalls();
    // The wiring check's report: one line per slot name, "set <name>" when a slot of that name holds a
    // function now or was given one since start (a holder freed before the report still counts),
    // "empty <name>" otherwise; then "called <name>" for each name NoteEmpty has logged.
    static std::string Report();

protected:
    explicit HookSlot(const char* name);
    HookSlot(const HookSlot& other);
    HookSlot& operator=(const HookSlot&) { return *this; }  // keeps its own name and registration
    // Not virtual: a slot is never deleted as a HookSlot, only as the final class that holds it.
    ~HookSlot();
    // Called when the slot is given a function: the first time, its name joins the names ever set.
    void NoteSet() {
        if (!everSet_) MarkEverSet();
    }
    // NoteEmpty for this slot, searching the noted names only the first time: an empty slot asked for
    // every frame costs a flag test after that.
    void NoteEmptyOnce() const {
        if (!noted_) {
            noted_ = true;
            NoteEmpty(name_);
        }
    }

private:
    void MarkEverSet();
    const char* name_;
    bool everSet_ = false;
    mutable bool noted_ = false;
};

// Hook<R(A...)> is used like std::function<R(A...)>: assigned, tested and called. Asking whether an empty
// hook is there, or calling it, notes the slot as empty; the call then returns a default-made R.
template <class Sig> class Hook;

template <class R, class... A> class Hook<R(A...)> final : public HookSlot {
public:
    explicit Hook(const char* name) : HookSlot(name) {}
    // A holder's copy copies its slots; a slot is never copied alone by accident (into a std::function,
    // say, where an empty slot would read as set): hand on Function() instead.
    explicit Hook(const Hook&) = default;
    Hook& operator=(const Hook& other) {
        fn_ = other.fn_;
        if (fn_) NoteSet();
        return *this;
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Hook> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    Hook& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        if (fn_) NoteSet();
        return *this;
    }
    Hook& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }

    explicit operator bool() const {
        if (!fn_) NoteEmptyOnce();
        return static_cast<bool>(fn_);
    }
    R operator()(A... args) const {
        if (!fn_) {
            NoteEmptyOnce();
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<A>(args)...);
    }

    bool Set() const override { return static_cast<bool>(fn_); }
    void Reset() override { fn_ = nullptr; }
    // The plain function, for handing on to code that takes one.
    const std::function<R(A...)>& Function() const { return fn_; }

private:
    std::function<R(A...)> fn_;
};

// The installed implementation of an interface that a low layer calls (what the role needs of the windows,
// say): app/ installs one at start-up. Until then, and after shutdown, Get() notes the slot as empty once
// and answers with the deliberate null implementation given at construction.
template <class I> class HostSlot final : public HookSlot {
public:
    HostSlot(const char* name, I& fallback) : HookSlot(name), fallback_(&fallback) {}
    HostSlot(const HostSlot&) = default;
    HostSlot& operator=(const HostSlot&) = delete;

    void Install(I* impl) {
        impl_ = impl;
        if (impl_) NoteSet();
    }
    I& Get() const {
        if (!impl_) {
            NoteEmptyOnce();
            return *fallback_;
        }
        return *impl_;
    }
    I* Installed() const { return impl_; }

    bool Set() const override { return impl_ != nullptr; }
    void Reset() override { impl_ = nullptr; }

private:
    I* impl_ = nullptr;
    I* fallback_;
};

// For a method of an interface implemented in src/app/ whose owner is not built yet: notes the slot as
// empty (one log line) exactly as an empty Hook does. Each name stands in src/app/unwired.txt.
inline void Unwired(const char* name) { HookSlot::NoteEmpty(name); }
