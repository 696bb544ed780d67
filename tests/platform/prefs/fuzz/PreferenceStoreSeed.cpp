// Writes a small well-formed store to the path given, the fuzzer's first input.
#include "platform/prefs/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  prefs::SqlitePreferenceStore store(argv[1]);
  store.SetInt("Language", 1);
  store.SetInt("Sound", 1);
  store.SetFloat("Volume", 0.5f);
  store.SetString("PlayerProfileJson", "{\"name\":\"Sara\",\"money\":4000}");
  store.SetString("LuckyWheelTimer_StartDate", "638712345678901234");
  return 0;
}
