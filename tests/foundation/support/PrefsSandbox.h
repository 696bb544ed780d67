// Gives a test its own preference store: a real SQLite file in a fresh temp
// directory, installed as the process's store for the test's lifetime.
#pragma once

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/TempDir.h"

class PrefsSandbox {
 public:
  PrefsSandbox() { Open(); }
  ~PrefsSandbox() { prefs::PreferenceStore::Install(nullptr); }
  // Closes the file and opens it again, as a restart of the application does.
  void Restart() {
    prefs::PreferenceStore::Install(nullptr);
    Open();
  }
  prefs::PreferenceStore& store() { return prefs::PreferenceStore::Get(); }

 private:
  void Open() {
    prefs::PreferenceStore::Install(prefs::SqlitePreferenceStore::InDirectory(dir_.path()));
  }
  TempDir dir_;
};
