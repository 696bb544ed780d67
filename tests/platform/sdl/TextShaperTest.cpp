// Shaping and ordering of lines: Arabic joins and reads right to left, English
// inside Arabic keeps its own order, and the line's base direction follows the flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextShaper.h"

namespace sdl {
namespace {

constexpr int kPixels = 32;

class TextShaperTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = FontSet::LoadSystem().release(); }
  static void TearDownTestSuite() { delete fonts_; }
  void SetUp() override { ASSERT_NE(fonts_, nullptr) << "Noto fonts are missing"; }
  ShapedLine Shape(const std::string& s, bool rtl) {
    return ShapeLine(*fonts_, s, kPixels, false, rtl);
  }
  static FontSet* fonts_;
};
FontSet* TextShaperTest::fonts_ = nullptr;

// Clusters of the glyphs from left to right.
std::vector<int> Clusters(const ShapedLine& line) {
  std::vector<int> out;
  for (auto& g : line.glyphs) out.push_back(g.cluster);
  return out;
}

TEST_F(TextShaperTest, ArabicWordReadsRightToLeftWithJoinedLetters) {
  const std::string word = "\u0633\u0644\u0627\u0645";  // سلام
  const ShapedLine line = Shape(word, true);
  ASSERT_GE(line.glyphs.size(), 3u);
  EXPECT_TRUE(line.rightToLeft);
  EXPECT_EQ(line.glyphs.back().face, &fonts_->Get(Script::Arabic, false, kPixels));
  // The first letter (cluster 0) is the rightmost glyph: clusters fall left to right.
  const auto clusters = Clusters(line);
  EXPECT_TRUE(std::is_sorted(clusters.rbegin(), clusters.rend()));
  EXPECT_EQ(clusters.back(), 0);
  // Joined: the initial seen in the word is not the letter drawn alone.
  const uint32_t initialSeen = line.glyphs.back().glyph;
  const uint32_t isolated = Shape("\u0633", true).glyphs.at(0).glyph;
  EXPECT_NE(initialSeen, isolated);
}

TEST_F(TextShaperTest, LetterFormsDifferByPositionInTheWord) {
  // Beh alone, at the start, in the middle and at the end of a word.
  const uint32_t alone = Shape("\u0628", true).glyphs.at(0).glyph;
  const auto three = Shape("\u0628\u0628\u0628", true).glyphs;
  ASSERT_EQ(three.size(), 3u);
  const uint32_t final = three[0].glyph, medial = three[1].glyph, initial = three[2].glyph;
  EXPECT_NE(alone, initial);
  EXPECT_NE(initial, medial);
  EXPECT_NE(medial, final);
  EXPECT_NE(final, alone);
}

TEST_F(TextShaperTest, EnglishInsideArabicKeepsItsOrderAndSitsLeftOfTheArabicStart) {
  // "النتيجة Hokom 26": the Arabic word starts at the right, "Hokom 26" reads left to right.
  const std::string text = "\u0627\u0644\u0646\u062a\u064a\u062c\u0629 Hokom 26";
  const ShapedLine line = Shape(text, true);
  float hokomX = -1, digitsX = -1, arabicStartX = -1;
  for (auto& g : line.glyphs) {
    if (g.cluster == 8) hokomX = g.x;    // 'H'
    if (g.cluster == 14) digitsX = g.x;  // '2'
    if (g.cluster == 0) arabicStartX = g.x;
  }
  ASSERT_GE(hokomX, 0);
  ASSERT_GE(digitsX, 0);
  EXPECT_LT(hokomX, digitsX);
  EXPECT_LT(digitsX, arabicStartX);
  EXPECT_EQ(line.glyphs.front().face, &fonts_->Get(Script::Latin, false, kPixels));
}

TEST_F(TextShaperTest, BaseDirectionDecidesWhereANeutralEndGoes) {
  // "Hokom!" in a left-to-right line ends with '!' on the right; forced right to left,
  // the '!' goes to the left end.
  const auto ltr = Shape("Hokom!", false);
  const auto rtl = Shape("Hokom!", true);
  EXPECT_FALSE(ltr.rightToLeft);
  EXPECT_EQ(ltr.glyphs.back().cluster, 5);
  EXPECT_EQ(rtl.glyphs.front().cluster, 5);
  // Without the flag an Arabic first letter still makes the line right to left.
  EXPECT_TRUE(Shape("\u0628 x", false).rightToLeft);
}

TEST_F(TextShaperTest, PenAdvancesAndWidthCoversTheLine) {
  const auto line = Shape("Double x2", false);
  ASSERT_FALSE(line.glyphs.empty());
  for (size_t i = 1; i < line.glyphs.size(); ++i) EXPECT_GT(line.glyphs[i].x, line.glyphs[i - 1].x);
  EXPECT_GT(line.width, line.glyphs.back().x);
  EXPECT_GT(line.ascent, 0);
  EXPECT_TRUE(Shape("", true).glyphs.empty());
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::vector<uint32_t> out;
  };
  const Case kCases[] = {
      {"ab", {'a', 'b'}},
      {"\u0633\u20ac", {0x633, 0x20AC}},
      {"\xF0\x9F\x83\x81", {0x1F0C1}},
      {"a\xC3", {'a', 0xFFFD}},  // cut short
      {"\x80z", {0xFFFD, 'z'}},  // stray continuation
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
  };
  for (const auto& c : kCases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace sdl
