// A quiet frame (no input, no loads, nothing created) must not touch the heap. The test binary's
// counting allocator (tests/support/CountingAllocator) counts the calls made on the measuring
// thread while a measurement is open.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameBoot.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/contexts/VogueBoutique.h"
#include "game/gameplay/services/ShoppingUI.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::AllocationsDuring;
using testing_support::TestEngine;

class Spinner : public engine::Component {
public:
    int updates = 0;
    int lateUpdates = 0;
    int ticks = 0;
    bool ready = false;

protected:
    void Start() override {
        // Some wait a frame at a time, some for a condition, some for seconds, some not at all.
        switch (InstanceId() % 4) {
            case 0: StartRoutine(EveryFrame()); break;
            case 1: StartRoutine(WaitForFlag()); break;
            case 2: StartRoutine(Periodic()); break;
            default: break;
        }
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }

private:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    engine::Routine WaitForFlag() {
        co_await engine::Until([this] { return ready; });
    }
    engine::Routine Periodic() {
        for (;;) {
            co_await engine::Seconds(0.05f);
            ++ticks;
            co_await engine::EndOfFrame();
        }
    }
};

void BuildCrowd(engine::Scene& scene) {
    using namespace engine;
    GameObject* group = nullptr;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 0) group = &scene.CreateObject("Group" + std::to_string(i / 10));
        GameObject& o = scene.CreateObject("Item" + std::to_string(i), group);
        o.transform().SetLocalPosition({static_cast<float>(i % 7), 0, 0});
        o.AddComponent<Spinner>();
        auto& sprite = o.AddComponent<render::SpriteRenderer>();
        sprite.size = {0.5f, 0.5f};
        if (i % 50 == 1) o.SetActive(false);                            // never awoken
        if (i % 50 == 2) o.GetComponent<Spinner>()->SetEnabled(false);  // awoken, never started
    }
    // A long tween keeps animating through the measured frames.
    GameObject& mover = scene.CreateObject("Mover");
    mover.AddComponent<Spinner>();
    tween::Move(mover, {100, 0, 0}, 1000);
    tween::Scale(mover, 3, 1000).SetLoops(-1, tween::LoopType::Yoyo);
    // Some UI, which the draw pass lays out each frame.
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::CanvasScaler>();
    for (int i = 0; i < 20; ++i) {
        GameObject& panel = scene.CreateObject("Panel" + std::to_string(i), &canvas);
        panel.AddComponent<ui::RectTransform>().Anchor({0.5f, 0.5f}, {0, i * 10.0f}, {200, 40});
        panel.AddComponent<ui::Image>();
        auto& label = scene.CreateObject("Label", &panel).AddComponent<ui::Text>();
        label.text = "Label " + std::to_string(i);
        label.gameObject().AddComponent<ui::RectTransform>().Stretch();
    }
    GameObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<render::Camera>();
}

TEST(QuietFrameAllocationTest, ThousandObjectsWithComponentsAllocateNothing) {
    TestEngine eng;
    eng->Scenes().Register("Crowd", BuildCrowd);
    eng->Scenes().LoadNow("Crowd");
    eng.Frames(5);  // starts, first routine steps, buffers grown to their working size
    auto spinners = eng->FindObjectsOfType<Spinner>(true);
    ASSERT_GT(spinners.size(), 900u);

    const long inFrames = AllocationsDuring([&] { eng.Frames(10); });
    EXPECT_EQ(inFrames, 0) << "a quiet engine frame allocated";

    eng->Draw();  // the first draw grows the renderer's lists
    const long inDraw = AllocationsDuring([&] {
        for (int i = 0; i < 3; ++i) eng->Draw();
    });
    EXPECT_EQ(inDraw, 0) << "collecting the draw list allocated";

    // The frames did run: the measurement is not of an idle engine.
    Spinner* any = spinners.front();
    EXPECT_GE(any->updates, 15);
    EXPECT_EQ(any->updates, any->lateUpdates);
}

TEST(QuietFrameAllocationTest, GameAfterBootAllocatesNothing) {
    TestEngine eng;
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Game"; }));
    eng.Seconds(2);  // the fade-in and the routing settle
    ASSERT_NE(eng.Find("Start"), nullptr);

    const long inFrames = AllocationsDuring([&] { eng.Frames(10); });
    EXPECT_EQ(inFrames, 0) << "a quiet frame of the booted game allocated";

    eng->Draw();  // the first draw grows the renderer's lists
    const long inDraw = AllocationsDuring([&] {
        for (int i = 0; i < 3; ++i) eng->Draw();
    });
    EXPECT_EQ(inDraw, 0) << "collecting the draw list of the booted game allocated";
}

