/*
 * Splits the own profile over two stores: the JSON goes to the preferences, the two credentials go
 * to the credential store, and Load puts them together again. The preference key alone decides
 * whether a profile exists, so Load does not read credentials that are left without it.
 */
#include "backend/LocalProfileStore.h"

#include "foundation/save/SavedPrefs.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/secure/CredentialStore.h"

namespace {

// An empty value deletes the stored secret, so saving a profile without a password does not leave
// the previous one for the next Load. A refused write is logged and Save goes on.
void KeepSecret(const char* key, const std::string& value) {
  auto& secrets = secure::CredentialStore::Get();
  if (value.empty()) {
    secrets.DeleteSecret(key);
  } else if (!secrets.PutSecret(key, value)) {
    engine::Log::Write("Local profile: the credential store refused a secret; it is not kept");
  }
}

std::string Key() {
  return Orvane::Save::ToString(Orvane::Save::Prefs::PlayerProfileJson);
}

}  // namespace

bool LocalProfileStore::Exists() {
  return prefs::PreferenceStore::Get().HasKey(Key());
}

std::optional<PlayerProfile> LocalProfileStore::Load() {
  auto& store = prefs::PreferenceStore::Get();
  if (!store.HasKey(Key())) return std::nullopt;
  auto profile = PlayerProfile::FromJson(store.GetString(Key()));
  if (!profile) {
    engine::Log::Write("Local profile: the stored profile is not readable; ignoring it");
    return std::nullopt;
  }
  auto& secrets = secure::CredentialStore::Get();
  // The JSON holds these two empty; a missing secret leaves them empty as well.
  profile->password = secrets.GetSecret(kPasswordSecret).value_or("");
  profile->access_token = secrets.GetSecret(kTokenSecret).value_or("");
  return profile;
}

void LocalProfileStore::Save(const PlayerProfile& profile) {
  KeepSecret(kPasswordSecret, profile.password);
  KeepSecret(kTokenSecret, profile.access_token);
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::PlayerProfileJson,
                                        profile.ToJson(PlayerProfile::JsonForm::Stored));
}

void LocalProfileStore::Delete() {
  prefs::PreferenceStore::Get().DeleteKey(Key());
  auto& secrets = secure::CredentialStore::Get();
  secrets.DeleteSecret(kPasswordSecret);
  secrets.DeleteSecret(kTokenSecret);
}
