// The prize of a free game (daily gift, lucky wheel, scratch card): added to the session's
// profile, which is then sent. A refusal is said in the quick error dialog and the prize
// stays in the profile, to reach the server with the next update that succeeds.
#pragma once

#include <string>

enum class Currency { Money, Jewelry };

// False, and nothing granted, for a guest or without a profile. `failureText` is shown when
// the backend refuses; empty, the backend's own message is.
bool GrantReward(Currency currency, int amount, const std::string& failureText = "");
