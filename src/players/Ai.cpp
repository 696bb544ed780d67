/*
 * Makes the computer's decisions for one seat and carries them out through Player and GameManager.
 * Each decision method asks Strong() which policy applies, gets an answer from that policy and
 * then says it, stores it in the match or plays the card. Init must have set the player, and the
 * match manager must exist, before a decision is asked for.
 */
#include "players/Ai.h"

#include "computer/StandardPolicy.h"
#include "computer/StrongPolicy.h"
#include "foundation/localization/LocalizationKeys.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "match/TableRules.h"
#include "players/ComputerLevelSetting.h"
#include "players/Player.h"
#include "table_view/MiniMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/UI_Manager.h"

namespace {
constexpr float kCallSeconds = 0.5f;

GameManager& Gm() {
  return *GameManager::manager;
}

}  // namespace

rules::RandomStream& Ai::Stream() const {
  return Gm().ComputerStream(Gm().GetPlayerIndex(_player));
}

rules::SeatView Ai::View() const {
  return Gm().Round().ViewOf(Gm().GetPlayerIndex(_player));
}

bool Ai::Strong() const {
  // A level given through SetLevel wins over both the saved setting and who sits in the seat.
  if (_level) return *_level == computer::Level::Strong;
  const auto& gm = Gm();
  // A person's seat the computer plays for a moment keeps to the specified computer.
  const bool person = _player->networkPlayer.has_value() || _player == gm.LocalPlayer;
  return !person && SavedComputerLevel() == computer::Level::Strong;
}

rules::Action Ai::Strongly(rules::Decision decision) const {
  rules::SeatView view = View();
  // The view is this call's own copy, so marking it with the decision leaves the round untouched.
  view.decision = decision;
  return computer::DecideStrong(view, Stream(), _budget);
}

void Ai::SelectGameType() {
  auto& gm = Gm();
  const auto bid = Strong() ? Strongly(rules::Decision::Contract).bid
                            : computer::ChooseContract(View(), Stream());
  switch (bid) {
    case GameType::Hokom:
      CallHokom();
      break;
    // Bas is a pass, so it shares its path with a declined double.
    case GameType::Bas:
      Pass();
      break;
    default:
      _player->Say(bid, true);
      gm.OnSelectGameType(bid);
      break;
  }
}

void Ai::Pass() {
  _player->Say(GameType::Bas, true);
  Gm().OnSelectGameType(GameType::Bas);
}

void Ai::CallHokom() {
  auto& gm = Gm();
  bool holder = gm.SheriaPlayer() == _player;
  // The sheria player calling on draw 3 says and shows nothing, but the call still reaches the
  // match at the end.
  bool quiet = holder && gm.CurrentDraw() == 3;
  bool second = !gm.SheriaPlayer() && gm.CurrentDraw() == 2;
  // By default the call names the shown suit with the plain Hokom sound. On draw 2 without a
  // sheria player both become Hokom Thani; if the match is already Hokom, only the sound changes,
  // to the suit's.
  const char* key = SuitKey(gm.ShownCardType());
  Sounds sound = Sounds::Hokom;
  if (second) {
    key = LocalizationKeys::HokomThani;
    sound = Sounds::HokomThani;
  } else if (gm.GameType() == GameType::Hokom) {
    sound = SuitSound(gm.ShownCardType());
  }
  if (!quiet) {
    if (SoundManager::manager) SoundManager::manager->Play(sound, true);
    _player->Say(MatchText(key), true, kCallSeconds);
  }
  if (holder && !quiet && UI_Manager::manager && UI_Manager::manager->MiniMenu)
    UI_Manager::manager->MiniMenu->SetRoundInfo(_player->Name, GameType::Hokom, gm.HokomType(),
                                                gm.DoubleFactor(), gm.HokomOpenLockedState(), true);
  gm.OnSelectGameType(GameType::Hokom);
}

CardType Ai::SelectHokomType() {
  const auto suit =
      Strong() ? Strongly(rules::Decision::HokomType).suit : computer::ChooseHokomType(View());
  Gm().SetHokomThaniType(suit);
  return suit;
}

void Ai::MakeDoubleDecision() {
  auto& gm = Gm();
  if (gm.GameType() == GameType::Bas) return;
  const rules::Action choice =
      Strong() ? Strongly(rules::Decision::Double) : computer::ChooseDouble(View(), Stream());
  if (!choice.doubles) {
    Pass();
    return;
  }
  // Stored before OnDoubleSelected, because the announcement that follows reads the lock state
  // from the match.
  if (gm.GameType() == GameType::Hokom) gm.SetHokomOpenLockedState(choice.lock);
  _player->OnDoubleSelected();
}

void Ai::PlayCard() {
  auto& gm = Gm();
  const int seat = gm.GetPlayerIndex(_player);
  // Taken from the partner's hand itself, not from View(), and given only to the standard policy.
  const auto partnerSuit = rules::DominantSuit(gm.Round().HandOf(rules::PartnerOf(seat)));
  const rules::CardId choice =
      Strong() ? Strongly(rules::Decision::Card).card : computer::ChooseCard(View(), partnerSuit);
  Card* card = CardWith(choice, _player->Cards);
  if (!card) return;
  // OnPlayCard takes no card: it plays the one selected here.
  _player->SelectedCard(card);
  _player->OnPlayCard();
}
