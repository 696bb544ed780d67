/*
 * Pins down the order in which the runtime calls components, and what a caller sees of objects,
 * scenes, transforms and event handlers while changes are under way. The lifecycle tests build a
 * small object tree, let recording components append to one shared list, run frames with Tick, and
 * compare the whole list, so a missing, extra or misplaced call fails. Scene tests look objects up
 * by name after a load. Transform tests check world values worked out by hand through turned and
 * scaled parents. The event tests stand apart from the runtime and change the handler list from
 * inside a running handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"

using engine::Component;
using engine::GameObject;
using engine::Runtime;

namespace {
// Outlives each test, so the fixture empties it before every one; otherwise the calls of an
// earlier test would show up in the next comparison.
std::vector<std::string> gCalls;

// Adds "tag.Callback" to gCalls for each callback it gets, so that one list shows the order across
// several components.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(tag_ + ".Start"); }
  void Update() override { gCalls.push_back(tag_ + ".Update"); }
  void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  Runtime rt;
};

TEST_F(LifecycleTest, AwakeEnableAtCreationStartBeforeFirstUpdate) {
  GameObject& o = rt.CreateObject("o");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  rt.Tick(0.016);
  // The second frame adds only an Update: Start ran once, in the first.
  rt.Tick(0.016);
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject& parent = rt.CreateObject("p");
  // Hidden before the child exists, so the Recorder is added under an inactive tree and even its
  // Awake has to wait.
  parent.SetActive(false);
  GameObject& child = rt.CreateObject("c", &parent);
  child.AddComponent<Recorder>("c");
  rt.Tick(0.016);
  EXPECT_TRUE(gCalls.empty());
  parent.SetActive(true);
  rt.Tick(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

// While a subtree is being activated, an OnEnable hides its parent or moves a later sibling
// under a hidden object: the rest of the subtree sees the tree as the callback left it.
TEST_F(LifecycleTest, ActivationSeesTheTreeAsCallbacksLeaveIt) {
  // The action is filled in after AddComponent returns. That works because the tree is still
  // inactive: if OnEnable ran during the adding, it would call an empty std::function, which
  // throws.
  struct OnEnableDoes : Component {
    std::function<void()> action;
    void OnEnable() override { action(); }
  };
  GameObject& hidden = rt.CreateObject("hidden");
  hidden.SetActive(false);
  const struct {
    const char* name;
    std::function<void(GameObject& menu, GameObject& later)> action;
  } cases[] = {
      {"hides the parent", [](GameObject& menu, GameObject&) { menu.SetActive(false); }},
      {"moves the sibling away", [&](GameObject&, GameObject& later) { later.SetParent(&hidden); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    GameObject& root = rt.CreateObject("root");
    // The tree is built under a hidden root, so that one SetActive(true) wakes all of it and
    // reaches "first" before "later".
    root.SetActive(false);
    GameObject& menu = rt.CreateObject("menu", &root);
    GameObject& first = rt.CreateObject("first", &menu);
    GameObject& later = rt.CreateObject("later", &menu);
    later.AddComponent<Recorder>("later");
    first.AddComponent<OnEnableDoes>().action = [&] { c.action(menu, later); };
    root.SetActive(true);
    // By the time activation gets to "later" it is no longer active in the tree, so it receives
    // not even an Awake.
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(later.ActiveInHierarchy());
  }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
  GameObject& o = rt.CreateObject("o");
  auto& r = o.AddComponent<Recorder>("a");
  // Disabled after Awake and OnEnable but before any frame, so Start is still owed. The tick must
  // not pay it; the first tick after enabling does, and Awake is not repeated.
  r.Enabled(false);
  rt.Tick(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  gCalls.clear();
  r.Enabled(true);
  rt.Tick(0.016);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndDisablesFirst) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) {
        Runtime::Current().Destroy(*victim);
        gCalls.push_back("destroy requested");
        // Cleared so that the destroy is asked for once, however many frames follow.
        victim = nullptr;
      }
    }
  };
  GameObject& k = rt.CreateObject("k");
  GameObject& v = rt.CreateObject("v");
  rt.CreateObject("child", &v).AddComponent<Recorder>("child");
  // Added after the child's Recorder, so child.Update comes ahead of the request although k is the
  // older object: the order follows the components, not their objects.
  auto& killer = k.AddComponent<Killer>();
  killer.victim = &v;
  rt.Tick(0.016);  // updates run in creation order; the destroy lands at the frame's end
  // The request alone calls nothing on the victim. The child goes with its parent v, and gets
  // OnDisable before OnDestroy.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start",
                                              "child.Update", "destroy requested",
                                              "child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(rt.Find("v"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadRoots) {
  rt.RegisterScene(1, [](Runtime& r) { r.CreateObject("sceneOne"); });
  rt.RegisterScene(2, [](Runtime& r) { r.CreateObject("sceneTwo"); });
  rt.LoadScene(1);
  // Created while scene 1 is active, so without the next call it would go the way of sceneOne when
  // scene 2 loads. No Tick is needed here: a load asked for outside a frame or an input handler is
  // done at once.
  GameObject& keeper = rt.CreateObject("keeper");
  rt.DontDestroyOnLoad(keeper);
  rt.LoadScene(2);
  EXPECT_EQ(rt.ActiveScene(), 2);
  EXPECT_EQ(rt.Find("sceneOne"), nullptr);
  EXPECT_NE(rt.Find("sceneTwo"), nullptr);
  EXPECT_NE(rt.Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadAskedForByInputWaitsForTheNextFrameEnd) {
  rt.RegisterScene(1, [](Runtime& r) { r.CreateObject("menu"); });
  rt.RegisterScene(2, [](Runtime& r) { r.CreateObject("match"); });
  rt.LoadScene(1);
  GameObject* tapped = rt.Find("menu");
  rt.DispatchInput([&] {
    rt.LoadScene(2);
    // The object whose handler asked is still there for the rest of the handler.
    EXPECT_EQ(rt.Alive(tapped->Id()), tapped);
  });
  // The handler has returned, yet the load is still only pending; the frame run by Tick carries it
  // out at its end.
  EXPECT_EQ(rt.ActiveScene(), 1);
  rt.Tick(0.016);
  EXPECT_EQ(rt.ActiveScene(), 2);
  EXPECT_NE(rt.Find("match"), nullptr);
}

TEST_F(LifecycleTest, FindByPathAndName) {
  GameObject& root = rt.CreateObject("Canvas");
  GameObject& menu = rt.CreateObject("Menu", &root);
  GameObject& ok = rt.CreateObject("OK", &menu);
  EXPECT_EQ(rt.Find("Canvas/Menu/OK"), &ok);
  // A bare name reaches down the tree: OK is a grandchild of the root, not a direct child.
  EXPECT_EQ(root.Find("OK"), &ok);
  EXPECT_EQ(ok.Path(), "Canvas/Menu/OK");
  // All three names exist, but the path has to follow the parent links in order.
  EXPECT_EQ(rt.Find("Canvas/OK/Menu"), nullptr);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
  GameObject& parent = rt.CreateObject("p");
  parent.transform().LocalPosition({100, 0, 0});
  parent.transform().LocalRotation({0, 0, 90});
  parent.transform().LocalScale({2, 2, 1});
  GameObject& child = rt.CreateObject("c", &parent);
  child.transform().LocalPosition({10, 0, 0});
  const engine::Vec3 p = child.transform().Position();
  // Scale first, then turn, then shift: (10, 0) doubled is (20, 0), turned by 90 degrees it is (0,
  // 20), and the parent's (100, 0) makes it (100, 20).
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // Writing a world position goes the other way: (-100, 0) from the parent, turned back to (0,
  // 100) and halved, puts the child at (0, 50) locally.
  child.transform().Position({0, 0, 0});
  const engine::Vec3 back = child.transform().Position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughEveryAncestor) {
  GameObject& root = rt.CreateObject("g");
  root.transform().LocalRotation({0, 0, 90});
  root.transform().LocalScale({2, 2, 1});
  GameObject& parent = rt.CreateObject("p", &root);
  parent.transform().LocalPosition({10, 0, 0});
  parent.transform().LocalRotation({0, 0, 90});
  GameObject& child = rt.CreateObject("c", &parent);
  child.transform().LocalPosition({5, 0, 0});
  // The parent sits at (0, 20) turned by 180 degrees, twice the size.
  const engine::Vec3 p = child.transform().Position();
  // The child's (5, 0) doubles to (10, 0) and turns by 180 degrees to (-10, 0); added to the
  // parent's (0, 20) this gives (-10, 20).
  EXPECT_NEAR(p.x, -10, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  EXPECT_NEAR(child.transform().Rotation().z, 180, 1e-4);
  EXPECT_NEAR(child.transform().LossyScale().x, 2, 1e-6);
  child.transform().Position({1, 2, 0});
  // From the parent, (1, 2) lies at (1, -18); turned back by 180 degrees that is (-1, 18), and
  // halved (-0.5, 9).
  EXPECT_NEAR(child.transform().LocalPosition().x, -0.5f, 1e-4);
  EXPECT_NEAR(child.transform().LocalPosition().y, 9, 1e-4);
  const engine::Vec3 back = parent.transform().TransformPoint(child.transform().LocalPosition());
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);

  // Position and turn together, read and written as the two one by one.
  child.transform().LocalRotation({0, 0, 30});
  const auto place = child.transform().WorldPlace();
  // Compared exactly, not nearly: the combined read has to give the same values as the separate
  // ones.
  EXPECT_EQ(place.position, child.transform().Position());
  EXPECT_EQ(place.rotation, child.transform().Rotation());
  GameObject& other = rt.CreateObject("o", &root);
  other.transform().WorldPlace(place);
  EXPECT_NEAR(other.transform().Position().x, 1, 1e-4);
  EXPECT_NEAR(other.transform().Position().y, 2, 1e-4);
  // 180 from above plus the child's own 30. The other object hangs under a root turned by 90, so
  // its local turn must come out as 120 for the same world turn.
  EXPECT_NEAR(other.transform().Rotation().z, 210, 1e-4);
}

// World values are kept between reads: moving, turning or scaling an ancestor, or a move
// to another parent, is seen at the next read.
TEST_F(LifecycleTest, WorldValuesFollowEveryChangeAbove) {
  GameObject& root = rt.CreateObject("r");
  GameObject& parent = rt.CreateObject("p", &root);
  GameObject& child = rt.CreateObject("c", &parent);
  child.transform().LocalPosition({5, 0, 0});
  // This read matters: it makes the runtime work out and keep a world value, which each later
  // change above has to make stale.
  EXPECT_NEAR(child.transform().Position().x, 5, 1e-4);
  root.transform().LocalPosition({0, 10, 0});
  EXPECT_NEAR(child.transform().Position().y, 10, 1e-4);
  parent.transform().LocalRotation({0, 0, 90});
  EXPECT_NEAR(child.transform().Position().x, 0, 1e-4);
  // The child's (5, 0) turned by 90 degrees is (0, 5), on top of the root's (0, 10).
  EXPECT_NEAR(child.transform().Position().y, 15, 1e-4);
  root.transform().LocalScale({2, 2, 1});
  // Only the distance from the root doubles, 5 to 10; the root's own 10 is not scaled by its own
  // scale.
  EXPECT_NEAR(child.transform().Position().y, 20, 1e-4);
  EXPECT_NEAR(child.transform().LossyScale().x, 2, 1e-6);
  GameObject& other = rt.CreateObject("o");
  other.transform().LocalPosition({100, 0, 0});
  child.SetParent(&other);
  // SetParent keeps the local values, not the place in the world: 100 + 5, and the old parents'
  // turn and scale are gone.
  EXPECT_NEAR(child.transform().Position().x, 105, 1e-4);
  EXPECT_NEAR(child.transform().Rotation().z, 0, 1e-4);
}

TEST_F(LifecycleTest, ChildrenPutLastKeepTheOthersOrderAndLeaveStrangersAndRepeatsOut) {
  GameObject& parent = rt.CreateObject("p");
  GameObject& a = rt.CreateObject("a", &parent);
  GameObject& b = rt.CreateObject("b", &parent);
  GameObject& c = rt.CreateObject("c", &parent);
  GameObject& d = rt.CreateObject("d", &parent);
  GameObject& stranger = rt.CreateObject("s");
  // The list names d twice and holds an object that is not a child. The first mention of d counts,
  // so b and c keep their order in front and d, a follow.
  GameObject* last[] = {&d, &stranger, &a, &d};
  parent.SetLastChildren(last);
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&b, &c, &d, &a}));
  EXPECT_EQ(stranger.Parent(), nullptr);
  parent.SetLastChildren(last);  // in order already
  EXPECT_EQ(parent.Children(), (std::vector<GameObject*>{&b, &c, &d, &a}));
}

TEST(EventTest, HandlerRemovedDuringInvokeIsNotCalled) {
  engine::Event<int> e;
  int a = 0, b = 0;
  // Captured by reference because the token is known only after the second Subscribe, while the
  // first handler already needs it.
  engine::Event<int>::Token tb = 0;
  e.Subscribe([&](int v) {
    a += v;
    e.Unsubscribe(tb);
  });
  tb = e.Subscribe([&](int v) { b += v; });
  e.Invoke(3);
  // Here the first handler unsubscribes a token that is already gone, which must change nothing: a
  // gets its second 3.
  e.Invoke(3);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 0);
}

}  // namespace

TEST(EventTest, HandlersAddedOrRemovingThemselvesDuringInvokeAreSafe) {
  engine::Event<> e;
  int calls = 0, added = 0;
  engine::Event<>::Token self = 0;
  self = e.Subscribe([&] {
    ++calls;
    // Growing the list while this handler runs, then removing this one.
    for (int i = 0; i < 64; ++i) e.Subscribe([&] { ++added; });
    e.Unsubscribe(self);
  });
  e.Invoke();
  EXPECT_EQ(calls, 1);
  // Handlers added during an Invoke wait for the next one. The 64 new ones stay and the running
  // one has left, hence the count below.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(e.Count(), 64);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(added, 64);
}
