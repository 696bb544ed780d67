/*
 * Sends requests through WebRequests to a LocalResponder over real loopback sockets, then checks
 * both what reached the server and what the callback was given. Send and GetPicture only start a
 * transfer; callbacks run inside runtime.Tick, so the tests pump frames until a callback has
 * stored its result. The server records a request before answering it, so Requests() can be read
 * as soon as the answer is in. Callbacks write to locals of the test by reference, which is why
 * the tests wait for them before looking.
 */
#include "platform/http/WebRequests.h"

#include <gtest/gtest.h>

#include "LocalResponder.h"
#include "Pump.h"
#include "platform/engine/Runtime.h"
#include "platform/http/DownloadedPictures.h"

using http::MultipartSection;
using http::WebRequest;
using http::WebResponse;
using testing_http::LocalResponder;
using testing_http::PumpUntil;
using testing_http::Reply;

namespace {

// Just the PNG signature and the start of its first chunk, with no size or pixels behind it. The
// explicit lengths keep the zero bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8);

struct WebRequestsTest : ::testing::Test {
  // Declared before web, which is built from it, so it is created first and destroyed last.
  engine::Runtime runtime;
  http::WebRequests web{runtime};

  // Returns nothing when no callback came within the time PumpUntil allows, so callers assert the
  // result before they use it.
  std::optional<WebResponse> SendAndWait(WebRequest request) {
    std::optional<WebResponse> result;
    web.Send(std::move(request), [&](const WebResponse& r) { result = r; });
    PumpUntil(runtime, [&] { return result.has_value(); });
    return result;
  }
};

TEST_F(WebRequestsTest, FormFieldsKeepTheirOrderAndOnlyTheGivenHeadersAreSent) {
  LocalResponder server([](auto&) { return Reply{}; });
  auto request = WebRequest::PostForm(server.Url() + "/api/form");
  // The names are out of alphabetical order to show that nothing sorts them. The value holds each
  // character with a meaning in a form body: space, '&', '=' and '+' must arrive as %20, %26, %3D
  // and %2B. The last name is a two-byte UTF-8 letter, encoded byte by byte, and its empty value
  // still gets a '='.
  request.Field("zeta", "1").Field("alpha", "x y&z=+").Field("\xc3\xbc", "").Header("X-Mine", "v");
  ASSERT_TRUE(SendAndWait(request));

  const auto got = server.Requests().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/api/form");
  EXPECT_EQ(got.body, "zeta=1&alpha=x%20y%26z%3D%2B&%C3%BC=");
  EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got.Header("X-Mine"), "v");
  // HTTP client libraries commonly add headers like these on their own.
  EXPECT_FALSE(got.HasHeader("Accept"));
  EXPECT_FALSE(got.HasHeader("Expect"));
  EXPECT_FALSE(got.HasHeader("User-Agent"));
}

TEST_F(WebRequestsTest, AnEmptyFormIsAnEmptyUrlencodedBody) {
  LocalResponder server([](auto&) { return Reply{}; });
  ASSERT_TRUE(SendAndWait(WebRequest::PostForm(server.Url() + "/empty")));
  const auto got = server.Requests().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, "");
  // An absent header would read as "", so this also proves that the length is sent for an empty
  // body.
  EXPECT_EQ(got.Header("Content-Length"), "0");
}

TEST_F(WebRequestsTest, MultipartCarriesDataAndFileSections) {
  LocalResponder server([](auto&) { return Reply{}; });
  // A zero byte and 0xff at the end would be lost or changed if the file were handled as a C
  // string or as text.
  const std::string bytes = kPng + std::string("\0\xff", 2);
  auto request = WebRequest::PostMultipart(server.Url() + "/upload");
  request.Section(MultipartSection::Data("note", "hello"))
      .Section(MultipartSection::File("image", bytes, "userImage", "image/png"));
  ASSERT_TRUE(SendAndWait(request));

  const auto got = server.Requests().at(0);
  const std::string type = got.Header("Content-Type");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
  // The first '=' in the header is the one after "boundary". In the body each delimiter is that
  // boundary with "--" in front, and the last one has "--" behind it as well.
  const std::string boundary = "--" + type.substr(type.find('=') + 1);
  const std::string& body = got.body;
  EXPECT_EQ(body.rfind(boundary + "\r\n", 0), 0u);
  EXPECT_NE(body.find("Content-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n"),
            std::string::npos);
  EXPECT_NE(body.find("Content-Disposition: form-data; name=\"image\"; filename=\"userImage\"\r\n"
                      "Content-Type: image/png\r\n\r\n" +
                      bytes + "\r\n"),
            std::string::npos);
  EXPECT_NE(body.find(boundary + "--"), std::string::npos);
}

