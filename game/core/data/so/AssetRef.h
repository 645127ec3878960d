#pragma once
// A reference from one authored asset to another, written as the target's Id. The game database
// links it once everything is loaded; an asset loaded on its own keeps only the Id.
#include <memory>
#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

template <class T>
class AssetRef {
public:
    std::string Id;  // empty: no asset

    AssetRef() = default;
    explicit AssetRef(std::string id) : Id(std::move(id)) {}

    bool IsSet() const { return !Id.empty(); }
    // The linked asset; empty when unset, not linked, or its database is gone.
    std::shared_ptr<const T> Get() const { return target.lock(); }
    void Link(const std::shared_ptr<const T>& asset) { target = asset; }

private:
    // Weak, so that assets referring to each other (a city and its places) own nothing.
    std::weak_ptr<const T> target;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
