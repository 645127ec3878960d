// Delivery rules of a context's event bus and the readiness counting of its services.
#include "game/core/system/AppContext.h"
#include "game/core/system/BaseContext.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tessarin::Corvantine::Core::System;
using testing_support::TestEngine;

// The value goes into the log, so a test can tell which event was delivered and not just how many.
struct Ping : IEvent {
    explicit Ping(int v) : Value(v) {}
    int Value;
};
struct Pong : IEvent {};

// Makes the protected steps of a context callable and leaves Start empty, so nothing runs until a
// test asks for it. Tests that use services fill the list before Begin, which maps them and then
// starts the context.
class TestContext : public BaseContext {
public:
    int allReadyCalls = 0;
    void Begin() {
        MapServices();
        StartContext();
    }
    using BaseContext::EndContext;
    using BaseContext::ResumeContext;
    using BaseContext::SuspendContext;
    void Flush() { Update(); }

protected:
    void Start() override {}
    // Counts the hook apart from the AllServicesReady event, because the two differ: with no
    // services the hook still runs but the event is not sent.
    void OnAllServicesReady() override { ++allReadyCalls; }
};

// Writes each delivery into a log shared by all recorders of a test, so the order across several
// owners can be compared as one list. The log pointer must be set before the first event, since it
// is used without a check.
class Recorder : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    std::function<void()> sideEffect;
    void OnPing(Ping p) {
        // The entry is written before the side effect runs. A handler that throws or triggers
        // another event therefore still has its own entry first.
        log->push_back(tag + ":" + std::to_string(p.Value));
        if (sideEffect) sideEffect();
    }
    void OnPong(Pong) { log->push_back(tag + ":pong"); }
};

class ReadyService : public BaseService {
public:
    bool readyAtStart = true;
    std::vector<std::string>* log = nullptr;
    void StartService(BaseContext& ctx) override {
        BaseService::StartService(ctx);
        // Logged before SetReady, so the start entry comes ahead of anything that the report of
        // readiness sets off.
        if (log) log->push_back("start " + name());
        if (readyAtStart) SetReady();
    }
    void EndService() override {
        if (log) log->push_back("end " + name());
    }
    void SuspendService() override {
        if (log) log->push_back("suspend " + name());
    }
    void ResumeService() override {
        if (log) log->push_back("resume " + name());
    }
    void ReportReady() { SetReady(); }
};
// Behaves the same but is a different exact type, which lookups by type have to tell apart from
// ReadyService.
class OtherService : public ReadyService {};

// The engine must stay the first member: members are initialised in the order of declaration, and
// both the scene and the context are taken from it.
struct BusFixture : ::testing::Test {
    TestEngine eng;
    engine::Scene& scene = eng->Scenes().PersistentScene();
    TestContext& ctx = scene.CreateObject("Context").AddComponent<TestContext>();
    std::vector<std::string> log;

    Recorder& MakeRecorder(const std::string& tag) {
        auto& r = scene.CreateObject(tag).AddComponent<Recorder>();
        r.log = &log;
        r.tag = tag;
        return r;
    }
    // Builds a new handler at each call. Unsubscribing with such a fresh value works because
    // handlers are compared by owner and operation, not by identity.
    static EventHandler<Ping> PingOf(Recorder& r) { return EventHandler<Ping>(&r, &Recorder::OnPing); }
};

TEST_F(BusFixture, DeliversInSubscriptionOrderAndCountsDuplicates) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(PingOf(b));
    // The same handler a second time is not merged with the first; it takes its own place at the
    // end, giving a, b, a.
    ctx.Subscribe(PingOf(a));
    ctx.Trigger(Ping(1));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    log.clear();
    ctx.Unsubscribe(PingOf(a));  // removes the most recent equal handler
    ctx.Trigger(Ping(2));
    // Shows which of the two equal handlers went: dropping the last of a, b, a leaves a, b, while
    // dropping the first would give b:2 before a:2.
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));

    ctx.Unsubscribe(PingOf(a));
    ctx.Unsubscribe(PingOf(b));
    EXPECT_EQ(ctx.HandlerCount<Ping>(), 0u);
    log.clear();
    ctx.Trigger(Ping(3));
    ctx.Unsubscribe(PingOf(b));  // not subscribed: nothing happens
    EXPECT_TRUE(log.empty());
}

