#pragma once
// Links the references of one asset file against the game database. A reference that names no
// asset of its kind is an error naming the file, the field and the missing Id.
#include "engine/audio/Clip.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/so/AssetRef.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker {
public:
    AssetLinker(const GameDatabase& db, std::string fileName) : database(db), file(std::move(fileName)) {}

    const std::string& File() const { return file; }
    const GameDatabase& Database() const { return database; }
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw engine::AssetError(file, field, what);
    }

    // A music clip named by an asset must have its file; an empty name is no music.
    void RequireClip(const std::string& name, const std::string& field) const {
        if (!name.empty() && !engine::Resources::Exists(engine::audio::ClipFolder + name))
            Fail(field, "names no music clip '" + name + "' (no " + engine::audio::ClipFolder + name + ".json)");
    }

    // Links `ref` and returns its target; an unset reference stays unset.
    template <class T>
    std::shared_ptr<const T> Resolve(AssetRef<T>& ref, const std::string& field) const {
        if (!ref.IsSet()) return nullptr;
        std::shared_ptr<const T> target;
        if constexpr (std::is_base_of_v<Dialogue, T> && !std::is_same_v<Dialogue, T>) {
            const auto any = database.Find<Dialogue>(ref.Id);
            if (!any) Fail(field, "names no dialogue '" + ref.Id + "'");
            target = std::dynamic_pointer_cast<const T>(any);
            if (!target)
                Fail(field,
                     "expected a " + std::string(T::Kind) + ", '" + ref.Id + "' is a " + std::string(any->KindName()));
        } else {
            target = database.Find<T>(ref.Id);
            if (!target) Fail(field, "names no " + std::string(T::Kind) + " '" + ref.Id + "'");
        }
        ref.Link(target);
        return target;
    }
    template <class T>
    void ResolveAll(std::vector<AssetRef<T>>& refs, const std::string& field) const {
        for (size_t i = 0; i < refs.size(); ++i) Resolve(refs[i], field + "[" + std::to_string(i) + "]");
    }

private:
    const GameDatabase& database;
    std::string file;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
