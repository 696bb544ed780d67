// Plays a parsed script against the running table, one frame at a time. A tap
// goes through the same pointer path as the mouse, at the middle of the
// object's rect or, when a neighbour covers that, at a visible part of it; a
// tap on a hidden or disabled object, or one that something else covers
// entirely, fails the script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/Input.h"

namespace app {

// An object by name (the first found, active ones first) or by a slash path
// from a root or from anywhere in the tree.
engine::GameObject* FindObject(const engine::Runtime& runtime, const std::string& nameOrPath);
// The shown (active) buttons whose own label, a text on the button or below it, is `label`.
std::vector<engine::GameObject*> ButtonsLabelled(const engine::Runtime& runtime,
                                                 const std::string& label);

class ScriptRunner {
 public:
  struct Hooks {
    std::function<bool(const std::string& path)> screenshot;
    std::function<bool(const std::string& code)> language;  // "ar" or "en"
    // A card of the person's hand that may be played now, or nullptr when it is
    // not the person's turn to play.
    std::function<engine::GameObject*()> playableCard;
    // The button the person taps in the open decision menu, or nullptr when none is open.
    std::function<engine::GameObject*()> decisionButton;
    // Whether the score screen is showing (a round is over), and whether the match is over.
    std::function<bool()> roundOver;
    std::function<bool()> matchOver;
    // Queue a key (one of kScriptKeys) or typed text as the window would; false when they cannot.
    std::function<bool(const std::string& key)> pressKey;
    std::function<bool(const std::string& text)> typeText;
    // Resizes the window to width x height pixels; false when it cannot.
    std::function<bool(int width, int height)> resize;
    // Asks for an advertisement of `kind` ("rewarded" or "interstitial"); false when none can be.
    std::function<bool(const std::string& kind)> showAd;
    // Seconds on the wall clock. Scripted frames may run faster than real time while servers
    // answer in real time, so with this set a waiting step fails only when its limit has passed
    // on both clocks; without it, game time alone counts.
    std::function<double()> wallSeconds;
  };
  ScriptRunner(engine::Runtime& runtime, sdl::Input& input, std::vector<Step> steps, Hooks hooks);

  // Runs what is due after a frame of `dt` seconds has been drawn.
  void AfterFrame(double dt);
  bool Finished() const { return finished_; }
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }

 private:
  bool Run(const Step& step);  // true when the step is over
  bool Tap(const Step& step);
  bool Drag(const Step& step);
  bool PlayCard(const Step& step);
  bool PlayRound(const Step& step);
  bool PlayMatch(const Step& step);
  // Answers the open decision menu or plays the person's card; false while it goes on.
  void PlayTurns(const Step& step);
  void TapAt(engine::Vec2 p);
  void DragFrom(engine::Vec2 from, engine::Vec2 by);
  bool ExpectText(const Step& step);
  bool TapText(const Step& step);
  bool WaitForText(const Step& step);
  // The object of a tap or drag and a point where the pointer reaches it, or nullptr (failed).
  engine::GameObject* Usable(const Step& step, const char* verb, engine::Vec2& point);
  void Fail(const Step& step, const std::string& why);
  bool OutOfTime(double limit) const;

  engine::Runtime& runtime_;
  sdl::Input& input_;
  std::vector<Step> steps_;
  Hooks hooks_;
  size_t next_ = 0;
  long selectedCard_ = 0;     // play-card: tapped once, to be tapped again
  long playedCard_ = 0;       // play-card: tapped twice, waiting for it to leave the hand
  long candidateCard_ = 0;    // the card offered since candidateSince_ (step time)
  long candidateButton_ = 0;  // play-round: the decision button offered since buttonSince_
  double buttonSince_ = 0;
  double candidateSince_ = 0;
  double elapsed_ = 0;  // in the current step
  double stepBeganWall_ = 0;
  bool finished_ = false;
  std::string failure_;
};

}  // namespace app
