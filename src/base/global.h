#pragma once
// The client's single global instances (the transport, the window manager, each open window...).
// the<T>() is for objects that must exist (std::logic_error when not made); find<T>() for those that come and go (null when absent).
// Whoever makes an instance frees it: make<T>(...) and destroy<T>(). An object freed by another path
// (a window freed by the window manager) calls forget<T>(this) from its destructor.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/errors.h"

namespace detail {
template <class T> T*& GlobalSlot() {
    static T* slot = nullptr;
    return slot;
}
}  // namespace detail

template <class T> T& the() {
    T* p = detail::GlobalSlot<T>();
    // Asking for an object nobody made is a fault in the code, not in a message: no message guard
    // takes it for a bad message.
    if (!p) throw std::logic_error(std::string("global instance not made: ") + typeid(T).name());
    return *p;
}

template <class T> T* find() { return detail::GlobalSlot<T>(); }

template <class T> void destroy() {
    T* p = std::exchange(detail::GlobalSlot<T>(), nullptr);
    delete p;
}

// Makes the instance (a derived class U may stand in for T), freeing any earlier one first.
template <class T, class U = T, class... A> T& make(A&&... args) {
    destroy<T>();
    auto owned = std::make_unique<U>(std::forward<A>(args)...);
    // The constructor may already have registered itself; keep one owner either way.
    detail::GlobalSlot<T>() = owned.release();
    return *detail::GlobalSlot<T>();
}

// Adopts an instance made elsewhere (windows made by their opener).
template <class T> void adopt(T* p) {
    if (detail::GlobalSlot<T>() != p) destroy<T>();
    detail::GlobalSlot<T>() = p;
}

// Clears the slot when it still points at this object; called from destructors.
template <class T> void forget(const T* self) {
    if (detail::GlobalSlot<T>() == self) detail::GlobalSlot<T>() = nullptr;
}

// For tests: makes the instance for one scope and destroys it at the end.
template <class T> class Made {
public:
    template <class... A> explicit Made(A&&... args) : obj_(&make<T>(std::forward<A>(args)...)) {}
    ~Made() { destroy<T>(); }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    T& operator*() const { return *obj_; }
    T* operator->() const { return obj_; }
    T* get() const { return obj_; }

private:
    T* obj_;
};