TEST(QuietFrameAllocationTest, GameDrawnOffscreenAllocatesNothing) {
    // The whole frame as a screenshot run has it: laid out, rasterised and kept as pixels.
    testing_support::TestEngineOptions options;
    options.backend = engine::render::BackendKind::Offscreen;
    TestEngine eng(options);
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Game"; }));
    eng.Seconds(2);
    ASSERT_NE(eng.Find("Start"), nullptr);
    const long inFrames = AllocationsDuring([&] { eng.Frames(10); });
    EXPECT_EQ(inFrames, 0) << "a quiet drawn frame of the booted game allocated";
}

TEST(QuietFrameAllocationTest, FramesWithRunningTasksAllocateNothing) {
    using namespace Tessarin::Corvantine::Core;
    TestEngine eng;
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Game"; }));
    auto* app = System::GameInstance::Instance();
    auto& player = *app->Get<Services::PlayerDataManager>();
    auto& tasks = *app->Get<Services::TaskManager>();
    const std::string now = Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now());
    player.Data().CurrentTask = {"studio_recording", now};
    player.Data().ShortTasks = {{"cafe_wipe_tables", now}, {"cafe_latte_art", now}};
    tasks.RefreshTimers();
    eng.Seconds(1);
    ASSERT_EQ(tasks.ActiveShorts().size(), 2u);

    // Several ticks of the short-task timer, each announcing both tasks.
    const long inFrames = AllocationsDuring([&] { eng.Frames(12); });
    EXPECT_EQ(inFrames, 0) << "a frame with running tasks allocated";
    EXPECT_EQ(tasks.ActiveShorts().size(), 2u);
}

}  // namespace

namespace {

TEST(QuietFrameAllocationTest, TheShopCountingDownAllocatesNothing) {
    TestEngine eng;
    ASSERT_TRUE(hud_support::BootToHud(eng));
    eng.Seconds(1.5f);
    ASSERT_TRUE(eng.TapObject("ShopGems"));
    ASSERT_TRUE(eng.TapObject("BonusGems"));  // now counting down, one text a second
    eng.Seconds(3);
    const long inFrames = AllocationsDuring([&] {
        for (int i = 0; i < 3; ++i) {
            engine::WallClock::Advance(1);
            eng.Frames(2);
        }
    });
    EXPECT_EQ(inFrames, 0) << "a frame with the shop open allocated";
}

}  // namespace

namespace {

// The look screens at rest, drawn: the avatar on its canvas, the cells, the tutorial hand.
TEST(QuietFrameAllocationTest, TheLookScreensAtRestAllocateNothing) {
    const std::pair<const char*, const char*> screens[] = {{"Wardrobe", "DressUp"}, {"Salon", "HairSalon"}};
    for (const auto& [shortcut, root] : screens) {
        testing_support::TestEngineOptions options;
        options.backend = engine::render::BackendKind::Offscreen;
        TestEngine eng(options);
        ASSERT_TRUE(title_screen::BootToTitle(eng));
        eng.Seconds(1.5f);
        // The wardrobe is the title's own button; the rest open on top, as their places open them.
        if (eng.Find(shortcut)) ASSERT_TRUE(eng.TapObject(shortcut));
        else ASSERT_TRUE(title_screen::OpenOnTitle(eng, root));
        eng.Seconds(3);  // loaded, faded in, popped in, idling
        ASSERT_NE(eng.Find(root), nullptr) << shortcut;
        const long inFrames = AllocationsDuring([&] { eng.Frames(10); });
        EXPECT_EQ(inFrames, 0) << "a quiet frame of " << shortcut << " allocated";
    }
}

// The boutique's clothes popup at rest over the place, drawn.
TEST(QuietFrameAllocationTest, TheBoutiquePopupAtRestAllocatesNothing) {
    using namespace Tessarin::Corvantine;
    testing_support::TestEngineOptions options;
    options.backend = engine::render::BackendKind::Offscreen;
    TestEngine eng(options);
    Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng->Scenes().ActiveSceneName() == "Game"; }));
    eng.Seconds(1);
    auto& player = *Core::System::GameInstance::Instance()->Get<Core::Services::PlayerDataManager>();
    player.SetGameState(Core::Data::GameState::GoLive);  // past the first visit's talks
    player.SetLocationState("VogueBoutique", 1);
    eng->Scenes().LoadAsync("VogueBoutique");
    Gameplay::Contexts::VogueBoutique* boutique = nullptr;
    ASSERT_TRUE(eng.Until([&] {
        for (auto* b : eng->FindObjectsOfType<Gameplay::Contexts::VogueBoutique>()) boutique = b;
        return boutique && boutique->SceneState() == Core::System::SceneState::Active;
    }));
    eng.Seconds(1);
    boutique->OpenShop();
    eng.Seconds(3);  // popped in, idling
    ASSERT_TRUE(boutique->shoppingUI->IsShown());
    const long inFrames = AllocationsDuring([&] { eng.Frames(10); });
    EXPECT_EQ(inFrames, 0) << "a quiet frame of the boutique's popup allocated";
}

}  // namespace
