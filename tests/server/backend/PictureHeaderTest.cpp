/*
 * Checks that ReadPictureHeader finds type, width and height in generated PNG and JPEG bytes, and
 * returns nothing when the header is cut short or foreign.
 */
#include "backend/PictureHeader.h"

#include <gtest/gtest.h>

#include "TestPictures.h"

namespace backend {
namespace {

using backend_test::JpegPicture;
using backend_test::PngPicture;

TEST(PictureHeaderTest, ReadsTypeAndSizeFromTheHeaderAlone) {
  // A width of 100000 is read like any other; size limits are not applied here.
  const auto png = ReadPictureHeader(PngPicture(100000, 7));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->type, PictureType::kPng);
  EXPECT_EQ(png->width, 100000u);
  EXPECT_EQ(png->height, 7u);
  const auto jpeg = ReadPictureHeader(JpegPicture(640, 480));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->type, PictureType::kJpeg);
  EXPECT_EQ(jpeg->width, 640u);
  EXPECT_EQ(jpeg->height, 480u);
}

TEST(PictureHeaderTest, RefusesWhatOnlyLooksLikeAPicture) {
  const std::string png = PngPicture(10, 10);
  // Twenty bytes of a PNG end after the width, just before the height.
  for (const std::string& bytes :
       {std::string("\x89PNG\r\n\x1a\n"), png.substr(0, 20), std::string("\xFF\xD8\xFF\xE0", 4),
        JpegPicture(10, 10).substr(0, 12), std::string("GIF89a"), std::string()})
    EXPECT_FALSE(ReadPictureHeader(bytes)) << bytes.size();
}

}  // namespace
}  // namespace backend
