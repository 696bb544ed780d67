// The packages of ready-made chat messages: package n is unlocked by owning its Product.
#pragma once

#include <string>
#include <vector>

#include "economy/Product.h"

struct PredefinedMessagesData {
  std::string NameLocalizationKey;
  ::Product Product = Product::Messages_1;
  std::vector<std::string> PredefinedMessagesKeys;  // translation keys of the messages
  float Price = 0;                                  // in jewelry
};

struct MessagesStore {
  std::vector<PredefinedMessagesData> MessagesPackages;
};
