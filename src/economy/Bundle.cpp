/*
 * Holds the session's profile, match context and looks, and registers itself as
 * BackendManager::Session so that the backend reaches the same state. The profile and the push
 * token may arrive in either order, since both setters end in SyncPushToken, which acts only on a
 * difference. Looks are held as copies of catalogue entries but saved and exchanged as indexes; a
 * room's looks replace the player's own until ResetRoomInfo brings the saved choice back.
 */
#include "economy/Bundle.h"

#include "backend/BackendManager.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

Bundle* Bundle::S = nullptr;

namespace {

constexpr int kSoundOn = 1;

// Matches by Product because the chosen entry is a copy, not a pointer into the catalogue. No
// choice and a product that is not listed both give -1.
template <typename Entry>
int IndexOfProduct(const std::vector<Entry>& entries, const std::optional<Entry>& chosen) {
  if (!chosen) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Product == chosen->Product) return static_cast<int>(i);
  return -1;
}

template <typename Entry>
std::optional<Entry> EntryAt(const std::vector<Entry>& entries, int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return std::nullopt;
  return entries[index];
}

}  // namespace

void Bundle::Awake() {
  if (S && S != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  S = this;
  BackendManager::Session = this;
  gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void Bundle::Start() {
  if (S != this) return;
  SoundEnabled =
      prefs::PreferenceStore::Get().GetInt(Orvane::Save::SavedPrefs::Sound(), kSoundOn) == kSoundOn;
  // The saved indexes are looked up now, so the catalogues must be filled before this; against an
  // empty one both looks become none.
  ApplyChosenLooks();
}

void Bundle::OnDestroy() {
  if (S != this) return;
  S = nullptr;
  if (BackendManager::Session == this) BackendManager::Session = nullptr;
}

void Bundle::PlayerProfile(PlayerProfilePtr profile) {
  _playerProfile = std::move(profile);
  SyncPushToken();
}

void Bundle::IsGuest(bool isGuest) {
  _isGuest = isGuest;
  // Goes through the setter so that a known push token reaches the loaded profile too. Passing
  // false leaves the current profile in place.
  if (isGuest) PlayerProfile(::PlayerProfile::LoadLocalPlayerProfile());
}

void Bundle::FCM_Token(const std::string& token) {
  _fcm_token = token;
  SyncPushToken();
}

void Bundle::SyncPushToken() {
  if (_fcm_token.empty() || !_playerProfile || _playerProfile->fcm_token == _fcm_token) return;
  // Written before the update, since the profile sent has to carry the new token.
  _playerProfile->fcm_token = _fcm_token;
  if (BackendManager::S)
    BackendManager::S->UpdatePlayerProfile(_playerProfile->access_token, _playerProfile, nullptr,
                                           nullptr);
}

int Bundle::CardBackgroundIndex() const {
  return IndexOfProduct(CardBackgroundStore.CardBackgrounds, CardBackgroundData);
}

void Bundle::CardBackgroundIndex(int index) {
  CardBackgroundData = EntryAt(CardBackgroundStore.CardBackgrounds, index);
}

int Bundle::TableBackgroundIndex() const {
  return IndexOfProduct(TableBackgroundsStore.TableBackgrounds, TableBackgroundData);
}

void Bundle::TableBackgroundIndex(int index) {
  TableBackgroundData = EntryAt(TableBackgroundsStore.TableBackgrounds, index);
}

void Bundle::SetRoomInfo(const RoomInfo& roomInfo) {
  ChallengeTax = roomInfo.tax;
  PrizeAmount = roomInfo.prize_amount;
  CardBackgroundIndex(roomInfo.card_cover);
  TableBackgroundIndex(roomInfo.table_cover);
}

void Bundle::ResetRoomInfo() {
  ResetLeagueInfo();
  ChallengeTax = 0;
  PrizeAmount = 0;
  // SetRoomInfo does not save the room's looks, so the store still holds the player's own.
  ApplyChosenLooks();
}

void Bundle::ChooseCardBackground(int index) {
  // Saved without a range check; EntryAt turns an index outside the catalogue into no choice.
  prefs::PreferenceStore::Get().SetInt(kChosenCardBackKey, index);
  CardBackgroundIndex(index);
}

void Bundle::ChooseTableBackground(int index) {
  prefs::PreferenceStore::Get().SetInt(kChosenTableKey, index);
  TableBackgroundIndex(index);
}

void Bundle::ApplyChosenLooks() {
  auto& store = prefs::PreferenceStore::Get();
  CardBackgroundIndex(store.GetInt(kChosenCardBackKey, -1));
  TableBackgroundIndex(store.GetInt(kChosenTableKey, -1));
}

void Bundle::SetLeagueInfo(::LeagueType leagueType, const std::string& leagueRoomId,
                           int currentLeagueMatch) {
  LeagueRoomId = leagueRoomId;
  LeagueType = leagueType;
  CurrentLeagueMatch = currentLeagueMatch;
  IsLeague = true;
}

void Bundle::ResetLeagueInfo() {
  IsLeague = false;
  LeagueType = ::LeagueType::FAST;
  CurrentLeagueMatch = 0;
  LeagueRoomId.clear();
}

void Bundle::DeleteAllPrefs() {
  // The stored profile's credentials go with it.
  ::PlayerProfile::DeleteLocalPlayerProfile();
  prefs::PreferenceStore::Get().DeleteAll();
}