TEST_F(BusFixture, HandlersAreEqualByOwnerAndOperation) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    EXPECT_TRUE(PingOf(a) == PingOf(a));
    EXPECT_FALSE(PingOf(a) == PingOf(b));
    // Both use the same method, so the owner alone makes them differ.
    EXPECT_FALSE(EventHandler<Pong>(&a, &Recorder::OnPong) == EventHandler<Pong>(&b, &Recorder::OnPong));
}

TEST_F(BusFixture, ChangesDuringDeliveryCountFromTheNextEvent) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    auto& c = MakeRecorder("c");
    // While Ping(1) is being delivered, a removes b and adds c. The running delivery keeps to the
    // handlers it began with, so b still hears it and c does not.
    a.sideEffect = [&] {
        ctx.Unsubscribe(PingOf(b));
        ctx.Subscribe(PingOf(c));
    };
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(PingOf(b));
    ctx.Trigger(Ping(1));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    log.clear();
    // Without this, the second event would unsubscribe b and subscribe c once more.
    a.sideEffect = nullptr;
    ctx.Trigger(Ping(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "c:2"}));
}

TEST_F(BusFixture, NestedTriggerRunsDepthFirst) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    // Trigger delivers before it returns. The Pong sent from inside a's handler reaches b before
    // the outer loop gets to b with the Ping, hence b:pong ahead of b:1.
    a.sideEffect = [&] { ctx.Trigger(Pong{}); };
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(PingOf(b));
    ctx.Subscribe(EventHandler<Pong>(&b, &Recorder::OnPong));
    ctx.Trigger(Ping(1));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:pong", "b:1"}));
}

TEST_F(BusFixture, AThrowingHandlerStopsTheDeliveryAndReachesTheCaller) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    a.sideEffect = [] { throw std::runtime_error("boom"); };
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(PingOf(b));
    // A direct Trigger lets the exception out to its caller, so b hears nothing. Queued events are
    // treated differently: there the error is logged and delivery goes on.
    EXPECT_THROW(ctx.Trigger(Ping(1)), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

TEST_F(BusFixture, HandlerOfADestroyedOwnerIsSkippedAndDropped) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(PingOf(b));
    eng->Destroy(a.gameObject());
    // Delivered before any frame has run, so the bus must notice the destroyed owner by itself. It
    // also drops the handler, which brings the count from two to one.
    ctx.Trigger(Ping(1));
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));
    EXPECT_EQ(ctx.HandlerCount<Ping>(), 1u);
    eng.Frames(1);  // the destroyed owner is freed; delivery must not touch it
    ctx.Trigger(Ping(2));
    EXPECT_EQ(log.back(), "b:2");
}

TEST_F(BusFixture, QueuedEventsArriveInOrderAtTheNextFrameStep) {
    auto& a = MakeRecorder("a");
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(EventHandler<Pong>(&a, &Recorder::OnPong));
    a.sideEffect = [&] {
        // The side effect runs after the entry is written, so the size is 1 just after a:1.
        // Without this condition each Ping would queue another one, and the queue would never run
        // empty.
        if (log.size() == 1) ctx.QueueTrigger(Ping(99));
    };
    ctx.QueueTrigger(Ping(1));
    ctx.QueueTrigger(Pong{});
    ctx.QueueTrigger(Ping(2));
    EXPECT_TRUE(log.empty());
    eng.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:pong", "a:2"}));
    EXPECT_EQ(ctx.QueuedCount(), 1u);  // queued by a handler: next frame
    eng.Frames(1);
    EXPECT_EQ(log.back(), "a:99");
}

TEST_F(BusFixture, AThrowingHandlerIsLoggedAndTheRestOfTheQueueIsDelivered) {
    engine::LogCapture capture;
    auto& a = MakeRecorder("a");
    a.sideEffect = [&] {
        // Throws on the first Ping alone, since the log already has two entries at the second. The
        // entry a:1 is there all the same because it is written before the throw.
        if (log.size() == 1) throw std::runtime_error("bad handler");
    };
    ctx.Subscribe(PingOf(a));
    ctx.Subscribe(EventHandler<Pong>(&a, &Recorder::OnPong));
    ctx.QueueTrigger(Ping(1));
    ctx.QueueTrigger(Ping(2));
    ctx.QueueTrigger(Pong{});
    eng.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "a:pong"}));
    EXPECT_EQ(capture.Count("bad handler"), 1u);
    EXPECT_TRUE(capture.Contains("TestContext on 'Context'"));  // the line names the context
    EXPECT_EQ(ctx.QueuedCount(), 0u);
}

