// The session state carried from screen to screen and into a match: the profile in use,
// the guest flag, the match's stakes and league or VIP context, the chosen card back and
// table background, the sound switch and the device's push token. One per run (S); it
// survives scene loads. Its only logic keeps the push token and the profile in step with
// the backend.
#pragma once

#include <optional>
#include <string>

#include "backend/AdminLeagueInfo.h"
#include "backend/BackendSession.h"
#include "backend/LeagueType.h"
#include "backend/PlayerProfile.h"
#include "backend/RoomInfo.h"
#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "platform/engine/Component.h"

class Bundle : public engine::Component, public BackendSession {
 public:
  static Bundle* S;

  ::CardBackgroundStore CardBackgroundStore;
  ::TableBackgroundsStore TableBackgroundsStore;

  PlayerProfilePtr PlayerProfile() const { return _playerProfile; }
  // Stores the profile and hands it the known push token (sending it when it changed).
  void PlayerProfile(PlayerProfilePtr profile);

  bool IsGuest() const { return _isGuest; }
  // Becoming a guest loads the stored profile, or a new guest.
  void IsGuest(bool isGuest);

  bool IsLeague = false;
  ::LeagueType LeagueType = LeagueType::FAST;
  int CurrentLeagueMatch = 0;
  std::string LeagueRoomId;
  std::optional<::CardBackgroundData> CardBackgroundData;
  std::optional<::TableBackgroundData> TableBackgroundData;
  int ChallengeTax = 0;
  int PrizeAmount = 0;
  std::string PrivateRoomId;
  bool SoundEnabled = true;

  const std::string& FCM_Token() const { return _fcm_token; }
  // Stores the token and sends it with the profile when it differs from the profile's.
  void FCM_Token(const std::string& token);

  bool AdminLeague = false;
  ::AdminLeagueInfo AdminLeagueInfo;

  // Position of the chosen card back in the catalogue (first entry with its product), or -1.
  int CardBackgroundIndex() const;
  // Chooses the entry at `index`; a position outside the catalogue chooses none.
  void CardBackgroundIndex(int index);
  int TableBackgroundIndex() const;
  void TableBackgroundIndex(int index);

  // Joining another player's VIP room: stakes, card back and table background.
  void SetRoomInfo(const RoomInfo& roomInfo);
  // Clears the match context; PrivateRoomId, AdminLeague and AdminLeagueInfo stay.
  void ResetRoomInfo();
  void SetLeagueInfo(::LeagueType leagueType, const std::string& leagueRoomId,
                     int currentLeagueMatch);
  void ResetLeagueInfo();
  // Deletes every saved preference.
  void DeleteAllPrefs();

  // The card back and table background the player picked for the tables they open (a look
  // bought in the store is picked): saved on the device, and chosen again whenever the match
  // context is reset, so every next table shows them. -1 picks the table's own.
  static constexpr const char* kChosenCardBackKey = "ChosenCardBackground";
  static constexpr const char* kChosenTableKey = "ChosenTableBackground";
  void ChooseCardBackground(int index);
  void ChooseTableBackground(int index);

  // BackendSession
  PlayerProfilePtr SessionProfile() const override { return _playerProfile; }
  void SessionAdminLeague(bool joined) override { AdminLeague = joined; }
  void SessionAdminLeagueInfo(const ::AdminLeagueInfo& info) override { AdminLeagueInfo = info; }
  void SessionPushToken(const std::string& token) override { FCM_Token(token); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Copies the push token into the profile and sends the profile when they differ.
  void SyncPushToken();
  void ApplyChosenLooks();

  PlayerProfilePtr _playerProfile;
  bool _isGuest = false;
  std::string _fcm_token;
};