TEST_F(WebRequestsTest, OutcomesOfAnswersAndOfNoAnswer) {
  LocalResponder server([](const testing_http::ReceivedRequest& r) {
    if (r.target == "/ok") return Reply{200, "OK", "{\"a\":1}"};
    if (r.target == "/denied") return Reply{401, "Unauthorized", "{\"message\":\"no\"}"};
    return Reply{500, "Internal Server Error", ""};
  });
  struct Case {
    std::string url;
    bool networkError;
    long status;
    std::string error;
    std::string body;
  };
  // An error status is still an answer: networkError stays false, the error text is the status
  // line and the body is delivered all the same. Failed() turns true from 400 on.
  const Case cases[] = {
      {server.Url() + "/ok", false, 200, "", "{\"a\":1}"},
      {server.Url() + "/denied", false, 401, "HTTP/1.1 401 Unauthorized", "{\"message\":\"no\"}"},
      {server.Url() + "/broken", false, 500, "HTTP/1.1 500 Internal Server Error", ""},
  };
  for (const auto& c : cases) {
    auto r = SendAndWait(WebRequest::Get(c.url));
    ASSERT_TRUE(r) << c.url;
    EXPECT_EQ(r->networkError, c.networkError) << c.url;
    EXPECT_EQ(r->status, c.status) << c.url;
    EXPECT_EQ(r->error, c.error) << c.url;
    EXPECT_EQ(r->body, c.body) << c.url;
    EXPECT_EQ(r->Failed(), c.status >= 400) << c.url;
  }

  // Nothing listens on this port, so no answer can come. The error text depends on the system, so
  // it only has to be present.
  auto none = SendAndWait(
      WebRequest::Get("http://127.0.0.1:" + std::to_string(testing_http::UnusedPort()) + "/"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->networkError);
  EXPECT_TRUE(none->Failed());
  EXPECT_FALSE(none->error.empty());
  EXPECT_TRUE(none->body.empty());
}

TEST_F(WebRequestsTest, CompletionsRunInAFrameAndEachReachesItsOwnCallback) {
  LocalResponder server([](const testing_http::ReceivedRequest& r) {
    // Echoing the target makes each answer recognisable, so swapped callbacks would be noticed.
    return Reply{200, "OK", r.target};
  });
  std::string first, second;
  web.Send(WebRequest::Get(server.Url() + "/first"), [&](const WebResponse& r) { first = r.body; });
  web.Send(WebRequest::Get(server.Url() + "/second"),
           [&](const WebResponse& r) { second = r.body; });
  EXPECT_EQ(web.Pending(), 2);
  // Nothing completes outside a frame, however long the wait.
  web.WaitForActivity(100);
  EXPECT_TRUE(first.empty() && second.empty());

  // An empty string stands for "not answered yet". The two answers may arrive in either order.
  ASSERT_TRUE(PumpUntil(runtime, [&] { return !first.empty() && !second.empty(); }));
  EXPECT_EQ(first, "/first");
  EXPECT_EQ(second, "/second");
  EXPECT_EQ(web.Pending(), 0);
}

TEST_F(WebRequestsTest, ACallbackMayStartTheNextRequest) {
  LocalResponder server([](const testing_http::ReceivedRequest& r) {
    return Reply{200, "OK", r.target};
  });
  std::vector<std::string> bodies;
  // The second Send happens while the first completion is being delivered, so the service has to
  // accept new requests at that moment.
  web.Send(WebRequest::Get(server.Url() + "/one"), [&](const WebResponse& r) {
    bodies.push_back(r.body);
    web.Send(WebRequest::Get(server.Url() + "/two"),
             [&](const WebResponse& r2) { bodies.push_back(r2.body); });
  });
  ASSERT_TRUE(PumpUntil(runtime, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"/one", "/two"}));
}

TEST(WebRequestsLifetime, RequestsPendingWhenTheServiceGoesNeverCallBack) {
  LocalResponder slow([](auto&) {
    // The delay outlasts the block below, so the service is destroyed while its request is still
    // unanswered.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Reply{};
  });
  engine::Runtime runtime;
  bool called = false;
  {
    http::WebRequests web(runtime);
    web.Send(WebRequest::Get(slow.Url() + "/slow"), [&](const WebResponse&) { called = true; });
    runtime.Tick(0.01);  // the transfer is under way
  }
  // The condition never holds, so this pumps for the full half second, well past the 300 ms
  // answer, giving a late callback the chance to show itself. The false it returns is expected.
  PumpUntil(
      runtime, [] { return false; }, 0.5);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestsTest, PictureDownloadKeepsTheBytesBehindASprite) {
  LocalResponder server([](const testing_http::ReceivedRequest& r) {
    if (r.target == "/photo.png") return Reply{200, "OK", kPng, "image/png"};
    return Reply{200, "OK", "<html>not a picture</html>", "text/html"};
  });
  std::optional<std::pair<WebResponse, engine::Sprite>> photo, page;
  web.GetPicture(server.Url() + "/photo.png",
                 [&](const WebResponse& r, const engine::Sprite& s) { photo.emplace(r, s); });
  web.GetPicture(server.Url() + "/page",
                 [&](const WebResponse& r, const engine::Sprite& s) { page.emplace(r, s); });
  ASSERT_TRUE(PumpUntil(runtime, [&] { return photo && page; }));

  EXPECT_FALSE(photo->first.Failed());
  ASSERT_FALSE(photo->second.IsNone());
  // Checked before the next line dereferences it.
  ASSERT_TRUE(http::DownloadedPictures::Bytes(photo->second));
  EXPECT_EQ(*http::DownloadedPictures::Bytes(photo->second), kPng);

  // The server answered 200, yet the download counts as failed because what came back is no
  // picture.
  EXPECT_TRUE(page->first.Failed());
  EXPECT_FALSE(page->first.error.empty());
  EXPECT_TRUE(page->second.IsNone());
}

}  // namespace