TEST_F(BusFixture, EmptyServiceListIsReadyAtOnceWithoutEvent) {
    engine::LogCapture capture;
    auto& r = MakeRecorder("r");
    // A handler made from a lambda is given a key next to its owner, since a lambda has no
    // equality of its own to compare.
    ctx.Subscribe(EventHandler<AllServicesReady>(&r, static_cast<const void*>("all"),
                                                 [&](const AllServicesReady&) { log.push_back("event"); }));
    ctx.Begin();
    // With nothing to wait for, the hook runs during Begin, but neither the event nor the log line
    // about readiness follows.
    EXPECT_EQ(ctx.allReadyCalls, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(capture.Contains("all services ready"));
}

TEST_F(BusFixture, ReadinessIsCountedAtEveryReport) {
    engine::LogCapture capture;
    auto& s1 = scene.CreateObject("S1").AddComponent<ReadyService>();
    auto& s2 = scene.CreateObject("S2").AddComponent<OtherService>();
    // One of two services stays unready, so Begin must end without an announcement, and the report
    // below completes the set.
    s2.readyAtStart = false;
    ctx.services = {&s1, &s2};
    int events = 0;
    auto& r = MakeRecorder("r");
    ctx.Subscribe(EventHandler<AllServicesReady>(&r, static_cast<const void*>("all"),
                                                 [&](const AllServicesReady&) { ++events; }));
    ctx.Begin();
    EXPECT_EQ(ctx.allReadyCalls, 0);
    s2.ReportReady();
    EXPECT_EQ(ctx.allReadyCalls, 1);
    EXPECT_EQ(events, 1);
    s1.ReportReady();  // a second report after all were ready announces again
    EXPECT_EQ(ctx.allReadyCalls, 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(capture.Count("all services ready Context"), 2u);
}

TEST_F(BusFixture, ServicesStartInOrderAndEndInReverse) {
    auto& s1 = scene.CreateObject("S1").AddComponent<ReadyService>();
    auto& s2 = scene.CreateObject("S2").AddComponent<ReadyService>();  // same exact type
    auto& s3 = scene.CreateObject("S3").AddComponent<OtherService>();
    // The cast gives the list one common element type; without it, two ReadyService pointers and
    // an OtherService pointer would leave the type undeducible.
    for (auto* s : {&s1, &s2, static_cast<ReadyService*>(&s3)}) s->log = &log;
    ctx.services = {&s1, &s2, &s3};
    ctx.Begin();
    EXPECT_EQ(ctx.allReadyCalls, 1);             // all reported inside the start loop: announced once
    EXPECT_EQ(ctx.Get<ReadyService>(), &s2);     // the later entry of the same type
    EXPECT_EQ(ctx.Get<BaseService>(), nullptr);  // exact types only
    ctx.SuspendContext();
    ctx.ResumeContext();
    ctx.EndContext();
    // Suspend and resume follow the list order like the start does; ending alone runs backwards,
    // so a service ends before those started ahead of it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start S1", "start S2", "start S3", "suspend S1", "suspend S2", "suspend S3",
                                        "resume S1", "resume S2", "resume S3", "end S3", "end S2", "end S1"}));
    // The service objects still exist here, so the null comes from the context having let go of
    // its services at its end.
    EXPECT_EQ(ctx.Get<ReadyService>(), nullptr);
    EXPECT_EQ(ctx.Get<OtherService>(), nullptr);
}

