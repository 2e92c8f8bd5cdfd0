// Small value wrappers for the fighter fields that the window thread reads while a mode thread
// writes them (positions, sizes, action, frame numbers, tint, gauges).
//
// `Shared<T>` is a relaxed atomic that reads and writes like a plain value: it converts to T,
// takes assignments and the compound operators. Each access is one whole load or store, which is
// all the drawing side needs (it may see one fighter's fields from different ticks and draws
// whatever it finds). It cannot be passed to scanf/printf: copy into a local int first.
//
// `Published<T*>` holds a handle that is published by one pointer store after the object is
// complete (release) and read with acquire, so the reader sees the finished object.
#pragma once
#include <atomic>
#include <type_traits>

template <class T>
class Shared {
public:
    constexpr Shared() noexcept : v_(T{}) {}
    constexpr explicit Shared(T x) noexcept : v_(x) {}
    Shared(const Shared& o) noexcept : v_(o.load()) {}
    Shared& operator=(const Shared& o) noexcept {
        store(o.load());
        return *this;
    }
    Shared& operator=(T x) noexcept {
        store(x);
        return *this;
    }
    operator T() const noexcept { return load(); }
    T load() const noexcept { return v_.load(std::memory_order_relaxed); }
    void store(T x) noexcept { v_.store(x, std::memory_order_relaxed); }

    // Read-modify-write helpers. The owning thread is the only writer of a field at a time, so
    // a load followed by a store is enough; the arithmetic is the plain C++ arithmetic of T
    // (ints promote, so small types wrap exactly as a plain field would after the store).
    Shared& operator+=(T d) noexcept { store(static_cast<T>(load() + d)); return *this; }
    Shared& operator-=(T d) noexcept { store(static_cast<T>(load() - d)); return *this; }
    Shared& operator*=(T d) noexcept { store(static_cast<T>(load() * d)); return *this; }
    Shared& operator/=(T d) noexcept { store(static_cast<T>(load() / d)); return *this; }
    Shared& operator%=(T d) noexcept requires std::is_integral_v<T> { store(static_cast<T>(load() % d)); return *this; }
    Shared& operator|=(T d) noexcept requires std::is_integral_v<T> { store(static_cast<T>(load() | d)); return *this; }
    Shared& operator&=(T d) noexcept requires std::is_integral_v<T> { store(static_cast<T>(load() & d)); return *this; }
    Shared& operator++() noexcept { return *this += T(1); }
    Shared& operator--() noexcept { return *this -= T(1); }
    T operator++(int) noexcept { T old = load(); store(static_cast<T>(old + 1)); return old; }
    T operator--(int) noexcept { T old = load(); store(static_cast<T>(old - 1)); return old; }

private:
    std::atomic<T> v_;
};

template <class T>
class Published;

template <class T>
class Published<T*> {
public:
    constexpr Published() noexcept : v_(nullptr) {}
    constexpr explicit Published(T* p) noexcept : v_(p) {}
    Published(const Published& o) noexcept : v_(o.load()) {}
    Published& operator=(const Published& o) noexcept {
        store(o.load());
        return *this;
    }
    Published& operator=(T* p) noexcept {
        store(p);
        return *this;
    }
    operator T*() const noexcept { return load(); }
    T* operator->() const noexcept { return load(); }
    T* load() const noexcept { return v_.load(std::memory_order_acquire); }
    void store(T* p) noexcept { v_.store(p, std::memory_order_release); }
    // Swaps in a new handle and returns the old one (for the owner to release later).
    T* exchange(T* p) noexcept { return v_.exchange(p, std::memory_order_acq_rel); }

private:
    std::atomic<T*> v_;
};
