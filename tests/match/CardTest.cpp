// Card values, the deck asset and the deck's refill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "match/Card.h"
#include "match/Deck.h"
#include "match/DeckData.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Runtime.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"
#include "tests/support/RoundPosition.h"

using test_support::MatchTable;

// Prices a rank three ways: as trump under Hokom, as a plain card under Hokom, and under the other
// contracts, where naming its suit as trump changes nothing. Two ranks differ between the columns:
// the Jack falls from 20 to 2 and the nine from 14 to 0.
TEST(CardValue, FollowsTheTrumpAndPlainColumns) {
  struct Case {
    CardValue rank;
    int trump, plain;
  };
  const Case cases[] = {
      {CardValue::Ace, 11, 11}, {CardValue::King, 4, 4},  {CardValue::Queen, 3, 3},
      {CardValue::Jack, 20, 2}, {CardValue::_10, 10, 10}, {CardValue::_9, 14, 0},
      {CardValue::_8, 0, 0},    {CardValue::_7, 0, 0},    {CardValue::_2, 0, 0}};
  for (auto& c : cases) {
    CardData trump{CardType::Spade, c.rank, {}};
    CardData plain{CardType::Coppe, c.rank, {}};
    EXPECT_EQ(Card::CalculateValue(trump, GameType::Hokom, CardType::Spade), c.trump)
        << Name(c.rank);
    EXPECT_EQ(Card::CalculateValue(plain, GameType::Hokom, CardType::Spade), c.plain)
        << Name(c.rank);
    // The trump suit named under another contract is a plain suit.
    for (auto t : {GameType::San, GameType::Ashkal, GameType::Bas})
      EXPECT_EQ(Card::CalculateValue(trump, t, CardType::Spade), c.plain) << Name(c.rank);
  }
  // An Ace is worth 11 in both columns above, so the 0 here comes from the contract number: 7 does
  // not fall back on the plain column.
  EXPECT_EQ(Card::CalculateValue({CardType::Spade, CardValue::Ace, {}}, static_cast<GameType>(7),
                                 CardType::Spade),
            0);
}

// The totals follow from the columns above. A plain suit adds up to 11 + 4 + 3 + 2 + 10 = 30 and
// the trump suit to 11 + 4 + 3 + 20 + 10 + 14 = 62. Hokom therefore gives 62 + 3 * 30 = 152, and
// San 4 * 30 = 120.
TEST(CardValue, DeckTotalsAre152UnderHokomAnd120OtherwiseAndTheAssetHoldsEachCardOnce) {
  auto& deck = DeckData::Default();
  ASSERT_EQ(deck.Cards.size(), 32u);
  int hokom = 0, san = 0;
  for (auto& c : deck.Cards) {
    hokom += Card::CalculateValue(c, GameType::Hokom, CardType::Denari);
    san += Card::CalculateValue(c, GameType::San, CardType::Denari);
  }
  EXPECT_EQ(hokom, 152);
  EXPECT_EQ(san, 120);
}

