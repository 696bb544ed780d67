#include "players/Ai.h"

#include <algorithm>

#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizationKeys.h"
#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "platform/engine/Random.h"
#include "players/Player.h"
#include "table_view/MiniMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/UI_Manager.h"

namespace {
constexpr int kPickCount = 4;
constexpr float kPercent = 100;
constexpr float kPassBelow = 98;
constexpr float kHokomBelow = 5;
constexpr int kGoodSanCards = 3;
constexpr size_t kGoodHokomSuit = 4;
constexpr int kSanDoubleFrom = 70;
constexpr int kLockedBelow = 70;
constexpr float kCallSeconds = 0.5f;

GameManager& Gm() {
  return *GameManager::manager;
}

int HokomDoubleThreshold(float factor) {
  if (factor == 2) return 85;
  if (factor == 3) return 90;
  if (factor == 4) return 95;
  if (factor == 5) return 97;
  return 80;
}

const char* SuitKey(CardType type) {
  constexpr const char* kKeys[] = {LocalizationKeys::Bastoni, LocalizationKeys::Coppe,
                                   LocalizationKeys::Spade, LocalizationKeys::Denari};
  int i = static_cast<int>(type);
  return i >= 0 && i < kSuitCount ? kKeys[i] : LocalizationKeys::Bastoni;
}

Sounds SuitSound(CardType type) {
  return static_cast<Sounds>(static_cast<int>(Sounds::Bastoni) + static_cast<int>(type));
}

int Value(const Card* c) {
  return c->CalculateValue(Gm().GameType, Gm().HokomType);
}
bool IsTrump(const Card* c) {
  return Gm().GameType == GameType::Hokom && c->CardData.CardType == Gm().HokomType;
}
}  // namespace

bool Ai::HasGoodSanCards() const {
  auto count = std::count_if(_player->Cards.begin(), _player->Cards.end(), [](const Card* c) {
    return c->CardData.CardValue == CardValue::Ace || c->CardData.CardValue == CardValue::_10;
  });
  return count > kGoodSanCards;
}

bool Ai::HasGoodHokomCards() const {
  auto dominant = _player->GetCardTypeOfDomination();
  if (_player->GetCardsOfType(dominant).size() < kGoodHokomSuit) return false;
  bool shown = dominant == Gm().ShownCardType;
  return Gm().CurrentDraw() == 1 ? shown : !shown;
}

bool Ai::MayBid(GameType type) const {
  auto& gm = Gm();
  switch (type) {
    case GameType::Hokom:
      return gm.GameType == GameType::Bas || gm.SheriaPlayer == _player;
    case GameType::Ashkal: {
      int seat = gm.GetPlayerIndex(_player);
      int dealer = gm.DrawMakerIndex();
      return seat == dealer || seat == Helper::Wrap(dealer - 1, GameManager::kSeatCount);
    }
    default:
      return true;
  }
}

void Ai::SelectGameType() {
  auto& gm = Gm();
  auto pick = static_cast<GameType>(engine::Random::Range(0, kPickCount));
  if ((pick == GameType::San || pick == GameType::Ashkal) && !HasGoodSanCards())
    pick = GameType::Bas;
  // The computer keeps to the contracts the menu would offer a person in its seat.
  if (!MayBid(pick)) pick = GameType::Bas;
  bool pass = engine::Random::Range(0.f, kPercent) < kPassBelow || gm.DoubleFactor > 1;
  float r = engine::Random::Range(0.f, kPercent);
  if (r < kHokomBelow && gm.GameType == GameType::Bas && HasGoodHokomCards()) {
    CallHokom();
    return;
  }
  if (gm.SheriaPlayer == _player && gm.GameType == GameType::Hokom) {
    CallHokom();
    return;
  }
  if (pass || pick == GameType::Bas) {
    Pass();
    return;
  }
  if (pick != GameType::Hokom) {
    _player->Say(pick, true);
    gm.OnSelectGameType(pick);
    return;
  }
  CallHokom();
}

void Ai::Pass() {
  _player->Say(GameType::Bas, true);
  Gm().OnSelectGameType(GameType::Bas);
}

void Ai::CallHokom() {
  auto& gm = Gm();
  bool holder = gm.SheriaPlayer == _player;
  bool quiet = holder && gm.CurrentDraw() == 3;
  bool second = !gm.SheriaPlayer && gm.CurrentDraw() == 2;
  std::string key = SuitKey(gm.ShownCardType);
  Sounds sound = Sounds::Hokom;
  if (second) {
    key = LocalizationKeys::HokomThani;
    sound = Sounds::HokomThani;
  } else if (gm.GameType == GameType::Hokom) {
    sound = SuitSound(gm.ShownCardType);
  }
  if (!quiet) {
    if (SoundManager::manager) SoundManager::manager->Play(sound, true);
    _player->Say(MatchText(key), true, kCallSeconds);
  }
  if (holder && !quiet && UI_Manager::manager && UI_Manager::manager->MiniMenu)
    UI_Manager::manager->MiniMenu->SetRoundInfo(_player->Name, GameType::Hokom, gm.HokomType,
                                                gm.DoubleFactor, gm.HokomOpenLockedState, true);
  gm.OnSelectGameType(GameType::Hokom);
}

