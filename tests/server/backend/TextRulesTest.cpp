/*
 * Checks the text rules directly, without a server. CheckText gives nothing for accepted text and
 * a message for refused text, so EXPECT_FALSE here means accepted.
 */
#include "backend/TextRules.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(TextRulesTest, CountsCharactersNotBytes) {
  const TextLimit limit{1, 3};
  EXPECT_FALSE(CheckText("name", "\xD8\xB9\xD9\x84\xD9\x8A", limit));  // three Arabic letters
  // Four letters in 8 bytes exceed the limit of 3, while the 6 bytes above pass as three letters.
  EXPECT_TRUE(CheckText("name", "\xD8\xB9\xD9\x84\xD9\x8A\xD9\x8A", limit));
  EXPECT_EQ(*CheckText("name", "", limit), "name must not be empty");
}

TEST(TextRulesTest, RefusesBrokenUtf8AndControls) {
  // Wide enough that length cannot be the cause of a refusal.
  const TextLimit limit{0, 100};
  // Covers an overlong form, a cut-off sequence, a surrogate and control characters, including the
  // two-byte ones from U+0080 to U+009F. The literal before "b" is split because b would count as
  // a hex digit of the escape.
  for (const char* text :
       {"\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "tab\there", "nul\x01", "\xFF", "del\x7F",
        "a\xC2\x85"
        "b",
        "\xC2\x80", "\xC2\x9F"})
    EXPECT_TRUE(CheckText("x", text, limit)) << text;
  EXPECT_FALSE(CheckText("x", "O'Brien; DROP TABLE--", limit));
  EXPECT_FALSE(CheckText("x",
                         "no\xC2\xA0"
                         "break",
                         limit));  // U+00A0 is a space, not a control
}

TEST(TextRulesTest, EmailShapes) {
  struct Case {
    const char* email;
    bool ok;
  };
  // Each refused address breaks one shape rule, such as a missing part, a second @ or a space.
  const Case kCases[] = {{"a@b.co", true},
                         {"o'brien@example.com", true},
                         {"\xD8\xB9@\xD9\x84.co", true},
                         {"ab.co", false},
                         {"@b.co", false},
                         {"a@b", false},
                         {"a@b.", false},
                         {"a@@b.co", false},
                         {"a b@c.co", false}};
  for (const auto& c : kCases) EXPECT_EQ(LooksLikeEmail(c.email), c.ok) << c.email;
}

}  // namespace
}  // namespace backend
