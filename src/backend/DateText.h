// Reading a date-time the backend sends: "2025-03-05", "2025-03-05 14:30:00",
// "2025-03-05T14:30:00(.fff)(Z|+hh:mm)" or the day-month-year form the client sends
// ("5-3-2025"). A zone suffix is accepted and the time kept as written (local).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Tick count of the date-time, or nothing when the text is not one of those forms.
std::optional<int64_t> ParseDateTimeTicks(const std::string& text);
