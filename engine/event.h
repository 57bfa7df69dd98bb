#pragma once
// A static multicast event:
//
//   class GpUiManager : public sw::Component {
//   public:
//       using FlyPressed = void();
//       static inline sw::Event<FlyPressed> OnFlyPressed;
//   };
//   GpUiManager::OnFlyPressed.add(this, &GamePlayManager::flyPressed);   // subscribe
//   GpUiManager::OnFlyPressed.remove(this, &GamePlayManager::flyPressed);
//   GpUiManager::OnFlyPressed.raise();
//
// A raise calls the handlers subscribed when it began, in subscription order; handlers added or
// removed meanwhile count from the next raise. A raise with no subscriber does nothing, and a
// handler whose component has been destroyed is skipped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <algorithm>
#include <vector>

#include "engine/object.h"

namespace sw {

template <class Signature>
class Event;

// Subscriptions sit in arrival order with a stamp of when they came and when they went; a raise
// calls those that came before it began and had not gone by then, so adding and removing cost
// constant time and no raise ever sees a list change under it. Gone entries are swept once they
// outnumber the rest and no raise is under way.
template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribes a member function. A target that is an engine object (a component) is held by
    // handle: once it is destroyed its handler is skipped.
    template <class C>
    void add(C* target, void (C::*method)(Args...)) {
        Entry e = entryFor(target, method);
        e.invoke = &callMember<C>;
        append(std::move(e));
    }

    // Removes the last subscription of this target and method; harmless if there is none.
    template <class C>
    void remove(C* target, void (C::*method)(Args...)) {
        removeLast(keyOf(entryFor(target, method)));
    }

    // Subscribes a free function or lambda; `remove(token)` takes it off again.
    struct Token {
        unsigned long long value = 0;
    };
    Token add(Handler handler) {
        Entry e;
        const Token t{++lastToken_};
        std::memcpy(e.method.data(), &t.value, sizeof(t.value));
        e.handler = std::make_unique<Handler>(std::move(handler));
        e.invoke = &callHandler;
        append(std::move(e));
        return t;
    }
    void remove(Token token) {
        if (token.value == 0) return;
        Key key{nullptr, {}};
        std::memcpy(key.method.data(), &token.value, sizeof(token.value));
        removeLast(key);
    }

