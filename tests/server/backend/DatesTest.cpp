/*
 * Checks the conversion of date text to a count of seconds from 1970 and back to ISO text, along
 * with the special date that stands for no expiry.
 */
#include "backend/Dates.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(DatesTest, ParsesTheClientsFormAndIsoAlike) {
  struct Case {
    const char* text;
    const char* iso;  // nullptr = refused
  };
  // Day-month-year may drop leading zeros, but the ISO form may not. Fractions of a second are cut
  // off, and a final Z is accepted while a numeric offset such as +03:00 is refused.
  const Case kCases[] = {
      {"5-3-2025", "2025-03-05T00:00:00"},
      {"05-03-2025", "2025-03-05T00:00:00"},
      {"29-2-2024", "2024-02-29T00:00:00"},
      {"31-12-9999", "9999-12-31T00:00:00"},
      {"2025-03-05", "2025-03-05T00:00:00"},
      {"2025-03-05T14:07", "2025-03-05T14:07:00"},
      {"2025-03-05T14:07:09", "2025-03-05T14:07:09"},
      {"2025-03-05T14:07:09.1234567", "2025-03-05T14:07:09"},
      {"2025-03-05T14:07:09Z", "2025-03-05T14:07:09"},
      {"1969-07-20 20:17:40", "1969-07-20T20:17:40"},
      {"29-2-2025", nullptr},  // not a leap year
      {"31-4-2025", nullptr},
      {"0-1-2025", nullptr},
      {"1-13-2025", nullptr},
      {"2025-3-5", nullptr},
      {"2025-03-05T24:00", nullptr},
      {"2025-03-05T14:07+03:00", nullptr},
      {"5/3/2025", nullptr},
      {"", nullptr},
      {"tomorrow", nullptr},
  };
  for (const auto& c : kCases) {
    const auto parsed = ParseDate(c.text);
    if (!c.iso) {
      EXPECT_FALSE(parsed) << c.text;
    } else {
      // This must stop the test on failure, because the next line dereferences the result.
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(FormatIsoLocal(*parsed), c.iso) << c.text;
    }
  }
}

TEST(DatesTest, FormatsTheEpochAndUtcMarker) {
  EXPECT_EQ(FormatIsoLocal(0), "1970-01-01T00:00:00");
  // A day has 86400 seconds, so 86399 is the last second of the first day.
  EXPECT_EQ(FormatIsoUtc(86399), "1970-01-01T23:59:59Z");
  // Times before 1970 must round down to the previous day; rounding towards zero would land on the
  // wrong date.
  EXPECT_EQ(FormatIsoLocal(-1), "1969-12-31T23:59:59");
}

TEST(DatesTest, TheClientsZeroDateMeansNever) {
  EXPECT_TRUE(IsNeverDate("1-1-1"));
  EXPECT_FALSE(IsNeverDate("1-1-2001"));
}

}  // namespace
}  // namespace backend
