/*
 * Draws one seat: its hand, its pile of won tricks, its message bubble and its profile.
 * UpdateCards reparents and orders the cards, has FanLayout compute their places and tweens them
 * there; Update repeats this when the hand shrinks, and also expires messages.
 * MoveToCollectedBaits does more than animate, since its delayed callback reports the finished
 * trick and ends the turn. Callbacks that may outlive an object check its id with the runtime
 * before touching it.
 */
#include "table_view/PlayerUI.h"

#include <algorithm>
#include <cmath>

#include "backend/Error.h"
#include "backend/PlayerProfile.h"
#include "foundation/helper/Helper.h"
#include "foundation/ui/Menu.h"
#include "match/Bait.h"
#include "match/Card.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Tween.h"
#include "players/Player.h"
#include "table_view/SeatNameLabel.h"
#include "table_view/SoundManager.h"
#include "table_view/TableLayout.h"
#include "table_view/UI_Manager.h"

namespace {

// Moves `child` under `parent` without it jumping: its world place and turn stay.
void AttachKeepingWorld(engine::GameObject& child, engine::GameObject& parent) {
  auto& t = child.transform();
  // The world place is read before the parent changes and written back afterwards, because the
  // local place means something else under a new parent.
  const engine::Transform::Place world = t.WorldPlace();
  // A new child comes last.
  if (child.Parent() == &parent)
    child.SetAsLastSibling();
  else
    child.SetParent(&parent);
  t.WorldPlace(world);
}

}  // namespace

void PlayerUI::Init(Player* player) {
  _player = player;
  // Cards already held count as laid out, so Update does not move them until one leaves.
  laidOut_ = player ? player->Cards.size() : 0;
  if (NameLabel && player && !player->PlayerProfile()) NameLabel->Show(player->Name);
}

void PlayerUI::Update() {
  // Only a smaller hand triggers this; after adding cards the caller must call UpdateCards itself.
  if (_player && _player->Cards.size() < laidOut_) UpdateCards();
  if (!messageEnds_.empty()) HideRunOutMessages();
}

void PlayerUI::OnDisable() {
  // Pending end times are forgotten, so a message still showing here is not hidden by its timer
  // later.
  messageEnds_.clear();
}

void PlayerUI::ShowTurn(bool toMove) {
  if (TurnMark && TurnMark->ActiveSelf() != toMove) TurnMark->SetActive(toMove);
  if (TimerBar)
    TimerBar->color = toMove ? table_layout::kTimerBarTurn : table_layout::kTimerBarIdle;
}

std::vector<engine::Vec3> PlayerUI::FanLayout(int n, float totalCardDistanceMax,
                                              float maxCardDistance, float betweenCardsAngle,
                                              float betweenCardsYDistance) {
  std::vector<engine::Vec3> places;
  FanLayout(n, totalCardDistanceMax, maxCardDistance, betweenCardsAngle, betweenCardsYDistance,
            places);
  return places;
}

// Places run from right to left, centred on x 0, with the outer cards lower and tilted opposite
// ways. For 3 cards, a total of 100, a maximum of 40, an angle of 5 and a y distance of 2, the
// places are (40, -2, -5), (0, 0, 0) and (-40, -2, 5).
void PlayerUI::FanLayout(int n, float totalCardDistanceMax, float maxCardDistance,
                         float betweenCardsAngle, float betweenCardsYDistance,
                         std::vector<engine::Vec3>& places) {
  places.clear();
  if (n <= 0) return;
  if (n == 1) {
    places.push_back({0, 0, 0});
    return;
  }
  // Cards sit at the maximum distance until the whole fan would exceed its width: with a maximum
  // of 40 and a total of 100, 3 cards stand 40 apart but 6 cards only 20. One card has returned
  // above, which avoids a division by zero.
  const float d = std::min(maxCardDistance, totalCardDistanceMax / static_cast<float>(n - 1));
  const float m = static_cast<float>(n - 1) / 2;
  float x = d * m;
  for (int j = 0; j < n; ++j) {
    if (j > 0) x -= d;
    const float fromMiddle = static_cast<float>(j) - m;
    places.push_back(
        {x, -std::fabs(fromMiddle) * betweenCardsYDistance, fromMiddle * betweenCardsAngle});
  }
}

