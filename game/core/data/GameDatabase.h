#pragma once
// Every authored asset of the world, the story, the wardrobe and the live show, read once at
// start-up, cross-checked and linked. Each kind lives in its own folder under the asset root, one
// asset per file (file names are free, Ids must be unique per kind); the catalogues of one file
// each (wardrobe, colours, story, live stages) have fixed paths.
//
//   auto db = GameDatabase::LoadAll();           // throws engine::AssetError on any bad asset
//   auto cafe = db->Find<SO::Location>("UptownCafe");
//   for (const auto& task : cafe->Tasks) task.Get()->DurationMinutes ...
//   const auto* shirt = db->Clothes().GetById("shirt_white_tee");
//
// References between assets stay valid while the database lives.
#include "game/core/data/live/DataLive.h"
#include "game/core/data/live/LiveLevel.h"
#include "game/core/data/so/Catalog.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/Rival.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/GameColors.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tessarin::Corvantine::Core::Data {

class GameDatabase {
public:
    // Folders and files, relative to the asset root (without ".json").
    static constexpr std::string_view CitiesFolder = "world";
    static constexpr std::string_view PlacesFolder = "places";
    static constexpr std::string_view TasksFolder = "tasks";
    static constexpr std::string_view CharactersFolder = "characters";
    static constexpr std::string_view RivalsFolder = "rivals";
    static constexpr std::string_view DialoguesFolder = "dialogues";
    static constexpr std::string_view LiveLevelsFolder = "live/levels";
    static constexpr std::string_view ClothesPath = "wardrobe/ClothesDB";
    static constexpr std::string_view ColorsPath = "colors/GameColors";
    static constexpr std::string_view StoryPath = "story/TutorialStory";
    static constexpr std::string_view LivePath = "live/DataLive";

    // Reads everything under engine::Resources::Root(). Any malformed asset, duplicate Id or
    // reference to a missing asset is an engine::AssetError naming the file and the field.
    static std::shared_ptr<const GameDatabase> LoadAll();
    // The asset paths (folder/stem) of the JSON files directly in a folder, in name order.
    static std::vector<std::string> AssetPaths(std::string_view folder);

    const SO::Catalog<SO::City>& Cities() const { return cities; }
    const SO::Catalog<SO::Location>& Locations() const { return locations; }
    const SO::Catalog<SO::Task>& Tasks() const { return tasks; }
    const SO::Catalog<SO::NPCharacter>& Characters() const { return characters; }
    const SO::Catalog<SO::Rival>& Rivals() const { return rivals; }
    const SO::Catalog<SO::Dialogue>& Dialogues() const { return dialogues; }
    const SO::Wardrobe::ClothesDB& Clothes() const { return *clothes; }
    const SO::Wardrobe::GameColors& Colors() const { return *colors; }
    const SO::TutorialStory& Story() const { return *story; }
    const Core::DataLive& Live() const { return *live; }
    const std::vector<Core::LiveLevel>& LiveLevels() const { return liveLevels; }

    // The asset of kind T with that Id, or empty. T is one of the catalogue kinds; a dialogue
    // kind (DialogueTask, DialogueRandomizer ...) finds only dialogues of that kind.
    template <class T>
    std::shared_ptr<const T> Find(std::string_view id) const {
        if constexpr (std::is_same_v<T, SO::City>) return cities.Find(id);
        else if constexpr (std::is_same_v<T, SO::Location>) return locations.Find(id);
        else if constexpr (std::is_same_v<T, SO::Task>) return tasks.Find(id);
        else if constexpr (std::is_same_v<T, SO::NPCharacter>) return characters.Find(id);
        else if constexpr (std::is_same_v<T, SO::Rival>) return rivals.Find(id);
        else if constexpr (std::is_same_v<T, SO::Dialogue>) return dialogues.Find(id);
        else if constexpr (std::is_base_of_v<SO::Dialogue, T>)
            return std::dynamic_pointer_cast<const T>(dialogues.Find(id));
        else static_assert(NotAKind<T>, "GameDatabase::Find: no catalogue of this kind");
    }

private:
    template <class>
    static constexpr bool NotAKind = false;

    template <class T, class Read>
    static void ReadFolder(SO::Catalog<T>& catalog, std::string_view folder, Read read);
    template <class T>
    void LinkCatalog(SO::Catalog<T>& catalog) const;
    template <class T>
    void CrossCheckCatalog(const SO::Catalog<T>& catalog) const;
    void ReadAll();
    void LinkAll();

    SO::Catalog<SO::City> cities;
    SO::Catalog<SO::Location> locations;
    SO::Catalog<SO::Task> tasks;
    SO::Catalog<SO::NPCharacter> characters;
    SO::Catalog<SO::Rival> rivals;
    SO::Catalog<SO::Dialogue> dialogues;
    std::shared_ptr<const SO::Wardrobe::ClothesDB> clothes = std::make_shared<SO::Wardrobe::ClothesDB>();
    std::shared_ptr<const SO::Wardrobe::GameColors> colors = std::make_shared<SO::Wardrobe::GameColors>();
    std::shared_ptr<const SO::TutorialStory> story = std::make_shared<SO::TutorialStory>();
    std::shared_ptr<const Core::DataLive> live = std::make_shared<Core::DataLive>();
    std::vector<Core::LiveLevel> liveLevels;
};

}  // namespace Tessarin::Corvantine::Core::Data
