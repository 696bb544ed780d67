// Calendar dates as the backend stores and sends them. Stored values are whole
// seconds since 1970-01-01 00:00:00 of a zone-less calendar (UTC for the
// server's own timestamps, the player's wall clock for a VIP expiry), so a
// date the client sends comes back as the same calendar date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

using Seconds = std::int64_t;

// The current time in seconds since the epoch (UTC).
Seconds NowSeconds();

// "2025-03-05T14:07:09", no zone designator: read as local time by a general
// date-time parser, and so stable across the client's round trip.
std::string FormatIsoLocal(Seconds when);

// "2025-03-05T14:07:09Z", for the server's own timestamps.
std::string FormatIsoUtc(Seconds when);

// Accepts day-month-year ("5-3-2025", the client's form) and ISO 8601
// ("2025-03-05", "2025-03-05T14:07", "2025-03-05T14:07:09[.fff][Z]").
// Rejects impossible dates (31-2-2025) and anything else.
std::optional<Seconds> ParseDate(std::string_view text);

// The client's text for "never VIP" (its zero tick count printed as a date).
bool IsNeverDate(std::string_view text);

}  // namespace backend
