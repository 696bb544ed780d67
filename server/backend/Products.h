// The purchasable product names a profile's "products" list may hold.
#pragma once

#include <string_view>

namespace backend {

bool IsKnownProduct(std::string_view name);

}  // namespace backend