    void raise(Args... args) const {
        if (live_ == 0) return;
        const uint64_t began = clock_;
        const std::size_t count = entries_.size(); // later arrivals wait for the next raise
        const Raising raising(raising_);
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed: a handler that subscribes may move the entries. The call reads what it
            // needs from the entry before the handler runs.
            const Entry& e = entries_[i];
            if (e.gone <= began) continue;
            if (e.owner.generation != 0 && !Object::find(e.owner)) continue;
            e.invoke(e, args...);
        }
    }

    bool empty() const { return live_ == 0; }
    std::size_t count() const { return live_; }
    void clear() {
        for (Entry& e : entries_)
            if (e.gone == stillHere) e.gone = ++clock_;
        latest_.assign(latest_.size(), TableSlot{});
        usedSlots_ = 0;
        live_ = 0;
        sweepIfWorthIt();
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    static constexpr uint64_t stillHere = ~uint64_t{0};
    static constexpr uint32_t none = ~0u;

    // One cache line: what a raise reads, and what a removal matches on.
    struct Entry {
        const void* target = nullptr; // nullptr for a free function or lambda
        MethodBytes method{};         // the member function, or a lambda's token
        ObjectId owner{};
        void (*invoke)(const Entry&, Args...) = nullptr;
        std::unique_ptr<Handler> handler; // free functions and lambdas only; stays put on the heap
        uint64_t gone = stillHere;        // the clock when it was removed
        uint32_t previous = none;         // the subscription of the same key before this one
    };

    // What `remove` matches on: target and method, or no target and a token.
    struct Key {
        const void* target;
        MethodBytes method;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static uint64_t hashOf(const Key& k) {
        uint64_t words[sizeof(MethodBytes) / sizeof(uint64_t)];
        std::memcpy(words, k.method.data(), sizeof(words));
        uint64_t h = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(k.target)) * 0x9E3779B97F4A7C15ull;
        for (uint64_t w : words) h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 29);
    }

    template <class C>
    static Entry entryFor(C* target, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointers fit the key");
        Entry e;
        e.target = target;
        std::memcpy(e.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) {
            if (target) e.owner = static_cast<const Object*>(target)->id();
        }
        return e;
    }
    static Key keyOf(const Entry& e) { return {e.target, e.method}; }

    // Counts the raises under way, also when a handler throws.
    struct Raising {
        explicit Raising(int& depth) : depth_(depth) { ++depth_; }
        ~Raising() { --depth_; }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;
        int& depth_;
    };

    template <class C>
    static void callMember(const Entry& e, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, e.method.data(), sizeof(method));
        auto* target = static_cast<C*>(const_cast<void*>(e.target));
        (target->*method)(args...);
    }
    static void callHandler(const Entry& e, Args... args) {
        Handler& handler = *e.handler;
        handler(args...);
    }

    void append(Entry e) {
        sweepIfWorthIt();
        ++clock_;
        const auto place = static_cast<uint32_t>(entries_.size());
        const Key key = keyOf(e);
        TableSlot& latest = latestSlot(key);
        e.previous = latest.place < removedSlot ? latest.place : none;
        if (latest.place == emptySlot) ++usedSlots_;
        latest = {place, tagOf(key)};
        entries_.push_back(std::move(e));
        ++live_;
        growIfCrowded();
    }

    void removeLast(const Key& key) {
        if (latest_.empty()) return;
        TableSlot& latest = latestSlot(key);
        if (latest.place >= removedSlot) return;
        Entry& e = entries_[latest.place];
        e.gone = ++clock_;
        if (e.previous != none) latest.place = e.previous;
        else latest = {removedSlot, 0};
        --live_;
        sweepIfWorthIt();
    }

    // A slot of the table: an entry's place, with a tag of its key's hash so that a probe reads
    // the entry only when the tags agree.
    struct TableSlot {
        uint32_t place = emptySlot;
        uint32_t tag = 0;
    };
    static uint32_t tagOf(const Key& key) { return static_cast<uint32_t>(hashOf(key) >> 32); }

    // The slot of the latest live subscription of `key` in the open-addressed table, or the slot
    // where it would go (an empty one, or the first removed one on the way).
    TableSlot& latestSlot(const Key& key) {
        if (latest_.empty()) latest_.assign(16, TableSlot{});
        const std::size_t mask = latest_.size() - 1;
        const uint64_t hash = hashOf(key);
        const auto tag = static_cast<uint32_t>(hash >> 32);
        TableSlot* reuse = nullptr;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            TableSlot& slot = latest_[i];
            if (slot.place == emptySlot) return reuse ? *reuse : slot;
            if (slot.place == removedSlot) {
                if (!reuse) reuse = &slot;
                continue;
            }
            if (slot.tag == tag && keyOf(entries_[slot.place]) == key) return slot;
        }
    }

    // Keeps the table at most half full, counting removed slots.
    void growIfCrowded() {
        if (usedSlots_ * 2 <= latest_.size()) return;
        rebuildTable(latest_.size());
    }

    void rebuildTable(std::size_t size) {
        while (live_ * 4 > size) size *= 2;
        latest_.assign(size, TableSlot{});
        usedSlots_ = 0;
        for (std::size_t place = 0; place < entries_.size(); ++place) {
            Entry& e = entries_[place];
            if (e.gone != stillHere) continue;
            const Key key = keyOf(e);
            TableSlot& latest = latestSlot(key);
            e.previous = latest.place < removedSlot ? latest.place : none;
            if (latest.place == emptySlot) ++usedSlots_;
            latest = {static_cast<uint32_t>(place), tagOf(key)};
        }
    }

    // Drops the gone entries once they are the greater part; never while a raise walks them.
    void sweepIfWorthIt() {
        const std::size_t gone = entries_.size() - live_;
        if (raising_ > 0 || gone < 16 || gone < live_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.gone != stillHere; });
        rebuildTable(std::max<std::size_t>(16, latest_.size()));
    }

    static constexpr uint32_t emptySlot = ~0u;
    static constexpr uint32_t removedSlot = ~0u - 1;

    std::vector<Entry> entries_;
    // Open addressing over entry places: the latest live subscription of each key.
    std::vector<TableSlot> latest_;
    std::size_t usedSlots_ = 0; // slots holding a place or marked removed
    std::size_t live_ = 0;
    uint64_t clock_ = 0;
    mutable int raising_ = 0;
    unsigned long long lastToken_ = 0;
};

} // namespace sw
