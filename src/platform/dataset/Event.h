#pragma once
// Ordered listeners of a record set or field event. Adding a listener never
// removes another; they run in the order they were added, and a listener
// that throws (dataset::Abort, to refuse) stops the chain and reaches the
// caller. A listener may add or remove listeners while the event runs:
// removed ones are skipped, added ones run from the next firing on.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace dataset {

// Returned by add(); pass it to remove() to take the listener off again.
// Identifiers are unique in the process, so removing a subscription from an
// event it does not belong to (a field rebuilt since) takes nothing off.
struct Subscription {
    std::uint64_t id = 0;
    bool isValid() const { return id != 0; }
};

namespace detail {

inline std::uint64_t nextSubscriptionId()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Listener storage shared by Event and Decision. A deque keeps the running
// listener in place when another one is added during the firing.
template <typename Handler>
class Listeners {
public:
    Subscription add(Handler handler)
    {
        if (!handler)
            return {};
        const std::uint64_t id = nextSubscriptionId();
        entries_.push_back({id, std::move(handler)});
        return {id};
    }

    void remove(Subscription subscription)
    {
        for (auto& entry : entries_) {
            if (entry.id != subscription.id)
                continue;
            entry.handler = nullptr;
            ++removed_;
        }
        compact();
    }

    void clear()
    {
        for (auto& entry : entries_)
            entry.handler = nullptr;
        removed_ = entries_.size();
        compact();
    }

    bool empty() const { return entries_.size() == removed_; }
    std::size_t size() const { return entries_.size() - removed_; }

    // Calls `visit` on each live listener in order until it answers true.
    template <typename Visit>
    void each(Visit&& visit) const
    {
        Firing firing(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& entry = entries_[i];
            if (entry.handler && visit(entry.handler))
                return;
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };

    // Counts nested firings so that removed entries are erased only when
    // nothing iterates over them.
    struct Firing {
        explicit Firing(const Listeners& l) : listeners(const_cast<Listeners&>(l)) { ++listeners.firing_; }
        ~Firing()
        {
            --listeners.firing_;
            listeners.compact();
        }
        Listeners& listeners;
    };

    void compact()
    {
        if (firing_ > 0 || removed_ == 0)
            return;
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        removed_ = 0;
    }

    std::deque<Entry> entries_;
    std::size_t removed_ = 0;
    int firing_ = 0;
};

} // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription add(Handler handler) { return listeners_.add(std::move(handler)); }
    void remove(Subscription subscription) { listeners_.remove(subscription); }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }
    explicit operator bool() const { return !empty(); }

    void operator()(Args... args) const
    {
        listeners_.each([&](const Handler& handler) {
            handler(args...);
            return false;
        });
    }

private:
    detail::Listeners<Handler> listeners_;
};

// Listeners asked for an answer (what to do with an error): they are asked
// in the order added and the first one that answers decides; one that
// returns no answer leaves the question to the next.
template <typename Answer, typename... Args>
class Decision {
public:
    using Handler = std::function<std::optional<Answer>(Args...)>;

    Subscription add(Handler handler) { return listeners_.add(std::move(handler)); }
    void remove(Subscription subscription) { listeners_.remove(subscription); }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    explicit operator bool() const { return !empty(); }

    std::optional<Answer> operator()(Args... args) const
    {
        std::optional<Answer> answer;
        listeners_.each([&](const Handler& handler) {
            answer = handler(args...);
            return answer.has_value();
        });
        return answer;
    }

private:
    detail::Listeners<Handler> listeners_;
};

} // namespace dataset
