#pragma once
// A slot that several subsystems answer, each for the names it owns (the item uses' features, the
// command panel's windows): every owner registers its names at start-up, and a call goes to the owner of
// its name, or else to the general answer. Which owner answers a name never depends on the order the
// subsystems were wired in; a name registered twice stops start-up.
//
// Used like a Hook: tested and called, and assigning a function sets the general answer (nullptr clears
// it). It stands in the slot registry like one, so shutdown empties it.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/hook.h"

template <class Sig> class NameDispatch;

template <class R, class Key, class... A> class NameDispatch<R(Key, A...)> final : public HookSlot {
    static_assert(std::is_convertible_v<Key, std::string_view>, "the first argument is the name");

public:
    using Owner = std::function<R(A...)>;
    using General = std::function<R(Key, A...)>;

    explicit NameDispatch(const char* name) : HookSlot(name) {}
    // A holder's copy copies its owners, as a Hook's copy copies its function.
    explicit NameDispatch(const NameDispatch&) = default;
    NameDispatch& operator=(const NameDispatch& other) {
        owners_ = other.owners_;
        general_ = other.general_;
        if (Set()) NoteSet();
        return *this;
    }

    // The owner of one name; a second owner of the same name throws std::logic_error naming both.
    void Register(std::string_view name, Owner owner) {
        auto [it, added] = owners_.try_emplace(std::string(name), std::move(owner));
        if (!added) throw std::logic_error(std::string(Name()) + ": two owners of \"" + std::string(name) + "\"");
        NoteSet();
    }
    void Unregister(std::string_view name) {
        if (auto it = owners_.find(name); it != owners_.end()) owners_.erase(it);
    }

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, NameDispatch> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    NameDispatch& operator=(F&& general) {
        general_ = std::forward<F>(general);
        if (general_) NoteSet();
        return *this;
    }
    NameDispatch& operator=(std::nullptr_t) {
        general_ = nullptr;
        return *this;
    }

    explicit operator bool() const {
        const bool any = Set();
        if (!any) NoteEmptyOnce();
        return any;
    }
    R operator()(Key name, A... args) const {
        if (auto it = owners_.find(std::string_view(name)); it != owners_.end()) return it->second(std::forward<A>(args)...);
        if (general_) return general_(std::forward<Key>(name), std::forward<A>(args)...);
        if (owners_.empty()) NoteEmptyOnce();
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }

    bool Set() const override { return general_ || !owners_.empty(); }
    void Reset() override {
        owners_.clear();
        general_ = nullptr;
    }

private:
    std::map<std::string, Owner, std::less<>> owners_;
    General general_;
};
