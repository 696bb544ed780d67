// The money of an online match: the entry fee when the match scene starts, the
// result when the match ends (a league match reports its winners and moves on
// to the series' next room, or pays the league prize after the last one), and
// the withdrawal of a player who leaves before the end. Money changes on the
// session's profile first; the profile is then sent, and a failed send never
// undoes the change.
#include "backend/BackendManager.h"
#include "backend/Error.h"
#include "backend/PlayerProfile.h"
#include "economy/Bundle.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/GameManager.h"
#include "match/LeaguePrize.h"
#include "online/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"
#include "players/Player.h"

namespace {

void ShowError(const Error& error) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(error.message);
}

void LogError(const Error& error) {
  engine::Log::Write("UpdatePlayerProfile : " + error.message);
}

// The session's profile when this device settles money: online with an account.
PlayerProfilePtr SettlingProfile() {
  if (room::RoomService::Get().OfflineMode() || !Bundle::S || Bundle::S->IsGuest()) return nullptr;
  return Bundle::S->PlayerProfile();
}

void SendProfile(const PlayerProfilePtr& profile, BackendManager::OnDone onSuccess,
                 BackendManager::OnError onError) {
  if (BackendManager::S)
    BackendManager::S->UpdatePlayerProfile(profile->access_token, profile, std::move(onSuccess),
                                           std::move(onError));
}

// Answers arrive later; the controller they find is the one of the scene then.
void LeaveForMainMenu() {
  if (GameManager::manager) GameManager::manager->GoToMainMenu();
}

void CountResult(PlayerProfile& profile, bool weWin) {
  if (weWin)
    ++profile.winCount;
  else
    ++profile.loseCount;
}

// Leaves the finished league match's room for the series' next one.
void NextLeagueMatch(const PlayerProfilePtr& profile) {
  room::RoomService::Get().LeaveRoom();
  BackendManager::S->GetLeagueRoom(
      profile->access_token,
      [](const std::string& roomCode) {
        // A player of the series who withdrew never comes: the creator's wait gives
        // the computer that seat instead of keeping the others waiting for ever.
        if (NetworkManager::S) NetworkManager::S->JoinRoom(true, true, roomCode);
        if (auto* s = Bundle::S) {
          s->IsLeague = true;
          s->LeagueRoomId = roomCode;
          ++s->CurrentLeagueMatch;
        }
      },
      [](const Error& error) {
        ShowError(error);
        LeaveForMainMenu();
      });
}

}  // namespace

void GameManager::RemoveChallengeTax() {
  auto profile = SettlingProfile();
  if (!profile) return;
  profile->money -= Bundle::S->ChallengeTax;
  profile->SaveAdditionalData();
  SendProfile(profile, {}, LogError);
}

void GameManager::SetPrize() {
  const bool weWin = Match.Winner() == LocalTeam();
  auto profile = SettlingProfile();
  if (!profile) return;
  auto& bundle = *Bundle::S;
  if (!bundle.IsLeague) {
    if (weWin) {
      profile->money += bundle.PrizeAmount;
      profile->totalMoney += bundle.PrizeAmount;
    }
    CountResult(*profile, weWin);
    if (bundle.AdminLeague) {
      profile->league_points += weWin ? 1 : -1;
      bundle.AdminLeague = false;
    }
    profile->SaveAdditionalData();
    SendProfile(profile, {}, LogError);
    return;
  }
  if (!BackendManager::S) return;
  // Only the winners are reported: the server records every id it is sent as a winner.
  // A seat whose player left is the computer's now and no longer counts.
  std::vector<int> winners;
  for (auto* seat : Players)
    if (IsOurTeam(seat) == weWin && seat->PlayerProfile() && seat->networkPlayer)
      winners.push_back(seat->PlayerProfile()->id);
  const LeaguePrize prize = LeaguePrizeOf(bundle.LeagueType);
  BackendManager::S->FinishLeague(
      winners, bundle.LeagueRoomId, profile->access_token,
      // Nothing here needs the match scene, which may be gone by the time the answer comes.
      [profile, prize, weWin] {
        auto* session = Bundle::S;
        if (!session) return;
        CountResult(*profile, weWin);
        if (session->CurrentLeagueMatch >= prize.matches) {
          const int money = weWin ? prize.win : prize.loss;
          profile->money += money;
          profile->totalMoney += money;
          SendProfile(profile, LeaveForMainMenu, ShowError);
          session->ResetRoomInfo();
          return;
        }
        NextLeagueMatch(profile);
        SendProfile(profile, {}, {});
      },
      [](const Error& error) {
        // Without the result recorded the series cannot go on: back to the main menu.
        ShowError(error);
        LeaveForMainMenu();
      });
}

void GameManager::GoToMainMenu() {
  const bool withdrawing = !GameOver;
  const bool league = Bundle::S && Bundle::S->IsLeague;
  const ::LeagueType leagueType = league ? Bundle::S->LeagueType : LeagueType::FAST;
  if (Bundle::S) Bundle::S->ResetRoomInfo();
  if (NetworkManager::S) NetworkManager::S->LeaveRoom(true);
  // Leaving a finished match is no withdrawal; leaving one still played is.
  auto profile = SettlingProfile();
  if (!profile || !withdrawing) return;
  ++profile->withdrawCount;
  SendProfile(profile, {}, {});
  // The series goes on without this player, so the others are not kept waiting for it.
  if (league && BackendManager::S)
    BackendManager::S->LeaveLeague(leagueType, profile->access_token, {}, {});
}
