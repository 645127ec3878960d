// A place that lists the `Apartment` service shows the home's information panel: the place's
// name and its stat effects, opened by its button, explained by "?", closed by "x".
#include "game/core/data/so/Location.h"
#include "game/gameplay/services/Apartment.h"
#include "game/scenes/InfoPanelPrefab.h"
#include "game/scenes/PlaceKit.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

namespace SO = TC::Core::Data::SO;
using TC::Core::Data::Attribute;
using TC::Core::Data::AttributeEffect;
using TC::Core::Data::ValueType;
using TC::Gameplay::Services::Apartment;

constexpr const char* Scene = "InfoPlace";

class ApartmentService : public CityPlaceFixture {
protected:
    ApartmentService() : CityPlaceFixture(testing_support::DrawingOptions()) {}

    // A studio-like place whose asset has the given effects, with the panel as a service.
    void OpenWith(std::vector<AttributeEffect> stats) {
        // The callback meant for preparing the player's data is used to register the scene's
        // builder instead, so that the scene is known by the time it is opened. The effects are
        // captured by value because the builder runs after this callback has returned.
        Open(Scene, [&](PlayerDataManager&) {
            (*eng)->Scenes().Register(Scene, [stats](engine::Scene& scene) {
                namespace S = TC::Scenes;
                auto [kit, place] = S::BeginPlace<TC::Gameplay::Contexts::Location>(scene, "Studio12");
                if (place->location) {
                    // The place's asset is copied and only the copy gets the new effects, so any
                    // other holder of the original still sees its own values. The place is then
                    // pointed at the copy, before the panel is added and the place finished.
                    auto edited = std::make_shared<SO::Location>(*place->location);
                    edited->Stats = stats;
                    place->location = edited;
                }
                S::AddApartment(kit, "Time here adds these to your stats.");
                S::FinishPlace(kit);
            });
        });
    }
    Apartment& Info() { return Service<Apartment>(); }
};

TEST_F(ApartmentService, TheLabelsShowEachEffectInItsColour) {
    // One effect above zero, one below and one of exactly zero; Talent is left out, so its label
    // covers the case with no effect at all.
    OpenWith({AttributeEffect(Attribute::Followers, ValueType::Flat, 25),
              AttributeEffect(Attribute::Charm, ValueType::Flat, -5),
              AttributeEffect(Attribute::Beauty, ValueType::Flat, 0)});
    ASSERT_TRUE(Info().IsReady());
    // 0x3A is 58, so each grey channel is 58 / 255, about 0.227.
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, grey{0x3A / 255.0f, 0x3A / 255.0f, 0x3A / 255.0f, 1};
    struct Row {
        engine::ui::Text* label;
        const char* text;
        engine::Color color;
    };
    for (const Row& row :
         {Row{Info().labelFollowers.Get(), "+25", green}, Row{Info().labelCharm.Get(), "-5", red},
          Row{Info().labelBeauty.Get(), "+0", grey}, Row{Info().labelTalent.Get(), "+0", grey}}) {  // no effect: 0
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->text, row.text);
        EXPECT_EQ(row.label->color, row.color) << row.text;
    }
    // The name shown is the asset's, with a space, not the id "Studio12" that the scene was built
    // with.
    EXPECT_EQ(Info().labelTitle->text, "Studio 12");
}

TEST_F(ApartmentService, TheButtonOpensThePanelWhoseQuestionMarkExplainsAndCrossCloses) {
    OpenWith({AttributeEffect(Attribute::Talent, ValueType::Flat, 10)});
    auto& info = Info();
    EXPECT_FALSE(info.infoPanel->activeSelf()) << "closed once the place is ready";
    EXPECT_FALSE(info.descPanel->activeSelf());
    ASSERT_TRUE(info.infoButton->activeInHierarchy());

    ASSERT_TRUE(Tap("InfoButton"));
    // A single frame is enough to open the panel but not to finish its growth, so the scale must
    // be read before the longer wait below.
    eng->Frames(1);
    EXPECT_TRUE(info.infoPanel->activeSelf());
    EXPECT_FALSE(info.infoButton->activeSelf());
    EXPECT_LT(info.infoPanel->transform().LocalScale().x, 1.0f) << "it pops in";
    eng->Seconds(0.3f);
    EXPECT_FLOAT_EQ(info.infoPanel->transform().LocalScale().x, 1.0f);

    ASSERT_TRUE(Tap("MoreInfo"));
    eng->Frames(1);
    EXPECT_TRUE(info.descPanel->activeSelf());
    Shot("place_info_panel");
    // The same button works as a switch: the first tap showed the explanation and this one hides
    // it.
    ASSERT_TRUE(Tap("MoreInfo"));
    eng->Frames(1);
    EXPECT_FALSE(info.descPanel->activeSelf());

    ASSERT_TRUE(Tap("CloseInfo"));
    eng->Frames(1);
    EXPECT_FALSE(info.infoPanel->activeSelf());
    // The panel and its button take turns: opening hides the button and closing has to bring it
    // back, or the panel could not be opened again.
    EXPECT_TRUE(info.infoButton->activeSelf());
}

}  // namespace
}  // namespace city_places
