// Reading scripts and command lines: every step's words, and refusals that name the line.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"

namespace app {
namespace {

TEST(ScriptTest, ReadsEveryStep) {
  // The source has 21 lines, of which the comment and the blank one give no step, so 19 steps
  // remain. Adding a line in the middle shifts the indexes checked below.
  const ParsedScript s = ParseScript(
      "# comment\n"
      "wait 1.5\n"
      "\n"
      "wait-for ScoreMenu/Panel 20\n"
      "tap \"Card Spade Ace\"\n"
      "drag Card 0 300\n"
      "play-card\n"
      "play-round 90\n"
      "press escape\n"
      "expect-text Title Second  Draw \n"
      "language en\n"
      "screenshot out/a b.png\n"
      "quit\n"
      "tap-text Play as guest\n"
      "type سارة x\n"
      "press shift-tab\n"
      "wait-for-text Money 4000\n"
      "wait-for-text \"Money 4000\" 5\n"
      "wait-for-text Play offline\n"
      "expect-scene 3\n"
      "window 800x450\n");
  ASSERT_EQ(s.error, "");
  // Fatal, because the checks below index the steps directly and would read past the end of a
  // shorter list.
  ASSERT_EQ(s.steps.size(), 19u);
  EXPECT_FLOAT_EQ(s.steps[0].seconds, 1.5f);
  EXPECT_EQ(s.steps[0].line, 2);
  EXPECT_EQ(s.steps[1].target, "ScoreMenu/Panel");
  EXPECT_FLOAT_EQ(s.steps[1].seconds, 20);
  // The quotes make one word of a name with spaces and are not kept in it. Without them the second
  // word would be refused, as "tap A B" is in the next test.
  EXPECT_EQ(s.steps[2].target, "Card Spade Ace");
  EXPECT_FLOAT_EQ(s.steps[3].dy, 300);
  EXPECT_EQ(s.steps[4].kind, Step::Kind::PlayCard);
  EXPECT_GT(s.steps[4].seconds, 0);  // a default wait for the turn
  EXPECT_EQ(s.steps[5].kind, Step::Kind::PlayRound);
  EXPECT_FLOAT_EQ(s.steps[5].seconds, 90);
  EXPECT_EQ(s.steps[6].kind, Step::Kind::Press);
  EXPECT_EQ(s.steps[6].target, "escape");
  // The text runs from after the object name to the end of the line: the two inner spaces are kept
  // and the trailing one is dropped.
  EXPECT_EQ(s.steps[7].text, "Second  Draw");
  EXPECT_EQ(s.steps[8].target, "en");
  // A path also takes the rest of the line, so its space needs no quotes.
  EXPECT_EQ(s.steps[9].target, "out/a b.png");
  EXPECT_EQ(s.steps[10].kind, Step::Kind::Quit);
  EXPECT_EQ(s.steps[11].kind, Step::Kind::TapText);
  EXPECT_EQ(s.steps[11].target, "Play as guest");
  // Text outside ASCII comes through unchanged, and so does the space inside it.
  EXPECT_EQ(s.steps[12].target, "سارة x");
  EXPECT_EQ(s.steps[13].target, "shift-tab");
  // An unquoted text may end with its seconds; a quoted one keeps its number.
  EXPECT_EQ(s.steps[14].target, "Money");
  EXPECT_FLOAT_EQ(s.steps[14].seconds, 4000);
  EXPECT_EQ(s.steps[15].target, "Money 4000");
  EXPECT_FLOAT_EQ(s.steps[15].seconds, 5);
  // The last word is not a number, so it belongs to the text, and the step falls back to a default
  // limit above zero.
  EXPECT_EQ(s.steps[16].target, "Play offline");
  EXPECT_GT(s.steps[16].seconds, 0);
  EXPECT_EQ(s.steps[17].scene, 3);
  EXPECT_EQ(s.steps[18].kind, Step::Kind::Window);
  EXPECT_EQ(s.steps[18].width, 800);
  EXPECT_EQ(s.steps[18].height, 450);
}

TEST(ScriptTest, RefusesBadLinesAndSaysWhere) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case kCases[] = {
      {"wait\n", "line 1: wait needs a number of seconds"},
      {"wait -1\n", "line 1: wait needs a number of seconds"},
      {"quit\nwait 1x\n", "line 2: wait needs a number of seconds"},
      {"tap\n", "line 1: tap needs an object name"},
      {"tap A B\n", "line 1: unexpected 'B' after tap"},
      {"drag Card 10\n", "line 1: drag needs an object name, DX and DY"},
      {"language fr\n", "line 1: language is ar or en"},
      {"screenshot\n", "line 1: screenshot needs a file path"},
      {"wait-for X soon\n", "line 1: wait-for: bad number of seconds 'soon'"},
      {"play-round later\n", "line 1: play-round: bad number of seconds 'later'"},
      {"press f5\n",
       "line 1: press knows tab, shift-tab, enter, escape, backspace, delete, left, right, home, "
       "end and paste"},
      {"tap-text\n", "line 1: tap-text needs a text"},
      {"wait-for-text \"x\" soon\n", "line 1: wait-for-text: bad number of seconds 'soon'"},
      {"expect-scene one\n", "line 1: expect-scene needs a scene number"},
      {"expect-scene 1.5\n", "line 1: expect-scene needs a scene number"},
      {"window 800\n", "line 1: window needs WIDTHxHEIGHT, each at least 160"},
      {"window 100x100\n", "line 1: window needs WIDTHxHEIGHT, each at least 160"},
      {"jump 3\n", "line 1: unknown step 'jump'"},
  };
  for (const auto& c : kCases) {
    const ParsedScript s = ParseScript(c.source);
    EXPECT_EQ(s.error, c.error) << c.source;
    // One bad line discards the whole script: the good quit before "wait 1x" is not returned
    // either, so a script with an error cannot run halfway.
    EXPECT_TRUE(s.steps.empty()) << c.source;
  }
}

TEST(OptionsTest, ReadsAndRefusesCommandLines) {
  // Nine entries with the program name first, as main receives them, to match the count passed
  // below. Values follow their option as a separate word, and the flags --stats and --verbose take
  // none.
  const char* good[] = {"majlis",  "--script", "s.txt", "--stats",  "--size",
                        "800x450", "--seed",   "9",     "--verbose"};
  const ParsedOptions p = ParseOptions(9, good);
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.verbose);
  EXPECT_FALSE(p.options.help);
  EXPECT_EQ(p.options.script, "s.txt");
  EXPECT_TRUE(p.options.stats);
  EXPECT_EQ(p.options.width, 800);
  EXPECT_EQ(p.options.height, 450);
  EXPECT_EQ(p.options.seed, 9u);

  // In order: a size without a height, a size that is too small, a seed that is not a number, an
  // option whose value is missing, and an unknown option.
  const std::vector<std::vector<const char*>> bad = {{"majlis", "--size", "800"},
                                                     {"majlis", "--size", "10x10"},
                                                     {"majlis", "--seed", "x"},
                                                     {"majlis", "--script"},
                                                     {"majlis", "--fast"}};
  // Only the presence of an error is checked, not its wording. args[1] names the option in a
  // failed check, and each row has at least two entries for that.
  for (const auto& args : bad)
    EXPECT_NE(ParseOptions(static_cast<int>(args.size()), args.data()).error, "") << args[1];

  // The short form of the help option, given alone, is accepted.
  const char* help[] = {"majlis", "-h"};
  EXPECT_TRUE(ParseOptions(2, help).options.help);
}

}  // namespace
}  // namespace app
