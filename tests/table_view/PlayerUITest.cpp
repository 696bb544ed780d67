/*
 * Checks a seat's view: the fan of its hand, which cards lie face up, the flight of a won trick to
 * the pile, and the messages and names shown. FanLayout computes places from numbers alone; after
 * its own test, later tests use it as the expected result for cards moved on the table. Cards
 * travel over time, so their final places are compared after rt has run slightly past the
 * transition. The trick test follows four cards from the table to the pile and back into the deck.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backend/PlayerProfile.h"
#include "match/Bait.h"
#include "platform/engine/Tween.h"
#include "table_view/MiniMenu.h"
#include "table_view/PlayerUI.h"
#include "table_view/SoundManager.h"
#include "tests/table_view/TableFixture.h"

namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(PlayerUIFan, SpreadIsCappedByTheWidestHandAndTheLargestGap) {
  constexpr float kY = 2, kAngle = 3;
  // The gap is the smaller of 1 and 5 / (count - 1). Eight cards get 5/7, so the first lies at 3.5
  // * 5/7 = 2.5; three would get 2.5 and are held to 1. Height and angle change by one step per
  // place from the middle.
  auto eight = PlayerUI::FanLayout(8, 5, 1, kAngle, kY);
  ASSERT_EQ(eight.size(), 8u);
  ExpectNear(eight[0], {2.5f, -3.5f * kY, -3.5f * kAngle});
  ExpectNear(eight[7], {-2.5f, -3.5f * kY, 3.5f * kAngle});
  EXPECT_NEAR(eight[0].x - eight[1].x, 5.0f / 7, kEps);
  for (int j = 0; j < 8; ++j) {  // symmetric about the middle
    EXPECT_NEAR(eight[j].x, -eight[7 - j].x, kEps);
    EXPECT_NEAR(eight[j].y, eight[7 - j].y, kEps);
  }
  EXPECT_GT(eight[3].y, eight[0].y);  // the middle sits highest

  auto three = PlayerUI::FanLayout(3, 5, 1, kAngle, kY);
  ExpectNear(three[0], {1, -kY, -kAngle});
  ExpectNear(three[1], {0, 0, 0});
  ExpectNear(three[2], {-1, -kY, kAngle});

  EXPECT_TRUE(PlayerUI::FanLayout(0, 5, 1, kAngle, kY).empty());
  // One card has no gap to compute, as count - 1 is 0; it has to land in the middle with no tilt.
  auto one = PlayerUI::FanLayout(1, 5, 1, kAngle, kY);
  ASSERT_EQ(one.size(), 1u);
  ExpectNear(one[0], {0, 0, 0});
}

class PlayerUITest : public TableFixture {};

TEST_F(PlayerUITest, OnlyTheLocalSeatsHandTurnsFaceUpAndTheFirstCardLiesOnTop) {
  Card& a = Deal(0, CardType::Coppe, CardValue::Ace);
  Card& b = Deal(0, CardType::Spade, CardValue::_9);
  Card& c = Deal(0, CardType::Denari, CardValue::King);
  Card& other = Deal(2, CardType::Bastoni, CardValue::Jack);
  Deal(2, CardType::Bastoni, CardValue::_7);
  PlayerUI& bottom = *Seat(0).PlayerUI;
  auto places = bottom.UpdateCards();
  Seat(2).PlayerUI->UpdateCards();
  rt.RunFor(gm->TransitionDuration + 0.1);

  EXPECT_FALSE(a.IsFlipped);
  EXPECT_FALSE(c.IsFlipped);
  EXPECT_TRUE(other.IsFlipped);
  EXPECT_EQ(a.gameObject().Parent(), &bottom.gameObject());
  // The last child lies on top, so the hand's first card has to be the last of the children.
  EXPECT_EQ(bottom.gameObject().Children().back(), &a.gameObject());
  ASSERT_EQ(places.size(), 3u);
  ExpectNear(a.transform().LocalPosition(), {places[0].x, places[0].y, 0});
  ExpectNear(b.transform().LocalRotation(), {0, 0, places[1].z});
  ExpectNear(c.transform().LocalScale(), engine::Vec3::One());

  // The person at seat 2 sees that hand face up.
  gm->SetPlayerUIs(2);
  Seat(2).PlayerUI->UpdateCards();
  EXPECT_FALSE(other.IsFlipped);
}

// A turned and scaled seat: a card new to the hand sets off from the deck, the hand's own
// cards from where they lie, and the first card ends on top.
TEST_F(PlayerUITest, EveryCardIsLaidOutFromWhereItLies) {
  Player& seat = Seat(2);
  PlayerUI& view = *seat.PlayerUI;
  // If the seat were not turned, the test could pass even with world and local positions mixed up.
  ASSERT_NE(view.transform().Rotation().z, 0);
  Deal(2, CardType::Coppe, CardValue::Ace);
  Deal(2, CardType::Spade, CardValue::_9);
  seat.RPC_UpdateCards();
  rt.RunFor(gm->TransitionDuration + 0.1);
  Card& drawn = Deal(2, CardType::Denari, CardValue::King);
  ExpectNear(drawn.transform().Position(), gm->Deck->transform().Position());

  // World positions, because a card taken under the turned and scaled seat gets new local values.
  // Right after the call, before any time runs, each card must still be at its old spot.
  std::vector<engine::Vec3> before;
  for (Card* card : seat.Cards) before.push_back(card->transform().Position());
  // A copy, so that each card stays paired with its recorded position even if the call reorders
  // the hand.
  const std::vector<Card*> dealt = seat.Cards;
  seat.RPC_UpdateCards();
  for (size_t j = 0; j < dealt.size(); ++j) {
    SCOPED_TRACE(j);
    ExpectNear(dealt[j]->transform().Position(), before[j]);
  }

  rt.RunFor(gm->TransitionDuration + 0.1);
  const auto places = PlayerUI::FanLayout(3, view.TotalCardDistanceMax, view.MaxCardDistance,
                                          view.BetweenCardsAngle, view.BetweenCards_Y_Distance);
  const auto& children = view.gameObject().Children();
  ASSERT_GE(children.size(), 3u);
  for (size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    Card& card = *seat.Cards[j];
    ExpectNear(card.transform().LocalPosition(), {places[j].x, places[j].y, 0});
    EXPECT_EQ(children[children.size() - 1 - j], &card.gameObject());
  }
}

TEST_F(PlayerUITest, ASingleCardStaysWhereItIs) {
  Card& card = Deal(1, CardType::Coppe, CardValue::_10);
  const engine::Vec3 before = card.transform().Position();
  Seat(1).PlayerUI->UpdateCards();
  rt.RunFor(1);
  // FanLayout would put a lone card in the middle, but UpdateCards only takes it under the seat
  // and leaves its place on the table unchanged.
  ExpectNear(card.transform().Position(), before);
  EXPECT_EQ(card.gameObject().Parent(), &Seat(1).PlayerUI->gameObject());
}

TEST_F(PlayerUITest, AnOlderMessagesTimerHidesTheNewerText) {
  PlayerUI& view = *Seat(1).PlayerUI;
  view.ShowMessage("first", 0.5f);
  rt.RunFor(0.2);
  // Shown at 0.2 s for 2 s, this text would last to 2.2 s, but a new message does not cancel the
  // first one's timer, which ends at 0.5 s.
  view.ShowMessage("second", 2);
  EXPECT_EQ(view.MessageText->text, "second");
  EXPECT_TRUE(view.MessageBox->ActiveSelf());
  rt.RunFor(0.25);
  EXPECT_TRUE(view.MessageBox->ActiveSelf());
  rt.RunFor(0.1);  // 0.55 s: the first message's timer has run out
  EXPECT_FALSE(view.MessageBox->ActiveSelf());
}

TEST_F(PlayerUITest, AWonTrickReachesThePileBeforeTheTurnEnds) {
  gm->RoundForTests().MutableContract().type = GameType::San;
  gm->RPC_SetCurrentPlayer(3);
  Bait& bait = *gm->CreateNewBait();
  gm->CurrentBait = &bait;
  const struct {
    int seat;
    CardType suit;
    CardValue rank;
  } plays[] = {{0, CardType::Coppe, CardValue::_7},
               {1, CardType::Coppe, CardValue::King},
               {2, CardType::Coppe, CardValue::Ace},
               {3, CardType::Spade, CardValue::Ace}};
  std::vector<Card*> cards;
  for (const auto& p : plays) {
    Card& card = Deal(p.seat, p.suit, p.rank);
    // The trick is assembled by hand, so the card is also taken out of the hand it was dealt to.
    std::erase(Seat(p.seat).Cards, &card);
    card.Show();
    card.gameObject().SetParent(&bait.gameObject());
    bait.CardsDic.push_back({&card, &Seat(p.seat)});
    cards.push_back(&card);
  }
  bait.BaitType = CardType::Coppe;
  bait.State = BaitState::Closed;
  // San has no trump: the ace of the led Coppe wins, and the ace of Spade from seat 3 does not
  // beat it.
  bait.SetResult(&Seat(2), bait.Rules().Points(GameType::San, CardType::Bastoni));  // the ace
  // A rotated view: the pile is turned with it.
  PlayerUI& view = *hub->PlayerUI_Up;
  ASSERT_EQ(Seat(2).PlayerUI, &view);
  int finished = 0;
  engine::AudioOutput::ClearRecorded();
  const double closedAt = rt.Time();
  gm->CurrentPlayer()->HasPlayed = true;  // the seat to move played the trick's last card
  view.MoveToCollectedBaits(&bait, [&] { ++finished; });

  // The trick moves under the pile at once, with its cards still its children; the callback and
  // the turn's end wait for the flight.
  EXPECT_EQ(bait.gameObject().Parent(), view.CollectedBaitsContainer);
  EXPECT_EQ(cards[0]->gameObject().Parent(), &bait.gameObject());
  EXPECT_EQ(Heard("effects"), std::vector<std::string>{"sounds/effects/BaitTake.wav"});
  rt.RunFor(0.05);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Count("RPC_OnTurnEnd"), 0);

  rt.RunUntil([&] { return finished > 0; }, 1);
  EXPECT_NEAR(rt.Time() - closedAt, view.Anim_CompletedBaitsDuration, 0.02);
  ASSERT_EQ(Count("RPC_OnTurnEnd"), 1);
  EXPECT_NEAR(First("RPC_OnTurnEnd")->time - closedAt, view.Anim_CompletedBaitsDuration, 0.02);
  EXPECT_EQ(gm->LastWinner, &Seat(2));
  EXPECT_EQ(hub->MiniMenu->RoundPointsOurs, bait.Value());  // seat 2 is the local seat's partner
  const engine::Vec3 pile = view.CollectedBaitsContainer->transform().Position();
  for (Card* card : cards) {
    EXPECT_TRUE(card->IsFlipped);
    ExpectNear(card->transform().Position(), pile);
    // Whole turns do not matter: adding 720 keeps the value positive, since fmod keeps the sign,
    // and a difference of 360 then gives 1080 mod 360 = 0.
    EXPECT_NEAR(
        std::fmod(card->transform().Rotation().z - view.transform().Rotation().z + 720, 360), 0,
        kEps);
    EXPECT_NEAR(card->transform().LocalScale().x, view.Anim_CompletedBaitsScalar, kEps);
  }

  // At the round's end the pile goes; its cards wait out of sight for the deck's refill.
  const long baitId = bait.gameObject().Id();
  view.ClearCollectedBaits();
  // A frame of no length completes the removal before the trick is looked up by its id.
  rt.Tick(0);
  EXPECT_TRUE(view.CollectedBaitsContainer->Children().empty());
  EXPECT_EQ(rt.Alive(baitId), nullptr);
  Deck& deck = *gm->Deck;
  for (Card* card : cards) {
    // The cards are moved under the deck, or they would be destroyed together with the trick they
    // were children of.
    EXPECT_EQ(card->gameObject().Parent(), &deck.gameObject());
    EXPECT_FALSE(card->gameObject().ActiveInHierarchy());
  }
  // Reset has to bring back all 32 cards, with these four active, face down and at full size again
  // after the pile's scaling.
  deck.Reset();
  EXPECT_EQ(deck.Cards.size(), 32u);
  for (Card* card : cards) {
    EXPECT_NE(std::find(deck.Cards.begin(), deck.Cards.end(), card), deck.Cards.end());
    EXPECT_TRUE(card->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(card->IsFlipped);
    EXPECT_EQ(card->transform().LocalScale(), engine::Vec3::One());
  }
}

// A played card leaves no gap: the hand closes up on this device, without a message.
TEST_F(PlayerUITest, TheHandClosesUpAfterEachCard) {
  const CardValue ranks[] = {CardValue::Ace, CardValue::King, CardValue::Queen, CardValue::Jack,
                             CardValue::_10, CardValue::_9,   CardValue::_8,    CardValue::_7};
  for (CardValue rank : ranks) Deal(0, CardType::Coppe, rank);
  PlayerUI& view = *Seat(0).PlayerUI;
  view.UpdateCards();
  rt.RunFor(gm->TransitionDuration + 0.1);
  applied.clear();
  // Ends at two cards, because a single card stays where it lies instead of going to the fan's
  // place.
  for (int left = 7; left >= 2; --left) {
    SCOPED_TRACE(left);
    Seat(0).HasPlayed = false;
    // The round plays from the hands it was given, so it is set again from the seats' present
    // cards before each card.
    StartPlay(0);
    Seat(0).RPC_PlayCard(left / 2);  // from the middle, where a gap would show most
    rt.RunFor(gm->TransitionDuration + 0.1);
    const auto places = PlayerUI::FanLayout(left, view.TotalCardDistanceMax, view.MaxCardDistance,
                                            view.BetweenCardsAngle, view.BetweenCards_Y_Distance);
    ASSERT_EQ(Seat(0).Cards.size(), places.size());
    for (int j = 0; j < left; ++j) {
      const engine::Vec3 at = Seat(0).Cards[j]->transform().LocalPosition();
      ExpectNear({at.x, at.y, 0}, {places[j].x, places[j].y, 0});
    }
    gm->CurrentBait = nullptr;  // each card in a trick of its own
  }
  EXPECT_EQ(Count("RPC_UpdateCards"), 0);
}

// The seats keep the names the match gave them; the screen shows them in the language.
TEST_F(PlayerUITest, DefaultSeatNamesAreShownInTheInterfacesLanguage) {
  const std::string arabicName = Seat(1).Name;
  EXPECT_EQ(Seat(1).PlayerUI->PlayerNameText->text, "Computer 1");
  EXPECT_EQ(Local().PlayerUI->PlayerNameText->text, "You");
  // Language 0 is Arabic. Changing it redraws the name at once, while the seat's own Name stays
  // the same.
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, 0);
  EXPECT_EQ(Seat(1).PlayerUI->PlayerNameText->text, arabicName);
  EXPECT_TRUE(Seat(1).PlayerUI->PlayerNameText->rightToLeft);
  EXPECT_EQ(Seat(1).Name, arabicName);
}

TEST_F(PlayerUITest, ProfileNameIsShownAndAMissingPhotoKeepsThePicture) {
  PlayerUI& view = *Seat(1).PlayerUI;
  const engine::Sprite before = view.PlayerPhoto->sprite;
  auto profile = std::make_shared<PlayerProfile>();
  profile->name = "Sara";
  view.SetPlayerProfile(profile);
  rt.RunFor(0.1);
  EXPECT_EQ(view.PlayerNameText->text, "Sara");
  EXPECT_EQ(view.PlayerPhoto->sprite, before);
}

}  // namespace

// A device running behind can clear the piles at round end while a trick is still
// on its way there; the landing must not touch the destroyed trick.
TEST_F(PlayerUITest, PilesClearedBeforeATrickLandsLeaveItsLandingQuiet) {
  Bait& bait = *gm->CreateNewBait();
  PlayerUI& view = *hub->PlayerUI_Up;
  int finished = 0;
  view.MoveToCollectedBaits(&bait, [&] { ++finished; });
  // The trick goes while its flight is still running. The callback still runs once, so a caller
  // waiting on it goes on, but no turn end is sent for the lost trick.
  view.ClearCollectedBaits();
  rt.RunFor(view.Anim_CompletedBaitsDuration + 0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Count("RPC_OnTurnEnd"), 0);
}
