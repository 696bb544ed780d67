// The endpoint groups; each adds its routes to the router.
#pragma once

#include "backend/ApiSupport.h"

namespace backend {

void AddAccountRoutes(Router& router, ApiContext& ctx);
void AddLeagueRoutes(Router& router, ApiContext& ctx);
void AddSocialRoutes(Router& router, ApiContext& ctx);
void AddStoreRoutes(Router& router, ApiContext& ctx);
void AddPictureRoutes(Router& router, ApiContext& ctx);

// Upload bodies may be larger than the other forms.
bool IsUploadPath(std::string_view method, std::string_view path);

// Logins and registrations, which hash a password before anything else.
bool HashesPassword(std::string_view method, std::string_view path);

// VIP membership counts until a whole day after its expiry, as the client counts it.
bool IsVip(const Account& account, Seconds now);

}  // namespace backend
