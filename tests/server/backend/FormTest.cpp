/*
 * Checks that Form::Parse decodes URL-encoded bodies, keeps the first of repeated names, and
 * refuses bodies with broken percent escapes.
 */
#include "backend/Form.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(FormTest, DecodesFieldsAsSent) {
  const auto form = Form::Parse("name=%D8%B9%D9%84%D9%8A&note=a+b%26c%3Dd&empty=&flag&name=second");
  ASSERT_TRUE(form);
  EXPECT_EQ(*form->Find("name"), "\xD8\xB9\xD9\x84\xD9\x8A");  // the first of two
  EXPECT_EQ(*form->Find("note"), "a b&c=d");
  EXPECT_EQ(*form->Find("empty"), "");
  EXPECT_EQ(*form->Find("flag"), "");
  // A missing field gives null, unlike one sent without a value, which gives an empty string.
  EXPECT_EQ(form->Find("missing"), nullptr);
}

TEST(FormTest, RefusesBrokenEscapes) {
  for (const char* body : {"a=%", "a=%4", "a=%zz", "%G1=b"})
    EXPECT_FALSE(Form::Parse(body)) << body;
  EXPECT_TRUE(Form::Parse(""));
}

}  // namespace
}  // namespace backend
