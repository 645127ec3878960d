#pragma once
// Read first: every engine object (game object or component) carries a shared life block.
// A Ref<T> keeps the block, not the object, and reads empty once the object is destroyed.
// Destroyed objects are freed at the end of the frame, so a live Ref never dangles.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeBlock {
    bool alive = true;
};
using LifeToken = std::shared_ptr<const LifeBlock>;

class Object {
public:
    Object() : life(std::make_shared<LifeBlock>()), instanceId(NextId()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life->alive; }
    // For error lines: "'Panel'" for an object, "Image on 'Panel'" for a component.
    virtual std::string Describe() const { return "an engine object"; }
    LifeToken Life() const { return life; }
    int64_t InstanceId() const { return instanceId; }

protected:
    void MarkDead() { life->alive = false; }

private:
    static int64_t NextId() {
        static int64_t next = 0;
        return ++next;
    }
    std::shared_ptr<LifeBlock> life;
    int64_t instanceId;
};

// Weak handle to an engine object. Compares by target; empty when the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), life(target ? target->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.Get()), life(other.Get() ? other.Token() : nullptr) {}

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    const LifeToken& Token() const { return life; }
    // True when the Ref was set once and its target has since been destroyed.
    bool IsDestroyed() const { return life && !life->alive; }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    LifeToken life;
};

template <class T>
bool IsAlive(const T* object) {
    return object && object->IsAlive();
}

}  // namespace engine
