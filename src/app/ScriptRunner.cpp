/*
 * Plays the steps of a script on the live objects, a frame at a time. AfterFrame hands the current
 * step to Run; false keeps the step for the next frame, true moves on, and Fail ends the script. A
 * step that touches an object looks it up in the tree, seeks a point where the hit test reaches it
 * and sends presses to the input, while keys, language, screenshots and the state of the match go
 * through the hooks. The play steps last many frames, so the ids of the offered, selected and
 * played card stay in members between calls.
 */
#include "app/ScriptRunner.h"

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

constexpr int kDragSteps = 8;
// Fractions of the half size tried, centre first, when looking for a reachable point.
constexpr float kProbe[] = {0, -0.6f, 0.6f, -0.85f, 0.85f};
constexpr float kCardDragUp = 300;         // canvas units: well above where the drag began
constexpr double kReactionSeconds = 0.25;  // how long a card is playable before a step plays it

// A parent comes before its children, and a destroyed object is left out with all below it. This
// order decides which of several matches FindObject meets first.
void Collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  if (o.IsDestroyed()) return;
  out.push_back(&o);
  for (auto* c : o.Children()) Collect(*c, out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Vec2 Centre(engine::GameObject& o) {
  if (auto* w = o.GetComponent<ui::Widget>()) {
    const ui::Rect r = w->WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  const engine::Vec3 p = o.transform().Position();
  return {p.x, p.y};
}

// Where on the object (its centre first, then towards its edges) a tap reaches it
// and not a neighbour drawn over it, as in a fanned hand; nullopt when nowhere.
std::optional<engine::Vec2> ReachablePoint(const engine::Runtime& runtime, engine::GameObject& o,
                                           engine::GameObject*& blocker);
// Lets a hit on a parent count for its child, so a label can be tapped through the button that
// holds it.
bool IsSelfOrAncestor(const engine::GameObject* maybe, const engine::GameObject& of) {
  for (const engine::GameObject* o = &of; o; o = o->Parent())
    if (o == maybe) return true;
  return false;
}

std::optional<engine::Vec2> ReachablePoint(const engine::Runtime& runtime, engine::GameObject& o,
                                           engine::GameObject*& blocker) {
  const engine::Vec2 c = Centre(o);
  engine::Vec2 half{0, 0};
  if (auto* w = o.GetComponent<ui::Widget>()) {
    const ui::Rect r = w->WorldRect();
    half = {r.w / 2, r.h / 2};
  }
  blocker = nullptr;
  // Up to 25 points, row by row from the middle. For a rect 100 wide centred at x = 200, half is
  // 50 and the tries are 200, 170, 230, 157.5 and 242.5. Without a widget half is zero and each
  // try is the centre.
  for (float fy : kProbe)
    for (float fx : kProbe) {
      const engine::Vec2 p{c.x + fx * half.x, c.y + fy * half.y};
      ui::PointerHandler* h = ui::HandlerFor(ui::HitTest(runtime, p));
      auto* reached = h ? &dynamic_cast<engine::Component*>(h)->gameObject() : nullptr;
      if (reached && IsSelfOrAncestor(reached, o)) return p;
      // Keeps the first foreign object met, in probing order, for the failure message; it stays
      // null when no handler was hit at all.
      if (!blocker) blocker = reached;
    }
  return std::nullopt;
}

}  // namespace

engine::GameObject* FindObject(const engine::Runtime& runtime, const std::string& nameOrPath) {
  // A path the runtime resolves directly wins at once, shown or not; otherwise it is tried below
  // as the tail of each object's path.
  if (nameOrPath.find('/') != std::string::npos)
    if (auto* o = runtime.Find(nameOrPath); o && !o->IsDestroyed()) return o;
  std::vector<engine::GameObject*> all;
  for (auto* root : runtime.Roots()) Collect(*root, all);
  const bool isPath = nameOrPath.find('/') != std::string::npos;
  engine::GameObject* inactive = nullptr;
  for (auto* o : all) {
    // The added slash keeps the match on whole names: Hand/Card fits Table/Hand/Card but not
    // Table/LeftHand/Card.
    const bool match = isPath ? EndsWith(o->Path(), "/" + nameOrPath) : o->Name() == nameOrPath;
    if (!match) continue;
    if (o->ActiveInHierarchy()) return o;
    // Kept so that the caller can tell a hidden object from a missing one.
    if (!inactive) inactive = o;
  }
  return inactive;
}

// Compares the whole label and leaves disabled buttons in, so the caller can say why one was not
// tapped. The break adds a button once even when two texts below it match.
std::vector<engine::GameObject*> ButtonsLabelled(const engine::Runtime& runtime,
                                                 const std::string& label) {
  std::vector<engine::GameObject*> all, found;
  for (auto* root : runtime.Roots()) Collect(*root, all);
  for (auto* o : all) {
    if (!o->ActiveInHierarchy() || !o->GetComponent<ui::Button>()) continue;
    std::vector<engine::GameObject*> below;
    Collect(*o, below);
    for (auto* b : below) {
      auto* text = b->GetComponent<ui::Text>();
      if (text && b->ActiveInHierarchy() && text->text == label) {
        found.push_back(o);
        break;
      }
    }
  }
  return found;
}

ScriptRunner::ScriptRunner(engine::Runtime& runtime, sdl::Input& input, std::vector<Step> steps,
                           Hooks hooks)
    : runtime_(runtime), input_(input), steps_(std::move(steps)), hooks_(std::move(hooks)) {
  finished_ = steps_.empty();
  if (hooks_.wallSeconds) stepBeganWall_ = hooks_.wallSeconds();
}

// Only records the reason and stops the script; it does not leave the caller, which must still
// return by itself.
void ScriptRunner::Fail(const Step& step, const std::string& why) {
  failure_ = "script line " + std::to_string(step.line) + ": " + why;
  finished_ = true;
}

void ScriptRunner::AfterFrame(double dt) {
  if (finished_) return;
  elapsed_ += dt;
  // A step that fails or quits may return true as well, so finished_ is asked again before moving
  // on. At most one step ends per call, so the next one starts a frame later.
  if (Run(steps_[next_]) && !finished_) {
    elapsed_ = 0;
    if (hooks_.wallSeconds) stepBeganWall_ = hooks_.wallSeconds();
    if (++next_ == steps_.size()) finished_ = true;
  }
}

bool ScriptRunner::OutOfTime(double limit) const {
  // With a limit of 30 s, 30 s of game time reached after 5 s of real time is not yet out of time;
  // the step goes on until the wall clock has also counted 30.
  if (elapsed_ < limit) return false;
  return !hooks_.wallSeconds || hooks_.wallSeconds() - stepBeganWall_ >= limit;
}

bool ScriptRunner::Run(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Wait:
      return elapsed_ >= step.seconds;
    case Step::Kind::WaitFor: {
      auto* o = FindObject(runtime_, step.target);
      if (o && o->ActiveInHierarchy()) return true;
      if (OutOfTime(step.seconds))
        Fail(step, "wait-for " + step.target + ": not shown within " +
                       std::to_string(step.seconds) + " s");
      return false;
    }
    case Step::Kind::Tap:
      return Tap(step);
    case Step::Kind::Drag:
      return Drag(step);
    case Step::Kind::PlayCard:
    case Step::Kind::DragCard:
      return PlayCard(step);
    case Step::Kind::PlayRound:
      return PlayRound(step);
    case Step::Kind::ShowAd:
      // An unset hook counts as a failure here, as in the other steps that only call a hook;
      // calling an empty std::function would throw.
      if (!hooks_.showAd || !hooks_.showAd(step.target))
        Fail(step, "show-ad: no advertisement manager");
      return true;
    case Step::Kind::PlayMatch:
      return PlayMatch(step);
    case Step::Kind::Press:
      if (!hooks_.pressKey || !hooks_.pressKey(step.target))
        Fail(step, "press " + step.target + ": the key could not be sent");
      return true;
    case Step::Kind::Type:
      if (!hooks_.typeText || !hooks_.typeText(step.target))
        Fail(step, "type: the text could not be sent");
      return true;
    case Step::Kind::TapText:
      return TapText(step);
    case Step::Kind::WaitForText:
      return WaitForText(step);
    case Step::Kind::ExpectHidden:
      if (auto* o = FindObject(runtime_, step.target); o && o->ActiveInHierarchy())
        Fail(step, "expect-hidden " + step.target + ": it is shown");
      return true;
    case Step::Kind::ExpectScene:
      if (runtime_.ActiveScene() != step.scene)
        Fail(step, "expect-scene " + std::to_string(step.scene) + ": scene " +
                       std::to_string(runtime_.ActiveScene()) + " is shown");
      return true;
    case Step::Kind::ExpectText:
      return ExpectText(step);
    case Step::Kind::Language:
      if (!hooks_.language || !hooks_.language(step.target))
        Fail(step, "language " + step.target + " could not be set");
      return true;
    case Step::Kind::Screenshot:
      if (!hooks_.screenshot || !hooks_.screenshot(step.target))
        Fail(step, "screenshot " + step.target + " could not be written");
      return true;
    case Step::Kind::Window:
      if (!hooks_.resize || !hooks_.resize(step.width, step.height))
        Fail(step, "window: the window could not be resized");
      return true;
    case Step::Kind::Quit:
      finished_ = true;
      return true;
  }
  return true;
}

