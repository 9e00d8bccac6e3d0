// Multicast notifications with subscription tokens. Subscribing or unsubscribing while the event
// is being dispatched is safe: a listener removed during a dispatch is not called afterwards, and
// one added during a dispatch is first called by the next dispatch.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener listener) {
        EventToken token = ++lastToken_;
        listeners_.push_back({token, std::move(listener), true});
        return token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& l : listeners_)
            if (l.token == token) l.alive = false;
        if (depth_ == 0) Compact();
    }

    void Clear() {
        for (auto& l : listeners_) l.alive = false;
        if (depth_ == 0) Compact();
    }

    bool HasListeners() const {
        for (auto& l : listeners_)
            if (l.alive) return true;
        return false;
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (auto& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    void Invoke(Args... args) {
        // A listener may destroy the object that owns this event (a button whose click handler
        // destroys the button at once): stop touching members as soon as that happens.
        std::shared_ptr<bool> alive = alive_;
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].alive) continue;
            // Copy: the listener may unsubscribe itself (or grow the vector) while running.
            Listener fn = listeners_[i].fn;
            fn(args...);
            if (!*alive) return;
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        EventToken token;
        Listener fn;
        bool alive;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> listeners_;
    EventToken lastToken_ = 0;
    int depth_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
