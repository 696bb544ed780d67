// VIP rooms and the admin leagues of the config file.
#include <algorithm>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

class RoomsApiTest : public SharedBackendTest<RoomsApiTest> {
 public:
  // RC26 runs until 2099, OLD ended in 2001 and SUM does not start until 2099, which gives a
  // league that is open, one that is over and one still to come.
  static constexpr const char* kConfig = R"({"admin_leagues": [
      {"title": "Ramadan Cup", "code": "RC26", "image": "http://img.example/rc.png",
       "start_date": "2026-03-01", "end_date": "2099-04-01"},
      {"title": "Old Cup", "code": "OLD", "image": "", "start_date": "2001-01-01",
       "end_date": "2001-02-01"},
      {"title": "Summer", "code": "SUM", "image": "", "start_date": "2099-06-01",
       "end_date": "2099-09-01"}]})";

 protected:
  // Registers an account and makes it a member by sending its own profile back with a date in
  // 2099. The check is an EXPECT because a fatal ASSERT can be used only in functions that return
  // void.
  TestAccount Vip(const std::string& name) {
    TestAccount a = RegisterAccount(client_, name);
    const auto p = client_.Get("/api/profileInfo", a.token).Json();
    EXPECT_EQ(
        client_.PostForm("/api/updateProfileInfo", ProfileFields(p, "1-1-2099"), a.token).status,
        200);
    return a;
  }
  // A valid room for the tests to vary one field at a time. The card cover of -1 is accepted,
  // whereas -2 is refused below.
  static Fields Room(const std::string& code) {
    return {{"room_code", code},
            {"table_cover", "2"},
            {"card_cover", "-1"},
            {"tax", "2500"},
            {"prize_amount", "8500"}};
  }
  nlohmann::json Rooms(const TestAccount& a) {
    return client_.Get("/api/getVipLeague", a.token).Json()["data"];
  }
};

TEST_F(RoomsApiTest, AVipRoomIsListedWithItsCreatorUntilTheCreatorLeaves) {
  const TestAccount host = Vip("Host");
  const TestAccount guest = Vip("Guest");
  ASSERT_EQ(client_.PostForm("/api/createVipLeague", Room("Host4711"), host.token).status, 201);
  // Sent by another member, so a code has to be unique among all open rooms and not just among
  // those of one account.
  const Reply again = client_.PostForm("/api/createVipLeague", Room("Host4711"), guest.token);
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.Message(), "A VIP room with this code is already open");

  const auto rooms = Rooms(guest);
  const auto it = std::find_if(rooms.begin(), rooms.end(),
                               [](const auto& r) { return r["room_code"] == "Host4711"; });
  ASSERT_NE(it, rooms.end());
  EXPECT_EQ((*it)["tax"], 2500);
  EXPECT_EQ((*it)["prize_amount"], 8500);
  EXPECT_EQ((*it)["card_cover"], -1);
  EXPECT_EQ((*it)["table_cover"], 2);
  ASSERT_EQ((*it)["player_profiles_json"].size(), 1u);
  EXPECT_EQ((*it)["player_profiles_json"][0]["id"], host.id);
  // Other players see the creator's profile without the e-mail address.
  EXPECT_FALSE((*it)["player_profiles_json"][0].contains("email"));

  // The request names no room, so the server has to find it from the token. The type sent is FAST,
  // and the VIP room closes all the same.
  ASSERT_EQ(client_.PostForm("/api/leaveLeague", {{"type", "FAST"}}, host.token).status, 200);
  for (const auto& r : Rooms(guest)) EXPECT_NE(r["room_code"], "Host4711");
}

TEST_F(RoomsApiTest, VipRoomsAreForMembersWithSaneFields) {
  const TestAccount plain = RegisterAccount(client_, "Plain");
  EXPECT_EQ(client_.PostForm("/api/createVipLeague", Room("Plain1"), plain.token).status, 403);
  EXPECT_EQ(client_.Get("/api/getVipLeague", plain.token).status, 403);

  const TestAccount vip = Vip("Member");
  struct Case {
    Fields fields;
    int status;
  };
  // A field that is missing or is not a number gives 400; one that can be read but has a value
  // that is not allowed, such as a tax of -5 or an empty code, gives 422.
  const Case kCases[] = {
      {With(Room("X1"), "room_code", ""), 422},    {With(Room("X2"), "tax", "-5"), 422},
      {With(Room("X3"), "card_cover", "-2"), 422}, {With(Room("X4"), "prize_amount", "lots"), 400},
      {Without(Room("X5"), "table_cover"), 400},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(client_.PostForm("/api/createVipLeague", c.fields, vip.token).status, c.status)
        << c.fields[0].second;
}

TEST_F(RoomsApiTest, AdminLeaguesComeFromTheConfigAndEndedOnesAreHidden) {
  const TestAccount a = RegisterAccount(client_, "Leaguer");
  const Reply list = client_.Get("/api/getAdminLeagues", a.token);
  ASSERT_EQ(list.status, 200);
  const auto data = list.Json()["data"];
  // Three leagues are configured and OLD is left out. The other two keep their order from the
  // config, and SUM is listed although it has not started.
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]["code"], "RC26");
  EXPECT_EQ(data[0]["title"], "Ramadan Cup");
  EXPECT_EQ(data[0]["image"], "http://img.example/rc.png");
  EXPECT_EQ(data[0]["start_date"], "2026-03-01");
  EXPECT_EQ(data[0]["end_date"], "2099-04-01");
  EXPECT_EQ(data[1]["code"], "SUM");

  // Joining RC26 a second time succeeds again instead of being a conflict. OLD is hidden from the
  // list but still known, so it gives 409, while a code that was never configured gives 404.
  const struct {
    const char* code;
    int status;
  } kJoins[] = {{"RC26", 200}, {"RC26", 200}, {"OLD", 409}, {"NOPE", 404}};
  for (const auto& j : kJoins)
    EXPECT_EQ(client_.PostForm("/api/joinAdminLeague", {{"code", j.code}}, a.token).status,
              j.status)
        << j.code;
}

}  // namespace
}  // namespace backend_test
