#pragma once
// A named multicast hook of the engine (scene loaded, quitting, ...): handlers added and removed by
// token, raised over a snapshot; a handler that throws is logged and the others still run. Main thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
void LogHandlerException(std::exception_ptr exception);
}

template <class Signature>
class EngineEvent;

template <class R, class... Args>
class EngineEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        Token token = ++_lastToken;
        next->emplace_back(token, std::move(handler));
        Retire();
        _list = std::move(next);
        return token;
    }
    bool Remove(Token token) {
        if (!_list) return false;
        auto next = std::make_shared<List>();
        for (const auto& entry : *_list)
            if (entry.first != token) next->push_back(entry);
        bool removed = next->size() != _list->size();
        Retire();
        _list = std::move(next);
        return removed;
    }
    void Clear() {
        Retire();
        _list.reset();
    }
    bool Empty() const { return !_list || _list->empty(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }

    // The handlers in the order they were added, as they stand now.
    std::vector<Handler> Snapshot() const {
        std::vector<Handler> out;
        if (_list)
            for (const auto& entry : *_list) out.push_back(entry.second);
        return out;
    }

    void Invoke(Args... args) const
        requires std::is_void_v<R>
    {
        if (!_list) return;
        // The handlers as they stand now: one that adds or removes handlers replaces the list, and
        // the one walked here is kept until the outermost raise ends (raised every frame: this
        // costs no share of the list).
        const List& list = *_list;
        ++_raising;
        struct Done {
            const EngineEvent& event;
            ~Done() {
                if (--event._raising == 0 && !event._retired.empty()) event._retired.clear();
            }
        } done{*this};
        for (const auto& entry : list) {
            try {
                entry.second(args...);
            } catch (...) {
                detail::LogHandlerException(std::current_exception());
            }
        }
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;

    // A list replaced while a raise walks it stays until the raise ends.
    void Retire() {
        if (_raising > 0 && _list) _retired.push_back(_list);
    }

    std::shared_ptr<const List> _list;
    Token _lastToken = 0;
    mutable int _raising = 0;
    mutable std::vector<std::shared_ptr<const List>> _retired;
};

} // namespace Engine