// The checks run from missing to hidden, disabled and covered, and the first that applies is
// reported. The point is set only when an object is returned.
engine::GameObject* ScriptRunner::Usable(const Step& step, const char* verb, engine::Vec2& point) {
  engine::GameObject* o = FindObject(runtime_, step.target);
  const std::string what = std::string(verb) + " " + step.target + ": ";
  if (!o) {
    Fail(step, what + "no such object");
    return nullptr;
  }
  if (!o->ActiveInHierarchy()) {
    Fail(step, what + "the object is hidden");
    return nullptr;
  }
  if (auto* b = o->GetComponent<ui::Button>(); b && (!b->interactable || !b->Enabled())) {
    Fail(step, what + "the button is disabled");
    return nullptr;
  }
  // The pointer must reach this object, not something drawn over it.
  engine::GameObject* blocker = nullptr;
  if (auto p = ReachablePoint(runtime_, *o, blocker)) {
    point = *p;
  } else {
    Fail(step, what + (blocker ? "covered by " + blocker->Path()
                               : std::string("nothing there takes a tap")));
    return nullptr;
  }
  return o;
}

void ScriptRunner::TapAt(engine::Vec2 p) {
  input_.Press(p);
  input_.Release(p);
}

bool ScriptRunner::Tap(const Step& step) {
  engine::Vec2 at;
  if (Usable(step, "tap", at)) TapAt(at);
  return true;
}