TEST_F(BusFixture, DestroyedServiceIsNotFoundAndWaitingForItWaitsOn) {
    auto& s1 = scene.CreateObject("S1").AddComponent<ReadyService>();
    s1.readyAtStart = false;
    ctx.services = {&s1};
    ctx.Begin();
    bool waited = false;
    auto& r = MakeRecorder("r");
    // The context and the flag are passed as parameters, not captured. A coroutine keeps its
    // parameters in its own frame, but captures live in the lambda object, which is a temporary
    // that dies at the end of this statement while the routine is still waiting. Both referenced
    // objects have to outlive the routine.
    r.StartRoutine([](TestContext& c, bool& done) -> engine::Routine {
        co_await c.WaitForService<ReadyService>();
        done = true;
    }(ctx, waited));
    eng.Frames(3);
    EXPECT_FALSE(waited);
    s1.ReportReady();
    // The waiting routine needs a frame to be resumed and see the service ready.
    eng.Frames(1);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(ctx.IsServiceReady<ReadyService>());
    eng->Destroy(s1.gameObject());
    // No frame runs after Destroy, so lookups must reject a destroyed service at once, even one
    // that had reported itself ready.
    EXPECT_EQ(ctx.Get<ReadyService>(), nullptr);
    EXPECT_FALSE(ctx.IsServiceReady<ReadyService>());
}

// Started at its start and ended at its destruction, as the scene contexts are.
class SelfEndingContext : public BaseContext {
protected:
    void Start() override {
        MapServices();
        StartContext();
    }
    // Ending from OnDestroy means that services on other roots may already be marked as destroyed,
    // yet each one's EndService still has to be called.
    void OnDestroy() override { EndContext(); }
    void OnAllServicesReady() override {}
};

TEST(ContextEndTest, EveryServiceEndsInReverseOrderWhenTheSceneGoesWhateverItsObjectOrder) {
    TestEngine eng;
    std::vector<std::string> log;
    eng->Scenes().Register("Place", [&log](engine::Scene& s) {
        // A service on a root made before the context's root is destroyed first.
        auto& early = s.CreateObject("Early").AddComponent<ReadyService>();
        auto& root = s.CreateObject("Context");
        auto& ctx = root.AddComponent<SelfEndingContext>();
        // A child of the context's root, so it goes together with the context. Early and Late sit
        // on roots of their own, one made before the context's and one after.
        auto& inner = s.CreateObject("Inner", &root).AddComponent<OtherService>();
        auto& late = s.CreateObject("Late").AddComponent<ReadyService>();
        for (ReadyService* service : {&early, static_cast<ReadyService*>(&inner), &late}) service->log = &log;
        ctx.services = {&early, &inner, &late};
    });
    eng->Scenes().Register("Elsewhere", [](engine::Scene& s) { s.CreateObject("Nothing"); });
    eng->Scenes().LoadNow("Place");
    eng.Frames(2);
    eng->Scenes().LoadNow("Elsewhere");
    // The ends follow the service list backwards, Late, Inner, Early, although the roots are
    // destroyed beginning with Early.
    EXPECT_EQ(log, (std::vector<std::string>{"start Early", "start Inner", "start Late", "end Late", "end Inner",
                                             "end Early"}));
}

// Hands its own type to the base, so Instance() gives back a TestApp without a cast.
class TestApp : public AppContext<TestApp> {
protected:
    void OnAllServicesReady() override {}
};

TEST(AppContextTest, ADuplicateRemovesItselfAndTheFirstStaysInCharge) {
    TestEngine eng;
    engine::LogCapture capture;
    eng->Scenes().Register("A", [](engine::Scene& s) { s.CreateObject("First").AddComponent<TestApp>(); });
    eng->Scenes().Register("B", [](engine::Scene& s) { s.CreateObject("Second").AddComponent<TestApp>(); });
    eng->Scenes().LoadNow("A");
    TestApp* first = TestApp::Instance();
    ASSERT_NE(first, nullptr);
    // Replaces scene A, the one that First was created in, and brings a second context of the same
    // type with it.
    eng->Scenes().LoadAsync("B");
    eng.Frames(2);
    EXPECT_EQ(TestApp::Instance(), first);  // survived the replacing load
    EXPECT_TRUE(capture.Contains("AppContext destroying Second"));
    // The duplicate must not have moved into the persistent scene before it was destroyed.
    EXPECT_EQ(eng->Scenes().PersistentScene().Find("Second"), nullptr);
    eng->Destroy(first->gameObject());
    // The instance is cleared as soon as its object is destroyed, with no frame in between, so a
    // later context could take over.
    EXPECT_EQ(TestApp::Instance(), nullptr);
}

}  // namespace
