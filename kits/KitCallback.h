#pragma once
// A multicast answer slot of a kit: handlers are added and removed by the id Add gives. A
// handler that throws is logged and the others still run, so the kit's own state never sees the
// exception. Handlers added or removed during a delivery count from the next one on.
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kits {

template <class... Args>
class KitCallback {
public:
    using Id = uint64_t;
    using Handler = std::function<void(Args...)>;

    // 0 is never a valid id, so a caller can keep 0 for "not subscribed".
    Id Add(Handler handler) {
        if (!handler) return 0;
        const Id id = ++lastId;
        handlers.push_back({id, std::move(handler)});
        return id;
    }
    bool Remove(Id id) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->id != id) continue;
            handlers.erase(it);
            return true;
        }
        return false;
    }
    void Clear() { handlers.clear(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        const auto snapshot = handlers;
        for (const auto& entry : snapshot) {
            try {
                entry.handler(args...);
            } catch (...) {
                engine::Engine::ReportException("kit callback");
            }
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Id lastId = 0;
};

}  // namespace kits