// play-card: the first tap selects the card, the second (a frame later) plays it;
// drag-card: the card is dragged up and let go. Either step ends once the card
// has left the playable ones.
bool ScriptRunner::PlayCard(const Step& step) {
  // For a card first offered at 1.0 s of the step: nothing until 1.25 s, then a first tap, a
  // second on the next frame, and after that waiting until the hook offers another card or none.
  engine::GameObject* card = hooks_.playableCard ? hooks_.playableCard() : nullptr;
  if (playedCard_) {
    if (card && card->Id() == playedCard_) return false;
    playedCard_ = 0;
    return true;
  }
  // A person reacts to a turn, not to the frame it began in.
  if (card && card->Id() != candidateCard_) {
    candidateCard_ = card->Id();
    candidateSince_ = elapsed_;
  }
  if (!card || elapsed_ - candidateSince_ < kReactionSeconds) {
    if (!card) candidateCard_ = 0;
    if (OutOfTime(step.seconds) && step.kind != Step::Kind::PlayRound &&
        step.kind != Step::Kind::PlayMatch)
      Fail(step, std::string(step.kind == Step::Kind::PlayCard ? "play-card" : "drag-card") +
                     ": no turn to play within " + std::to_string(step.seconds) + " s");
    return false;
  }
  engine::GameObject* blocker = nullptr;
  // A card covered at every probe is still tried at its centre; this does not fail the step.
  const engine::Vec2 at = ReachablePoint(runtime_, *card, blocker).value_or(Centre(*card));
  if (step.kind == Step::Kind::DragCard) {
    DragFrom(at, {0, kCardDragUp});
    playedCard_ = card->Id();
    candidateCard_ = 0;
    return false;
  }
  TapAt(at);
  // The first tap, or a tap on another card than the one selected, counts as selecting only.
  if (selectedCard_ != card->Id()) {
    selectedCard_ = card->Id();
    return false;
  }
  selectedCard_ = 0;
  candidateCard_ = 0;
  playedCard_ = card->Id();
  return false;
}

// play-round: a decision menu is answered with its offered button, a turn with a
// card tapped twice, each after the person's reaction time; the step ends when
// the score screen shows.
bool ScriptRunner::PlayRound(const Step& step) {
  if (hooks_.roundOver && hooks_.roundOver()) {
    // buttonSince_ is step time, which starts again at 0 for the next step, so the button it
    // belongs to is forgotten here.
    candidateButton_ = 0;
    return true;
  }
  if (OutOfTime(step.seconds)) {
    Fail(step, "play-round: no score screen within " + std::to_string(step.seconds) + " s");
    return false;
  }
  PlayTurns(step);
  return false;
}