// The returned reference is to places_, which the next call overwrites.
const std::vector<engine::Vec3>& PlayerUI::UpdateCards() {
  if (!_player) {
    places_.clear();
    return places_;
  }
  auto& cards = _player->Cards;
  // Recorded before the layout so that Update sees the new size and does not lay out again next
  // frame.
  laidOut_ = cards.size();
  engine::GameObject& hand = gameObject();
  // A card new to the hand (from the deck) joins where it lies; the hand's own cards stay
  // put and are only put in order: last to first, so that the first card is the last child
  // and drawn on top.
  drawOrder_.clear();
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    engine::GameObject& object = (*it)->gameObject();
    if (object.Parent() != &hand) AttachKeepingWorld(object, hand);
    drawOrder_.push_back(&object);
  }
  hand.SetLastChildren(drawOrder_);
  const int n = static_cast<int>(cards.size());
  FanLayout(n, TotalCardDistanceMax, MaxCardDistance, BetweenCardsAngle, BetweenCards_Y_Distance,
            places_);
  if (n < 2) return places_;  // a single card stays where it is
  for (int j = 0; j < n; ++j) DoTransform(cards[j], places_[j]);
  return places_;
}

// The z of cardTransform is the tilt, not a depth; the card itself is placed at z 0. Without a
// manager the duration is 0.
void PlayerUI::DoTransform(Card* card, engine::Vec3 cardTransform) {
  auto* gm = GameManager::manager;
  const float duration = gm ? gm->TransitionDuration : 0;
  engine::GameObject& object = card->gameObject();
  engine::tween::Place(object, {cardTransform.x, cardTransform.y, 0}, {0, 0, cardTransform.z},
                       engine::Vec3::One(), duration);
  if (gm && _player && _player == gm->LocalPlayer) card->Show();
}

// CollectedBaitsContainer must be set, as it is used unchecked. The cards first hang directly
// under the container while their tweens are set up, and join the trick afterwards.
void PlayerUI::MoveToCollectedBaits(Bait* addedBait, std::function<void()> onAnimationFinish) {
  engine::GameObject& container = *CollectedBaitsContainer;
  const engine::Vec3 pile = container.transform().Position();
  const engine::Vec3 turned{0, 0, transform().Rotation().z};
  engine::GameObject& bait = addedBait->gameObject();
  AttachKeepingWorld(bait, container);
  const engine::Vec3 pileScale = engine::Vec3::One() * Anim_CompletedBaitsScalar;
  for (auto& [card, player] : addedBait->CardsDic) {
    engine::GameObject& object = card->gameObject();
    AttachKeepingWorld(object, container);
    engine::tween::Move(object, pile, Anim_CompletedBaitsDuration);
    engine::tween::Rotate(object, turned, Anim_CompletedBaitsDuration);
    engine::tween::Scale(object, pileScale, Anim_CompletedBaitsDuration,
                         [card = card] { card->Flip(); });
  }
  // The trick takes its final place while the cards are not its children, so it does not drag them
  // along. They are attached next with their world places kept.
  bait.transform().Position(pile);
  bait.transform().Rotation(turned);
  for (auto& [card, player] : addedBait->CardsDic) AttachKeepingWorld(card->gameObject(), bait);

  // A device running behind may clear the piles (round end) before this runs.
  Helper::InvokeAfter(*this, Anim_CompletedBaitsDuration,
                      [addedBait, baitId = bait.Id(), &runtime = gameObject().runtime(),
                       onAnimationFinish = std::move(onAnimationFinish)] {
                        // The caller's callback runs first, even without a manager. Then the trick
                        // is finished before the turn ends. A trick destroyed meanwhile skips only
                        // OnBaitFinish; the turn still ends, so play goes on.
                        if (onAnimationFinish) onAnimationFinish();
                        auto* gm = GameManager::manager;
                        if (!gm) return;
                        if (runtime.Alive(baitId)) gm->OnBaitFinish(addedBait);
                        if (Player* current = gm->CurrentPlayer()) current->OnTurnEnd(true);
                      });
  if (SoundManager::manager) SoundManager::manager->Play(Sounds::BaitTake, false);
}

