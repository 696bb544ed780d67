/*
 * Passes literal bodies to Multipart::Parse and checks that a well-formed one yields its parts by
 * name, while a malformed one or a wrong content type yields no form.
 */
#include "backend/Multipart.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

// The quotes are header syntax; the delimiter in the bodies is --XyZ without them.
constexpr const char* kType = "multipart/form-data; boundary=\"XyZ\"";

TEST(MultipartTest, ReadsFileAndDataSections) {
  // The image data contains a line break and two dashes, which must not end the part. The line
  // break before the real delimiter is not part of the data.
  const std::string body =
      "--XyZ\r\nContent-Disposition: form-data; name=\"image\"; filename=\"userImage\"\r\n"
      "Content-Type: multipart/form-data\r\n\r\n\x89PNG\r\n--not-the-end\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n--XyZ--\r\n";
  const auto form = Multipart::Parse(kType, body);
  ASSERT_TRUE(form);
  const MultipartPart* image = form->Find("image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->fileName, "userImage");
  EXPECT_EQ(image->data, "\x89PNG\r\n--not-the-end");
  EXPECT_EQ(form->Find("note")->data, "hello");
}

TEST(MultipartTest, RefusesMalformedBodies) {
  struct Case {
    const char* contentType;
    const char* body;
  };
  const Case kCases[] = {
      {"multipart/form-data", "--XyZ--"},  // no boundary
      {"application/json", "--XyZ--"},     // not multipart
      {kType, "no delimiter at all"},
      {kType, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nunterminated"},
      {kType, "--XyZ\r\nX-Other: 1\r\n\r\nno name\r\n--XyZ--"},
  };
  for (const auto& c : kCases) EXPECT_FALSE(Multipart::Parse(c.contentType, c.body)) << c.body;
}

}  // namespace
}  // namespace backend
