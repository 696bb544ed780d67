// A stored account in the JSON form of the client's profile record. Other
// players see the public form, without e-mail, push token or friend list.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "backend/PictureStore.h"
#include "backend/Records.h"

namespace backend {

nlohmann::json OwnProfileJson(const Account& account, const PictureStore& pictures);
nlohmann::json PublicProfileJson(const Account& account, const PictureStore& pictures);
nlohmann::json PublicProfilesJson(const std::vector<Account>& accounts,
                                  const PictureStore& pictures);

}  // namespace backend