// play-match: rounds are played as by play-round; the score screens between them close
// by themselves; the step ends on the score screen of the match's last round.
bool ScriptRunner::PlayMatch(const Step& step) {
  const bool scores = hooks_.roundOver && hooks_.roundOver();
  // The match hook counts only together with the score screen, so the step does not end before
  // that last screen shows.
  if (scores && hooks_.matchOver && hooks_.matchOver()) {
    candidateButton_ = 0;
    return true;
  }
  if (OutOfTime(step.seconds)) {
    Fail(step, "play-match: the match did not end within " + std::to_string(step.seconds) + " s");
    return false;
  }
  if (scores) {
    candidateButton_ = 0;
    return false;
  }
  PlayTurns(step);
  return false;
}

void ScriptRunner::PlayTurns(const Step& step) {
  engine::GameObject* button = nullptr;
  // A card tapped once or just played is finished first; only then is a menu looked for.
  if (!selectedCard_ && !playedCard_ && hooks_.decisionButton) button = hooks_.decisionButton();
  if (!button) {
    candidateButton_ = 0;
    PlayCard(step);
    return;
  }
  if (button->Id() != candidateButton_) {
    candidateButton_ = button->Id();
    buttonSince_ = elapsed_;
  }
  if (elapsed_ - buttonSince_ < kReactionSeconds) return;
  engine::GameObject* blocker = nullptr;
  if (auto at = ReachablePoint(runtime_, *button, blocker)) {
    // Offered at 10.0 s, a button is tapped at 10.25 s at the earliest and, if still offered,
    // again from 10.5 s.
    TapAt(*at);
    // The menu takes a moment to close; the same button is not tapped again before then.
    buttonSince_ = elapsed_;
  } else {
    Fail(step, "play-round: " + button->Path() + " is covered" +
                   (blocker ? " by " + blocker->Path() : std::string()));
  }
}

void ScriptRunner::DragFrom(engine::Vec2 from, engine::Vec2 by) {
  input_.Press(from);
  // The cast keeps the division from being an integer one, which would give 0 up to the last step.
  // A drag by 300 moves in steps of 37.5, and the eighth move lands where the release follows.
  for (int i = 1; i <= kDragSteps; ++i)
    input_.Move(from + by * (static_cast<float>(i) / kDragSteps));
  input_.Release(from + by);
}

bool ScriptRunner::Drag(const Step& step) {
  engine::Vec2 at;
  if (Usable(step, "drag", at)) DragFrom(at, {step.dx, step.dy});
  return true;
}

// The first labelled button that takes a tap where it is shown; a disabled or
// covered one fails the step when no other one does.
bool ScriptRunner::TapText(const Step& step) {
  const std::string what = "tap-text " + step.target + ": ";
  std::string why = "no shown button reads '" + step.target + "'";
  for (engine::GameObject* o : ButtonsLabelled(runtime_, step.target)) {
    auto* b = o->GetComponent<ui::Button>();
    if (!b->interactable || !b->Enabled()) {
      why = o->Path() + " is disabled";
      continue;
    }
    engine::GameObject* blocker = nullptr;
    if (auto p = ReachablePoint(runtime_, *o, blocker)) {
      TapAt(*p);
      return true;
    }
    why = o->Path() + (blocker ? " is covered by " + blocker->Path() : " takes no tap");
  }
  Fail(step, what + why);
  return true;
}

// Looks for the text anywhere inside a shown one, unlike tap-text, which compares the whole label.
// The search comes before the limit, so a text that appears on the last frame counts.
bool ScriptRunner::WaitForText(const Step& step) {
  std::vector<engine::GameObject*> all;
  for (auto* root : runtime_.Roots()) Collect(*root, all);
  for (auto* o : all) {
    auto* text = o->GetComponent<ui::Text>();
    if (text && o->ActiveInHierarchy() && text->text.find(step.target) != std::string::npos)
      return true;
  }
  if (OutOfTime(step.seconds))
    Fail(step, "wait-for-text " + step.target + ": not shown within " +
                   std::to_string(step.seconds) + " s");
  return false;
}

// The text must match exactly. Whether the object is shown is not asked, and a missing object
// gives the same message as one without text.
bool ScriptRunner::ExpectText(const Step& step) {
  engine::GameObject* o = FindObject(runtime_, step.target);
  ui::Text* text = o ? o->GetComponentInChildren<ui::Text>() : nullptr;
  if (!text)
    Fail(step, "expect-text " + step.target + ": no text there");
  else if (text->text != step.text)
    Fail(step,
         "expect-text " + step.target + ": wanted '" + step.text + "', shown '" + text->text + "'");
  return true;
}

}  // namespace app
