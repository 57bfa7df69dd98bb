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
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace sw {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribes a member function. A target that is an engine object (a component) is held by
    // handle: once it is destroyed its handler is skipped.
    template <class C>
    void add(C* target, void (C::*method)(Args...)) {
        Entry e = entryFor(target, method);
        e.call = [target, method](Args... args) { (target->*method)(args...); };
        change([&](std::vector<Entry>& list) { list.push_back(std::move(e)); });
    }

    // Removes the last subscription of this target and method; harmless if there is none.
    template <class C>
    void remove(C* target, void (C::*method)(Args...)) {
        Entry key = entryFor(target, method);
        change([&](std::vector<Entry>& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (it->target == key.target && it->method == key.method) {
                    list.erase(std::next(it).base());
                    return;
                }
        });
    }

    // Subscribes a free function or lambda; `remove(token)` takes it off again.
    struct Token {
        unsigned long long value = 0;
    };
    Token add(Handler handler) {
        Entry e;
        e.token = ++lastToken_;
        e.call = std::move(handler);
        Token t{e.token};
        change([&](std::vector<Entry>& list) { list.push_back(std::move(e)); });
        return t;
    }
    void remove(Token token) {
        change([&](std::vector<Entry>& list) {
            std::erase_if(list, [&](const Entry& e) { return e.token == token.value && token.value != 0; });
        });
    }

    void raise(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.owner.generation != 0 && !Object::find(e.owner)) continue;
            e.call(args...);
        }
    }

    bool empty() const { return !entries_ || entries_->empty(); }
    std::size_t count() const { return entries_ ? entries_->size() : 0; }
    void clear() { entries_.reset(); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* target = nullptr;
        MethodBytes method{};
        ObjectId owner{};
        unsigned long long token = 0;
        Handler call;
    };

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

    // Subscriptions are copy-on-write, so a raise in progress keeps the list it started with.
    template <class Edit>
    void change(Edit edit) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        edit(*next);
        entries_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    unsigned long long lastToken_ = 0;
};

} // namespace sw