TEST(DeckData, RefusesFilesThatAreNotTheWholeDeck) {
  auto dir = std::filesystem::temp_directory_path() / "majlis_deck_test";
  std::filesystem::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& body) {
    // The stream is a temporary, so it flushes and closes at the end of this statement, before
    // Load opens the path.
    std::ofstream(dir / name) << body;
    return (dir / name).string();
  };
  std::string entry = R"({"CardType":"Coppe","CardValue":"Ace","Sprite":"x.png"})";
  std::string cards;
  // The same valid entry 32 times over: the count is right, so a check of the count alone would
  // let dup.json through.
  for (int i = 0; i < 32; ++i) cards += (i ? "," : "") + entry;
  const std::pair<std::string, std::string> bad[] = {
      {"dup.json", R"({"Cards":[)" + cards + "]}"},
      {"short.json", R"({"Cards":[)" + entry + "]}"},
      {"rank.json", R"({"Cards":[{"CardType":"Coppe","CardValue":"_6"}]})"},
      {"suit.json", R"({"Cards":[{"CardType":"Hearts","CardValue":"Ace"}]})"},
      {"junk.json", "not json"}};
  for (auto& [name, body] : bad) {
    DeckData out;
    // One placeholder card is already in the deck, so a failed Load that cleared or partly filled
    // it would show as a size other than 1.
    out.Cards.push_back({});
    std::string error;
    EXPECT_FALSE(DeckData::Load(write(name, body), out, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(out.Cards.size(), 1u) << name << " changed the deck";
  }
  std::filesystem::remove_all(dir);
}

TEST(Card, AvailabilityTintsOnlyAFaceUpCard) {
  MatchTable table;
  auto& card = table.Take("CA");
  card.Available(false);
  EXPECT_EQ(card.Image->color, engine::Color::White()) << "a face-down card keeps its tint";
  // The call before this left the tint alone because the card was face down. The same call is
  // repeated after the turn to show that the face makes the difference.
  card.Show();
  card.Available(false);
  EXPECT_EQ(card.Image->color, engine::Color::Grey());
  card.Available(true);
  EXPECT_EQ(card.Image->color, engine::Color::White());
}

TEST(Card, DragOutsideTheOwnTurnPutsTheCardBack) {
  MatchTable table;
  auto& gm = table.Game();
  gm.GamePhase(GamePhase::GamePlay);
  auto& card = table.Take("CA");
  table.SetHand(0, {&card, &table.Take("C7")});
  test_support::StartPlay(gm, 0);
  // This is the place the refused drags below must restore.
  card.transform().Position({10, 20, 0});
  card.OnBeginDrag({{10, 20}, {}});
  card.OnDrag({{50, 300}, {}});
  EXPECT_EQ(card.transform().Position().y, 300);
  gm.RPC_SetCurrentPlayer(1);  // not the person's turn: not draggable
  card.OnEndDrag({{50, 300}, {}});
  EXPECT_EQ(card.transform().Position(), (engine::Vec3{10, 20, 0}));
  EXPECT_EQ(table.Applied("RPC_PlayCard"), 0);

  gm.RPC_SetCurrentPlayer(0);  // the person's turn, but released below the start
  // OnTurnStart is called by hand because the message above it names the current seat and the drag
  // needs the person's turn to be open.
  table.Person().OnTurnStart();
  card.OnBeginDrag({{10, 20}, {}});
  card.OnEndDrag({{10, 0}, {}});
  EXPECT_EQ(card.transform().Position(), (engine::Vec3{10, 20, 0}));
  EXPECT_EQ(table.Applied("RPC_PlayCard"), 0);

  // Released at y 200, well above the start at 20. The count reaches exactly 1, so neither earlier
  // release sent a play.
  card.OnBeginDrag({{10, 20}, {}});
  card.OnEndDrag({{10, 200}, {}});
  EXPECT_EQ(table.Applied("RPC_PlayCard"), 1);
}

TEST(Deck, RefillKeepsSurvivorsAndRecreatesTheRestInAssetOrder) {
  MatchTable table;
  auto& deck = *table.Game().Deck;
  ASSERT_EQ(deck.Cards.size(), 32u);
  // A copy of the pointers: the comparison after Reset asks for the same card objects in the same
  // order, not just equal cards.
  auto before = deck.Cards;
  deck.Reset();
  EXPECT_EQ(deck.Cards, before) << "a full deck creates nothing";

  // The card leaves the list before its object is destroyed, so the list holds no dangling pointer
  // when Reset looks for what is missing. The replacement goes to the end: the asset's entry 3 is
  // found at index 31.
  auto* taken = deck.Cards[3];
  deck.Cards.erase(deck.Cards.begin() + 3);
  table.Runtime().Destroy(taken->gameObject());
  // A survivor is kept as an object, but Reset must still make it available again.
  deck.Cards.front()->Available(false);
  deck.Reset();
  ASSERT_EQ(deck.Cards.size(), 32u);
  EXPECT_TRUE(deck.Cards.front()->Available());
  EXPECT_TRUE(deck.Cards.back()->CardData.SameCard(DeckData::Default().Cards[3]));

  // The order of the child objects follows the list, so the new card is the last child too.
  EXPECT_EQ(deck.gameObject().Children().back(), &deck.Cards.back()->gameObject());

  // A thrown-in hand's cards come back as they were made, under the survivors in the
  // asset's order.
  Card* first = deck.Cards[0];
  Card* fifth = deck.Cards[5];
  // Recycled in the reverse of the asset's order. Finding first at 30 and fifth at 31 afterwards
  // shows that Reset sorts by the asset and not by the order of return.
  for (Card* card : {fifth, first}) {
    std::erase(deck.Cards, card);
    // Face, position and scale are all disturbed, so the checks after Reset see them restored.
    card->Show();
    card->transform().LocalPosition({40, 50, 0});
    card->transform().LocalScale({2, 2, 2});
    deck.Recycle(card);
  }
  deck.Reset();
  ASSERT_EQ(deck.Cards.size(), 32u);
  // Compared by pointer: the recycled objects themselves return, no new ones are made for them.
  EXPECT_EQ(deck.Cards[30], first);
  EXPECT_EQ(deck.Cards[31], fifth);
  const auto& children = deck.gameObject().Children();
  EXPECT_EQ(children[children.size() - 2], &first->gameObject());
  EXPECT_EQ(children.back(), &fifth->gameObject());
  for (Card* card : {first, fifth}) {
    EXPECT_TRUE(card->IsFlipped);
    EXPECT_EQ(card->transform().LocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(card->transform().LocalScale(), engine::Vec3::One());
  }

  // With an empty list and nothing newly recycled, the whole deck is rebuilt, so every index
  // matches the asset.
  deck.Cards.clear();
  deck.Reset();
  for (int i = 0; i < 32; ++i)
    EXPECT_TRUE(deck.Cards[i]->CardData.SameCard(DeckData::Default().Cards[i])) << i;
}
