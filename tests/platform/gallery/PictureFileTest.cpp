// Picture files turned into upload-ready PNGs, and the folders the desktop gallery lists.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "platform/gallery/GalleryPanel.h"
#include "platform/gallery/PictureFile.h"

namespace fs = std::filesystem;
using namespace gallery;

namespace {

class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that happen at the same time apart. Within one process every
    // test reuses the same path, so whatever an earlier run with that id left behind is removed
    // first.
    dir_ = fs::temp_directory_path() / ("majlis-gallery-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A picture of w x h pixels saved as PNG or JPEG.
  std::string Save(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    const std::string path = (dir_ / name).string();
    // The comparison is case-sensitive, so any extension other than exactly ".png" is written as
    // JPEG.
    const bool jpeg = fs::path(name).extension() != ".png";
    // EXPECT is used because the ASSERT macros need a function returning void, and this one
    // returns the path.
    EXPECT_EQ(jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

// The size of the PNG that came out, decoded again.
std::pair<int, int> Decoded(const std::string& png) {
  // The final 1 makes IMG_Load_RW close the stream. The stream reads straight from png's memory,
  // so png must outlive the call.
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  // No case expects 0 x 0, so a failed decode shows up as a size mismatch.
  if (!s) return {0, 0};
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

TEST_F(PictureFileTest, PicturesAreScaledToFitAndEncodedAsPng) {
  struct Case {
    const char* file;
    int w, h;
    int expectW, expectH;
  };
  // The longer side is brought down to 512 and the other follows in proportion, rounded to
  // nearest: 300 x 900 gives 300 * 512 / 900 = 170.67, hence 171. Pictures that already fit are
  // not enlarged.
  const Case kCases[] = {
      {"wide.png", 1024, 512, 512, 256},
      {"tall.jpg", 300, 900, 171, 512},
      {"small.jpeg", 200, 100, 200, 100},
      {"exact.png", 512, 512, 512, 512},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    auto result = LoadPictureAsPng(Save(c.file, c.w, c.h), 512);
    // The streamed message is evaluated only when the assertion fails, so std::get<std::string>
    // does not throw on success.
    ASSERT_TRUE(std::holds_alternative<EncodedPicture>(result)) << std::get<std::string>(result);
    const auto& picture = std::get<EncodedPicture>(result);
    EXPECT_EQ(picture.png.substr(0, 4), "\x89PNG");
    EXPECT_EQ(picture.width, c.expectW);
    EXPECT_EQ(picture.height, c.expectH);
    EXPECT_EQ(Decoded(picture.png), std::make_pair(c.expectW, c.expectH));
  }
}

TEST_F(PictureFileTest, FilesThatAreNoUsablePictureAreRefusedWithTheReason) {
  // A PNG header that claims 100000 x 100000 pixels, with nothing behind it.
  std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (int v : {100000, 100000})
    for (int shift : {24, 16, 8, 0}) huge += static_cast<char>((v >> shift) & 0xFF);
  huge += std::string(20, '\0');
  std::string broken = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // The header claims a plausible 16 x 16, so the refusal has to come from decoding the body and
  // not from the size limit.
  broken += std::string("\0\0\0\x10\0\0\0\x10", 8) + std::string(30, 'x');
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const Case kCases[] = {
      {"text named like a picture", Write("notes.png", "just some text"), "not a PNG or JPEG"},
      {"missing file", (dir_ / "gone.png").string(), "does not exist"},
      {"header claims too many pixels", Write("huge.png", huge), "too large"},
      {"undecodable body", Write("broken.png", broken), "could not be decoded"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto result = LoadPictureAsPng(c.path, 512);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find(c.reason), std::string::npos)
        << std::get<std::string>(result);
  }
}

TEST_F(PictureFileTest, OverlongFilesAreRefusedBeforeTheyAreRead) {
  // Seeking to the limit and writing one byte gives a file exactly one byte too long. Its content
  // is no picture either, so the expected message shows that the length is judged first.
  const std::string path = (dir_ / "big.png").string();
  { std::ofstream(path, std::ios::binary).seekp(kMaxPictureFileBytes) << 'x'; }
  auto result = LoadPictureAsPng(path, 512);
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find("larger than 16 MB"), std::string::npos);
}

TEST_F(PictureFileTest, HeadersGiveTheSizeOfPngAndJpeg) {
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  // Width and height differ, so swapping them would be noticed.
  const PictureHeader png = ReadPictureHeader(read(Save("a.png", 33, 17)));
  EXPECT_EQ(png.width, 33);
  EXPECT_EQ(png.height, 17);
  const PictureHeader jpeg = ReadPictureHeader(read(Save("b.jpg", 40, 25)));
  EXPECT_EQ(jpeg.width, 40);
  EXPECT_EQ(jpeg.height, 25);
  EXPECT_EQ(ReadPictureHeader("GIF89a....").width, 0);
}

TEST_F(PictureFileTest, TheGalleryListsPicturesOfEachFolderByName) {
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  // The content is no picture at all: listing goes by the extension, in upper or lower case, and
  // opens nothing that would reject "x".
  for (const char* name : {"b.PNG", "a.jpeg", "c.txt", "d.jpg"}) Write(name, "x");
  std::ofstream(other / "z.png") << "x";
  // A folder must not be listed, even when its name ends like a picture's.
  fs::create_directories(dir_ / "folder.png");
  // The missing folder adds nothing and raises no error. Since "other" lies inside dir_, z.png
  // appearing just once shows that subfolders are not searched.
  const auto files = ListPictureFiles({dir_, other, dir_ / "missing"});
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpeg", "b.PNG", "d.jpg", "z.png"}));
}

}  // namespace