CardType Ai::SelectHokomType() {
  // A second-round Hokom names a suit other than the shown card's: the dominant one of the rest.
  auto shown = Gm().ShownCardType;
  CardType best = shown;
  size_t bestCount = 0;
  for (int s = 0; s < kSuitCount; ++s) {
    auto suit = static_cast<CardType>(s);
    if (suit == shown) continue;
    auto count = _player->GetCardsOfType(suit).size();
    if (best == shown || count > bestCount) best = suit, bestCount = count;
  }
  Gm().SetHokomThaniType(best);
  return best;
}

void Ai::MakeDoubleDecision() {
  switch (Gm().GameType) {
    case GameType::San:
    case GameType::Ashkal:
      DecideSanDouble();
      break;
    case GameType::Hokom:
      DecideHokomDouble();
      break;
    case GameType::Bas:
      break;
  }
}

void Ai::DecideSanDouble() {
  if (engine::Random::Range(0, static_cast<int>(kPercent)) >= kSanDoubleFrom)
    _player->OnDoubleSelected();
  else
    Pass();
}

void Ai::DecideHokomDouble() {
  auto& gm = Gm();
  int threshold = HokomDoubleThreshold(gm.DoubleFactor);
  if (HasGoodHokomCards() && engine::Random::Range(0, static_cast<int>(kPercent)) >= threshold) {
    int r = engine::Random::Range(0, static_cast<int>(kPercent));
    constexpr float kKeepStateAbove = 2;
    auto state =
        gm.DoubleFactor > kKeepStateAbove
            ? gm.HokomOpenLockedState
            : (r < kLockedBelow ? HokomOpenLockedState::Locked : HokomOpenLockedState::Open);
    gm.SetHokomOpenLockedState(state);
    _player->OnDoubleSelected();
    return;
  }
  Pass();
}

std::vector<Card*> Ai::GetAvailableCards() const {
  std::vector<Card*> out;
  for (auto* c : _player->Cards)
    if (c->Available()) out.push_back(c);
  return out;
}

void Ai::CalculateHighestAndLowestCards(std::vector<Card*>& cards, Card*& strongestCard,
                                        int& strongestCardValue, Card*& lowestCard,
                                        int& lowestCardValue) const {
  strongestCard = lowestCard = nullptr;
  strongestCardValue = lowestCardValue = 0;
  if (cards.empty()) return;
  // Equal values keep rank order (Ace first), so the 7 is the lowest of 9, 8 and 7.
  std::stable_sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
    if (IsTrump(a) != IsTrump(b)) return IsTrump(a);
    if (Value(a) != Value(b)) return Value(a) > Value(b);
    return static_cast<int>(a->CardData.CardValue) < static_cast<int>(b->CardData.CardValue);
  });
  strongestCard = cards.front();
  strongestCardValue = Value(strongestCard);
  auto dominant = _player->GetCardTypeOfDomination();
  auto ds = _player->GetCardsOfType(cards, dominant);
  if (ds.empty()) ds = cards;
  lowestCard = ds.back();
  lowestCardValue = Value(lowestCard);
}

void Ai::Play(Card* card) {
  if (!card) return;
  _player->SelectedCard(card);
  _player->OnPlayCard();
}

void Ai::PlayCard() {
  auto& gm = Gm();
  auto avail = GetAvailableCards();
  if (avail.empty()) avail = _player->Cards;
  Card *strongest, *lowest;
  int strongestValue, lowestValue;
  auto strongestOf = [&](std::vector<Card*> cards) {
    CalculateHighestAndLowestCards(cards, strongest, strongestValue, lowest, lowestValue);
    return strongest;
  };
  auto lowestOf = [&](std::vector<Card*> cards) {
    CalculateHighestAndLowestCards(cards, strongest, strongestValue, lowest, lowestValue);
    return lowest;
  };
  auto* bait = gm.CurrentBait;
  bool hokom = gm.GameType == GameType::Hokom;
  if (bait && bait->State == BaitState::Open) {
    auto* winning = bait->CalculateWinnerCard();
    int winningValue = winning ? Value(winning) : 0;
    bool winningTrump = winning && IsTrump(winning);
    auto suitCards = _player->GetCardsOfType(bait->BaitType);
    auto trumps = hokom ? _player->GetCardsOfType(gm.HokomType) : std::vector<Card*>{};
    bool trumpLed = bait->BaitType == gm.HokomType;
    if (!suitCards.empty()) {
      CalculateHighestAndLowestCards(suitCards, strongest, strongestValue, lowest, lowestValue);
      bool canWin = strongestValue > winningValue && (!hokom || trumpLed || !winningTrump);
      Play(canWin ? strongest : lowest);
    } else if (hokom && !trumpLed && !trumps.empty()) {
      CalculateHighestAndLowestCards(trumps, strongest, strongestValue, lowest, lowestValue);
      if (!winningTrump)
        Play(lowest);
      else if (strongestValue > winningValue)
        Play(strongest);
      else
        Play(lowestOf(avail));
    } else {
      Play(lowestOf(avail));
    }
    return;
  }
  if (gm.IsSheriaTeam(_player)) {
    auto shown = _player->GetCardsOfType(gm.ShownCardType);
    if (!shown.empty()) {
      Play(strongestOf(shown));
      return;
    }
  } else {
    std::erase_if(avail, [&](const Card* c) { return c->CardData.CardType == gm.ShownCardType; });
    if (avail.empty()) {
      Play(strongestOf(GetAvailableCards()));
      return;
    }
  }
  auto partnerSuit = _player->GetTeamMate()->GetCardTypeOfDomination();
  auto own = _player->GetCardsOfType(partnerSuit);
  Play(strongestOf(own.empty() ? avail : own));
}
