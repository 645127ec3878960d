/*
 * Builds the world database in two passes: ReadAll fills the catalogues and the single-file
 * assets, then LinkAll resolves references and cross-checks parents against children. AssetPaths
 * supplies the sorted file lists for every folder read. Each catalogue keeps the file name beside
 * its record, so that linking can still name the file at fault.
 */
#include "game/core/data/GameDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/DialogueFactory.h"

#include <algorithm>
#include <filesystem>

namespace Tessarin::Corvantine::Core::Data {

using engine::JsonReader;
using engine::Resources;

std::shared_ptr<const GameDatabase> GameDatabase::LoadAll() {
    auto db = std::make_shared<GameDatabase>();
    db->ReadAll();
    // Linking needs every catalogue filled, since assets refer to other kinds. An exception from
    // either pass leaves the caller without a database, not with a half-linked one.
    db->LinkAll();
    engine::Log::Info("game data: " + std::to_string(db->cities.Size()) + " cities, " +
                      std::to_string(db->locations.Size()) + " places, " + std::to_string(db->tasks.Size()) +
                      " tasks, " + std::to_string(db->characters.Size()) + " characters, " +
                      std::to_string(db->rivals.Size()) + " rivals, " + std::to_string(db->dialogues.Size()) +
                      " dialogues, " + std::to_string(db->clothes->Items.size()) + " clothes, " +
                      std::to_string(db->live->StatStages.size()) + " live stages");
    return db;
}

std::vector<std::string> GameDatabase::AssetPaths(std::string_view folder) {
    std::vector<std::string> paths;
    const auto dir = Resources::Root() / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return paths;  // no assets of this kind
    const std::filesystem::directory_iterator end;
    // Listing errors land in `error` instead of being thrown; they end the loop and are raised
    // after it, so a partial list is never returned. Subfolders are not entered.
    for (auto it = std::filesystem::directory_iterator(dir, error); !error && it != end; it.increment(error)) {
        std::error_code notAFile;  // a dangling link or the like is simply not an asset
        if (!it->is_regular_file(notAFile) || it->path().extension() != ".json") continue;
        paths.push_back(std::string(folder) + "/" + it->path().stem().string());
    }
    if (error) throw engine::AssetError(std::string(folder), "", "cannot list the folder: " + error.message());
    // Directory order is unspecified; sorting makes the load order, and which bad file is reported
    // first, the same on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

template <class T, class Read>
void GameDatabase::ReadFolder(SO::Catalog<T>& catalog, std::string_view folder, Read read) {
    for (const auto& path : AssetPaths(folder)) {
        const auto doc = Resources::ReadJson(path);
        const std::string file = Resources::FileName(path);
        catalog.Add(read(JsonReader(doc, file)), file);
    }
}

template <class T>
void GameDatabase::LinkCatalog(SO::Catalog<T>& catalog) const {
    for (size_t i = 0; i < catalog.Size(); ++i) catalog.MutableAt(i).Link(SO::AssetLinker(*this, catalog.FileAt(i)));
}

template <class T>
void GameDatabase::CrossCheckCatalog(const SO::Catalog<T>& catalog) const {
    for (size_t i = 0; i < catalog.Size(); ++i) catalog.At(i)->CrossCheck(SO::AssetLinker(*this, catalog.FileAt(i)));
}

void GameDatabase::ReadAll() {
    // Moves the record a FromJson returns by value into shared ownership. Dialogues skip this
    // step, since the factory chooses among several dialogue kinds and its result goes to the
    // catalogue as it is.
    const auto asShared = [](auto record) { return std::make_shared<decltype(record)>(std::move(record)); };
    ReadFolder(cities, CitiesFolder, [&](const JsonReader& r) { return asShared(SO::City::FromJson(r)); });
    ReadFolder(locations, PlacesFolder, [&](const JsonReader& r) { return asShared(SO::Location::FromJson(r)); });
    ReadFolder(tasks, TasksFolder, [&](const JsonReader& r) { return asShared(SO::Task::FromJson(r)); });
    ReadFolder(characters, CharactersFolder,
               [&](const JsonReader& r) { return asShared(SO::NPCharacter::FromJson(r)); });
    ReadFolder(rivals, RivalsFolder, [&](const JsonReader& r) { return asShared(SO::Rival::FromJson(r)); });
    ReadFolder(dialogues, DialoguesFolder, [](const JsonReader& r) { return SO::DialogueFactory::FromJson(r); });

    clothes = Resources::Load<SO::Wardrobe::ClothesDB>(std::string(ClothesPath));
    colors = Resources::Load<SO::Wardrobe::GameColors>(std::string(ColorsPath));
    story = Resources::Load<SO::TutorialStory>(std::string(StoryPath));
    live = Resources::Load<Core::DataLive>(std::string(LivePath));
    // The levels keep the text order of their file names, so a file named "10" comes before one
    // named "2".
    for (const auto& path : AssetPaths(LiveLevelsFolder)) liveLevels.push_back(*Resources::Load<Core::LiveLevel>(path));
}

void GameDatabase::LinkAll() {
    // Link changes the records in place, which is why it happens here, before LoadAll hands the
    // database out as const.
    LinkCatalog(cities);
    LinkCatalog(locations);
    LinkCatalog(tasks);
    LinkCatalog(characters);
    LinkCatalog(rivals);
    LinkCatalog(dialogues);
    // With every reference resolved, a mismatch between a parent and a child is reported at the
    // child, the file that names its parent.
    CrossCheckCatalog(tasks);
    // Only tasks, places and cities are cross-checked, in that order; an exception in one step
    // keeps the later ones from running.
    CrossCheckCatalog(locations);
    CrossCheckCatalog(cities);
}

}  // namespace Tessarin::Corvantine::Core::Data
