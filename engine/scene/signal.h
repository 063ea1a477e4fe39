#pragma once
// A list of handlers called in the order they were connected. Emitting works
// on a copy, so a handler may connect or disconnect others safely.

#include <functional>
#include <utility>
#include <vector>

namespace qe {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int connect(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void disconnect(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    void emit(Args... args) const {
        auto copy = handlers_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace qe
