// Text rules of the room protocol: names counted in code points, and what a
// peer sent made safe before it is quoted in a reply or a log line.
#include <gtest/gtest.h>

#include "platform/room/RoomProtocol.h"

using namespace room::protocol;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(RoomProtocolTest, CodePointCountReadsUtf8AndRejectsWhatIsNot) {
  struct Case {
    const char* name;
    std::string text;
    int count;
  };
  // One bad sequence spoils the whole text: "a\xc3" gives -1, not 1 for the valid start. The mixed
  // case is 2 + 2 + 4 = 8 bytes but counts as 3.
  const Case cases[] = {
      {"ascii", "abc", 3},
      {"two-byte", "\u00e9\u00e9", 2},
      {"arabic and emoji", "\u0628\u0644\U0001F600", 3},
      {"cut inside a character", "a\xc3", -1},
      {"stray continuation byte", "\x80", -1},
      {"overlong slash", "\xc0\xaf", -1},
      {"surrogate", "\xed\xa0\x80", -1},
      {"past U+10FFFF", "\xf4\x90\x80\x80", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePointCount(c.text), c.count) << c.name;
}

TEST(RoomProtocolTest, NamesAreCountedInCharactersAndHoldNoControls) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  // The limit of 64 counts characters, not bytes: 64 two-byte characters pass with 128 bytes,
  // while 65 plain letters fail. Control characters and line separators are refused so that a name
  // cannot start a new line where it is quoted.
  const Case cases[] = {
      {"64 two-byte characters", Repeat("\u00e9", 64), true},
      {"65 characters", Repeat("a", 65), false},
      {"33 two-byte characters", Repeat("\u00e9", 33), true},
      {"newline", "room\nrefused: actor 1", false},
      {"carriage return", "a\rb", false},
      {"DEL", "a\x7f", false},
      {"C1 control", "a\u0085", false},
      {"line separator", "a\u2028b", false},
      {"invalid UTF-8", "a\xff", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNameText(c.text), c.ok) << c.name;
  EXPECT_TRUE(IsNameText("", /*mayBeEmpty=*/true));
}

TEST(RoomProtocolTest, PrintableCutsAtWholeCharactersAndEscapesControls) {
  // The limit of 4 covers the kept characters, one "a" and three two-byte ones; the dots come on
  // top.
  EXPECT_EQ(Printable("a" + Repeat("\u00e9", 40), 4), "a\u00e9\u00e9\u00e9...");
  EXPECT_EQ(Printable("one\ntwo"), "one\\x0atwo");
  EXPECT_EQ(Printable("bad\xc3"), "bad\\xc3");
  // A valid but unprintable character is escaped byte by byte.
  EXPECT_EQ(Printable("\u0085"), "\\xc2\\x85");
  // A text of exactly the limit is not cut and gets no dots.
  EXPECT_EQ(Printable("short", 5), "short");
}

}  // namespace
