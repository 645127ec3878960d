#pragma once
// The assets of one kind, in load order, found by Id. Ids are unique within a catalogue.
#include "engine/core/Json.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data {
class GameDatabase;
}

namespace Tessarin::Corvantine::Core::Data::SO {

template <class T>
class Catalog {
public:
    // A second asset with an Id already taken is an error naming both files.
    void Add(std::shared_ptr<T> asset, std::string file) {
        const auto [it, added] = index.try_emplace(asset->Id, entries.size());
        if (!added)
            throw engine::AssetError(file, "Id",
                                     "duplicate id '" + asset->Id + "', already used by " + entries[it->second].File);
        entries.push_back({std::move(asset), std::move(file)});
    }

    // Exact, case-sensitive; empty when no asset has that Id.
    std::shared_ptr<const T> Find(std::string_view id) const {
        const auto it = index.find(id);
        return it == index.end() ? nullptr : std::shared_ptr<const T>(entries[it->second].Asset);
    }
    bool Contains(std::string_view id) const { return index.find(id) != index.end(); }

    size_t Size() const { return entries.size(); }
    std::shared_ptr<const T> At(size_t i) const { return entries.at(i).Asset; }
    // The file (relative to the asset root) the asset was read from.
    const std::string& FileAt(size_t i) const { return entries.at(i).File; }

private:
    friend class Data::GameDatabase;  // links the references once everything is read
    T& MutableAt(size_t i) { return *entries.at(i).Asset; }
    std::shared_ptr<T> SharedAt(size_t i) { return entries.at(i).Asset; }

    struct Entry {
        std::shared_ptr<T> Asset;
        std::string File;
    };
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> index;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
