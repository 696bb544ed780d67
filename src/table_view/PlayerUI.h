// The on-screen place of one seat: the fanned hand, the account name and photo, the
// speech bubble, the dealer marker, the turn's countdown bar and the pile of won tricks.
// It holds no game state: the seat, the turn logic and the match controller drive it.
// The hand and the pile are laid out in the view's own (possibly rotated) frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Bait;
class Card;
class Player;
class PlayerProfile;
class SeatNameLabel;

class PlayerUI : public engine::Component {
 public:
  Player* _player = nullptr;
  ui::Text* PlayerNameText = nullptr;
  ui::Image* PlayerPhoto = nullptr;
  ui::Image* TimerBar = nullptr;
  engine::GameObject* CollectedBaitsContainer = nullptr;
  engine::GameObject* MessageBox = nullptr;
  engine::GameObject* DrawerIcon = nullptr;
  ui::Text* MessageText = nullptr;
  engine::GameObject* DeckPosition = nullptr;
  float TotalCardDistanceMax = 0;
  float MaxCardDistance = 0;
  float BetweenCardsAngle = 0;
  float BetweenCards_Y_Distance = 0;
  float Anim_CompletedBaitsDuration = 0.1f;
  float Anim_CompletedBaitsScalar = 0.2f;
  // Shows PlayerNameText: the seat's name, or its account's once the profile is known.
  SeatNameLabel* NameLabel = nullptr;
  // The ring round the photo of the seat whose turn it is.
  engine::GameObject* TurnMark = nullptr;

  void Init(Player* player);
  // Lays out the seat's hand as a fan; returns the (x, y, tilt) of each card.
  const std::vector<engine::Vec3>& UpdateCards();
  // Moves one card of the hand to (x, y) with the given tilt; the local seat's face up.
  void DoTransform(Card* card, engine::Vec3 cardTransform);
  // Moves a won trick onto the pile, then finishes the trick and the turn.
  void MoveToCollectedBaits(Bait* addedBait, std::function<void()> onAnimationFinish);
  void ClearCollectedBaits();
  // Shows the bubble with `message`; hides it `displayDuration` seconds later.
  void ShowMessage(const std::string& message, float displayDuration);
  void SetPlayerProfile(std::shared_ptr<PlayerProfile> playerProfile);
  // Opens the profile screen on this seat's account (none for a seat without one).
  void OpenPlayerProfile();
  // Marks the seat as the one to move (its ring, its full-coloured bar) or not.
  void ShowTurn(bool toMove);

  // The fan's places for n cards, first card at the right end.
  static std::vector<engine::Vec3> FanLayout(int n, float totalCardDistanceMax,
                                             float maxCardDistance, float betweenCardsAngle,
                                             float betweenCardsYDistance);
  // The same into `places`, whose storage is reused.
  static void FanLayout(int n, float totalCardDistanceMax, float maxCardDistance,
                        float betweenCardsAngle, float betweenCardsYDistance,
                        std::vector<engine::Vec3>& places);

  // A card that left the hand leaves no gap: the rest close up on this device. A bubble
  // whose time ran out hides.
  void Update() override;

 protected:
  void OnDisable() override;

 private:
  void HideRunOutMessages();

  size_t laidOut_ = 0;                          // cards in the last layout of the hand
  std::vector<engine::Vec3> places_;            // the last layout's places
  std::vector<engine::GameObject*> drawOrder_;  // the hand's cards, last to first
  // When each shown message's time runs out, earliest first. The bubble only shows, so
  // its end asks for no frame of its own: a window draws every frame anyway, and a
  // table run without one has nothing to hide.
  std::vector<double> messageEnds_;
};
