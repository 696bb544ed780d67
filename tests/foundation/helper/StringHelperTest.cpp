/*
 * Fixes what the shallow JSON reader returns for members at a given depth, for array elements and
 * for arrays of records. The reader scans characters and counts nesting without a full parse, so
 * several tests pin down how it cuts text inside strings. Unreadable input shows as an empty
 * result plus a log line, which is why the fixture captures the log. Records are read by way of a
 * FromJson function that itself calls GetJson on one element.
 */
#include "foundation/helper/StringHelper.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

using Orvane::Helper::StringHelper;
using Map = std::map<std::string, std::string>;

namespace records {
struct Room {
  std::string code;
  int players = 0;
};
// A reader good enough for the test: takes the two members through GetJson.
bool FromJson(const std::string& text, Room& room) {
  auto members = StringHelper::GetJson(text, 1);
  if (!members.count("code")) return false;
  room.code = members["code"];
  room.players = std::stoi(members["players"]);
  return true;
}
}  // namespace records

namespace {

class StringHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is captured and emptied before each test, so counts and line lists cover that test
    // alone.
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetCapture(false); }
};

// Depth 1 holds data and room_code; depth 2 holds count alone.
const std::string kNested = R"({"data": {"count": "12"}, "room_code": true})";

TEST_F(StringHelperTest, GetJsonReadsTheMembersAtTheAskedDepth) {
  struct Case {
    const char* name;
    std::string json;
    int layer;
    Map expected;
  };
  // Values come back as text: quotes around a string are removed, numbers and literals stay as
  // written, and nested objects and arrays keep their raw form. A text with no object at the asked
  // depth gives an empty map.
  const Case kCases[] = {
      {"nested object kept raw",
       kNested,
       1,
       {{"data", R"({"count": "12"})"}, {"room_code", "true"}}},
      {"members of the nested object", kNested, 2, {{"count", "12"}}},
      {"string without quotes, number as written",
       R"({ "name" : "Sara", "money": 4000 })",
       1,
       {{"name", "Sara"}, {"money", "4000"}}},
      {"literals and an array kept raw",
       R"({"ok":false,"left":null,"ids":[1, 2, {"x":3}],"pi":-3.5e2})",
       1,
       {{"ok", "false"}, {"left", "null"}, {"ids", R"([1, 2, {"x":3}])"}, {"pi", "-3.5e2"}}},
      {"empty string value", R"({"message":"","code":7})", 1, {{"message", ""}, {"code", "7"}}},
      {"empty object", "{}", 1, {}},
      {"not an object", "[1,2,3]", 1, {}},
      {"depth with no object", kNested, 3, {}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(StringHelper::GetJson(c.json, c.layer, false), c.expected) << c.name;
  // None of these cases counts as an error, so even the empty results leave the log empty.
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// Callers have to allow for this: a comma, colon or brace inside a string is treated as structure,
// so such a value comes back cut or is lost.
TEST_F(StringHelperTest, GetJsonDoesNotLookInsideStrings) {
  // A comma ends the value early; the rest of the string is read as text
  // outside any value.
  EXPECT_EQ(StringHelper::GetJson(R"({"name":"Sa,ra"})", 1), (Map{{"name", "Sa"}}));
  // Every colon opens the value again.
  EXPECT_EQ(StringHelper::GetJson(R"({"url":"http://host/x","n":1})", 1),
            (Map{{"url", "//host/x"}, {"n", "1"}}));
  // A brace in a string changes the depth for the rest of the text.
  EXPECT_EQ(StringHelper::GetJson(R"({"a":"{","b":2})", 1), (Map{}));
}

TEST_F(StringHelperTest, GetJsonReportsRepeatedOrUnpairedKeysAsUnreadable) {
  struct Case {
    const char* json;
    int layer;
    const char* logged;
  };
  // In the second case both array elements put their id at depth 2, into the same map, so the key
  // repeats although each object is valid alone. In the third, "b" has no value, which leaves two
  // keys against one value.
  const Case kCases[] = {
      {R"({"a":1,"a":2})", 1, "the key \"a\" repeats"},
      {R"({"items":[{"id":1},{"id":2}]})", 2, "the key \"id\" repeats"},
      {R"({"a":1,"b")", 1, "2 keys but 1 values"},
  };
  for (const auto& c : kCases) {
    engine::Log::Clear();
    // One bad key drops the whole result, including the pairs read before it, and is logged once.
    EXPECT_TRUE(StringHelper::GetJson(c.json, c.layer).empty()) << c.json;
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains(std::string("StringHelper : unreadable JSON, ") + c.logged))
        << c.json;
  }
}

TEST_F(StringHelperTest, GetJsonDebugLogsEachPair) {
  StringHelper::GetJson(R"({"name":"Sara","money":4000})", 1, true);
  // The pairs are logged in the order of the text, although the map they end up in sorts by key.
  EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"name:Sara", "money:4000"}));
}

TEST_F(StringHelperTest, ArrayElementsAreSplitAtTheTopLevelOnly) {
  struct Case {
    std::string json;
    std::vector<std::string> expected;
  };
  // Blanks around elements are trimmed, and an empty place between two commas yields no element. A
  // nested array stays whole because its commas are one level deeper.
  const Case kCases[] = {
      {R"([{"a":1}, {"a":2}])", {R"({"a":1})", R"({"a":2})"}},
      {R"(["x", "y"])", {"x", "y"}},
      {"[]", {}},
      {"[ ]", {}},
      {R"([[1,2],[3]])", {"[1,2]", "[3]"}},
      {R"({"list":[1,2]})", {}},  // inside an object: not the top level
      {R"(  [1, , 2] )", {"1", "2"}},
      {R"(["a,b"])", {"a", "b"}},  // strings are not looked into
      {"no array", {}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(StringHelper::GetJsonObjectsFromJsonArray(c.json), c.expected) << c.json;
}

TEST_F(StringHelperTest, ObjectsFromAnArrayAreReadInOrderAndBadOnesLeftOut) {
  // The middle object has no code, so FromJson refuses it. It is logged once, and the rooms around
  // it keep their order.
  const auto rooms = StringHelper::GetObjectsFormJsonArray<records::Room>(
      R"([{"code":"A1","players":3}, {"nothing":0}, {"code":"B2","players":1}])");
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].code, "A1");
  EXPECT_EQ(rooms[0].players, 3);
  EXPECT_EQ(rooms[1].code, "B2");
  EXPECT_EQ(engine::Log::Count("StringHelper : unreadable array element"), 1);
}

}  // namespace
