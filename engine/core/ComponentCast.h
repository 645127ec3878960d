#pragma once
// Component lookups by type, made every frame (GetComponent, ForEachObjectOfType, the draw
// collection). dynamic_cast answers them, but a miss walks the class tree comparing type names
// as strings, and most lookups miss; so each component type's answer for each asked type is
// worked out once and kept.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

// Whether objects of one dynamic type are a T: an open-addressed table keyed by the type's
// identity, grown when half full (new types only; a steady frame allocates nothing).
class TypeAnswers {
public:
    template <class Ask>
    bool Answer(const std::type_info* type, Ask&& ask) {
        if (slots.empty()) slots.resize(64);
        const size_t mask = slots.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.type == type) return s.is;
            if (s.type) continue;
            const bool is = ask();
            s = {type, is};
            if (++used * 2 > slots.size()) Grow();
            return is;
        }
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static size_t Hash(const std::type_info* type) {
        auto h = reinterpret_cast<uintptr_t>(type);
        h ^= h >> 17, h *= 0x9E3779B97F4A7C15ull, h ^= h >> 29;
        return static_cast<size_t>(h);
    }
    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.type) continue;
            size_t i = Hash(s.type) & mask;
            while (slots[i].type) i = (i + 1) & mask;
            slots[i] = s;
        }
    }
    std::vector<Slot> slots;
    size_t used = 0;
};

}  // namespace detail

// dynamic_cast<T*>(object) with the answer for its dynamic type kept (see above).
template <class T, class From>
T* ComponentCast(From* object) {
    static_assert(std::is_polymorphic_v<From>);
    if (!object) return nullptr;
    thread_local detail::TypeAnswers answers;
    if (!answers.Answer(&typeid(*object), [object] { return dynamic_cast<T*>(object) != nullptr; })) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>>) return static_cast<T*>(object);
    else return dynamic_cast<T*>(object);  // an interface beside the class: a cross cast
}

}  // namespace engine