void PlayerUI::ClearCollectedBaits() {
  if (!CollectedBaitsContainer) return;
  auto& runtime = gameObject().runtime();
  ::Deck* deck = GameManager::manager ? GameManager::manager->Deck : nullptr;
  // Only cards still parented to the trick are stowed; one that has moved elsewhere is left alone.
  // This must precede Destroy.
  for (engine::GameObject* trick : CollectedBaitsContainer->Children()) {
    // The pile's cards wait in the deck for its next refill; the tricks themselves go.
    if (auto* bait = deck ? trick->GetComponent<Bait>() : nullptr)
      for (auto& [card, player] : bait->CardsDic)
        if (card->gameObject().Parent() == trick) deck->Stow(card);
    runtime.Destroy(*trick);
  }
}

void PlayerUI::ShowMessage(const std::string& message, float displayDuration) {
  if (MessageText) MessageText->text = message;
  if (MessageBox) MessageBox->SetActive(true);
  // No queue: an older message's time running out may hide a newer text early.
  const double end = gameObject().runtime().Time() + displayDuration;
  // Sorted insertion keeps the earliest end in front, which HideRunOutMessages relies on: with an
  // end at 5 pending, a message ending at 3 goes before it.
  messageEnds_.insert(std::upper_bound(messageEnds_.begin(), messageEnds_.end(), end), end);
}

void PlayerUI::HideRunOutMessages() {
  constexpr double kEpsilon = 1e-9;  // as a timer due on this frame's time
  const double now = gameObject().runtime().Time() + kEpsilon;
  auto runOut = messageEnds_.begin();
  while (runOut != messageEnds_.end() && *runOut <= now) ++runOut;
  // Nothing has run out, so the box is left as it is; hiding it here would close a message still
  // due to show.
  if (runOut == messageEnds_.begin()) return;
  messageEnds_.erase(messageEnds_.begin(), runOut);
  if (MessageBox) MessageBox->SetActive(false);
}

void PlayerUI::SetPlayerProfile(std::shared_ptr<PlayerProfile> playerProfile) {
  if (!playerProfile) return;
  if (NameLabel)
    NameLabel->Show(playerProfile->name);
  else if (PlayerNameText)
    PlayerNameText->text = playerProfile->name;
  // The photo may arrive after this view is gone.
  const long id = gameObject().Id();
  // The runtime and id are captured by value so that the callback can test whether this view lives
  // before it reads a member through `this`.
  auto* runtime = &gameObject().runtime();
  playerProfile->GetProfilePhoto(
      [this, id, runtime](const engine::Sprite& photo) {
        if (runtime->Alive(id) && PlayerPhoto) PlayerPhoto->sprite = photo;
      },
      [](const Error& error) { engine::Log::Write("get player profile error : " + error.message); },
      {});
}

void PlayerUI::OpenPlayerProfile() {
  auto* hub = UI_Manager::manager;
  if (!hub) return;
  std::shared_ptr<PlayerProfile> profile = _player ? _player->PlayerProfile() : nullptr;
  // The profile is handed over before the menu opens, and a null one is passed on too, so a
  // previous seat's account is replaced.
  if (hub->ShowProfileInProfileMenu) hub->ShowProfileInProfileMenu(profile);
  if (hub->ProfileMenu) hub->ProfileMenu->Open();
}
