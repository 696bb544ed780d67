// The interface language as stored under the "Language" preference.
#pragma once

#include <cstdint>

namespace Orvane::Save {

enum class Language : int32_t { Arabic = 0, English = 1, Not_SET = 2 };

}  // namespace Orvane::Save
