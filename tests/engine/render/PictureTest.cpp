// Pictures: SVG rasterising, the sprite provider reading "<path>.svg" from the assets, and PNG
// files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/render/Png.h"
#include "engine/render/Svg.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {
// A red square on the left half, a half-transparent blue one on the right, nothing between.
const char* const kSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="2" y="2" width="14" height="16" fill="#ff0000"/>
  <rect x="24" y="2" width="14" height="16" fill="#0000ff" fill-opacity="0.5"/>
</svg>)svg";

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns. A missing folder makes it write nothing and say nothing, so the folder has to exist
// beforehand.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

// Without a size the picture keeps its own 40 x 20. The gap runs from x 16 to 24, so column 20 is
// clear. The half-transparent square has alpha 128 but full blue; with premultiplied colours its
// blue would be about 128 as well.
TEST(SvgTest, RasterisesAtTheIntrinsicSizeWithStraightAlpha) {
    EXPECT_EQ(Svg::IntrinsicSize(kSvg), glm::ivec2(40, 20));
    auto b = Svg::Rasterize(kSvg);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->width, 40);
    EXPECT_EQ(b->height, 20);
    EXPECT_EQ(b->At(8, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(b->At(20, 10).a, 0) << "between the squares";
    const auto blue = b->At(30, 10);
    EXPECT_NEAR(blue.a, 128, 1);
    EXPECT_EQ(blue.b, 255) << "not premultiplied";
    EXPECT_EQ(blue.r, 0);
}

// A size of 0 means it is worked out. At scale 2 the pixel (16, 20) is the old (8, 10), inside the
// red square. With a width of 100 the height follows as 20 * 100 / 40 = 50.
TEST(SvgTest, ScalesToARequestedSize) {
    auto twice = Svg::Rasterize(kSvg, 0, 0, 2.0f);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->width, 80);
    EXPECT_EQ(twice->At(16, 20), glm::u8vec4(255, 0, 0, 255));
    auto wide = Svg::Rasterize(kSvg, 100, 0);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->height, 50) << "the aspect is kept when one side is given";
}

// The last case is a good picture asked for at a width that is too large. Each refusal logs one
// error, and the name passed in the first call has to appear in its text, so that the bad asset
// can be found.
TEST(SvgTest, BrokenDataIsAnErrorNotACrash) {
    hwtest::LogCapture log;
    EXPECT_FALSE(Svg::Rasterize("<svg><rect", 0, 0, 1, "Icons/Broken"));
    EXPECT_FALSE(Svg::Rasterize("not a picture at all"));
    EXPECT_FALSE(Svg::Rasterize(kSvg, 100000, 10));
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[0].find("Icons/Broken"), std::string::npos);
}

// Points the asset root at a temporary folder holding one picture. The root and the loaded assets
// are global, so both are cleared afterwards; otherwise a later test could be handed a sprite
// whose folder is gone.
class SpriteProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::Reset();
        Paths::SetAssetRoot(dir.Path());
        std::filesystem::create_directories(dir.Path() / "Icons");
        Write(dir / "Icons/Coin.svg", kSvg);
        Svg::RegisterSpriteProvider();
    }
    void TearDown() override {
        Paths::Reset();
        Resources::ClearAssets();
    }
    hwtest::TempDir dir;
};

TEST_F(SpriteProviderTest, LoadsSvgAssetsByResourcePath) {
    auto s = Sprite::Load("Icons/Coin");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    EXPECT_EQ(s->name, "Coin");
    EXPECT_EQ(s->path, "Icons/Coin");
    ASSERT_TRUE(s->pixels);
    // Pixels are stored row by row with 4 bytes each, so row 10, column 8 starts at (10 * 40 + 8)
    // * 4 = 1632. The byte there is red.
    EXPECT_EQ((*s->pixels)[(10 * 40 + 8) * 4], 255);
    EXPECT_EQ(Sprite::Load("Icons/Coin"), s) << "loaded once, then shared";
    EXPECT_NE(Sprite::Load("Icons/Coin.svg"), nullptr) << "the extension may be given";
}

// Three different reasons end in the same null: no such file, a path that climbs out of the asset
// root, and a file that exists but is broken.
TEST_F(SpriteProviderTest, MissingOrUnsafePathsGiveNothing) {
    hwtest::LogCapture log;
    EXPECT_EQ(Resources::LoadAsset<Sprite>("Icons/Gem"), nullptr);
    EXPECT_EQ(Resources::LoadAsset<Sprite>("../outside"), nullptr);
    Write(dir / "Icons/Bad.svg", "<svg");
    EXPECT_EQ(Resources::LoadAsset<Sprite>("Icons/Bad"), nullptr);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(SpriteProviderTest, PngAssetsLoadToo) {
    Bitmap b(3, 2, {10, 20, 30, 255});
    ASSERT_EQ(Png::Write(dir / "Icons/Dot.png", b), "");
    auto s = Sprite::Load("Icons/Dot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 3);
    // Byte 1 is the green channel of the first pixel.
    EXPECT_EQ((*s->pixels)[1], 20);
}

// Scales go up in steps of sqrt(2): 1, 1.41, 2, 2.83, 4. Both 3.5 and 3.9 end at 4, so they share
// one picture of 160 x 80, and its border of 2 grows to 8. The axes step separately, so (8, 1)
// gives 320 x 20.
TEST(SvgTest, PicturesShownLargerAreDrawnAgainFromTheirSource) {
    auto bitmap = Svg::Rasterize(kSvg);
    auto s = Sprite::FromPixels("Pair", bitmap->width, bitmap->height, bitmap->pixels);
    s->border = {2, 1, 2, 1};
    EXPECT_EQ(Svg::Sharper(s, {4, 4}), s) << "no source remembered";
    Svg::RememberSource(s, kSvg);
    EXPECT_EQ(Svg::Sharper(s, {1.1f, 1}), s) << "shown at about its size";
    auto big = Svg::Sharper(s, {3.5f, 3.5f});
    ASSERT_NE(big, s);
    EXPECT_EQ(big->width, 160) << "rounded up to a half-octave step (4x)";
    EXPECT_EQ(big->height, 80);
    EXPECT_FLOAT_EQ(big->border.left, 8);
    EXPECT_EQ(Svg::Sharper(s, {3.9f, 3.9f}), big) << "cached per step";
    const auto& px = *big->pixels;
    // This is pixel (32, 40), four times the (8, 10) of the red square. The next check takes (80,
    // 40), four times (20, 10) in the gap, and the + 3 picks its alpha.
    EXPECT_EQ(px[(40 * 160 + 32) * 4], 255) << "red where the red square is";
    EXPECT_EQ(px[(40 * 160 + 80) * 4 + 3], 0) << "clear between the squares";
    auto wide = Svg::Sharper(s, {8, 1});
    EXPECT_EQ(wide->width, 320);
    EXPECT_EQ(wide->height, 20) << "stretched like the image that shows it";
    // Setting pixels drops the remembered source. Otherwise a larger view would bring back the old
    // picture in place of the new pixels.
    s->SetPixels(bitmap->width, bitmap->height, bitmap->pixels);
    EXPECT_EQ(Svg::Sharper(s, {4, 4}), s) << "new pixels: the source no longer matches";
}

// Red depends on the column and green on the row, so swapped axes or shifted rows would show. The
// largest values are 4 * 50 and 2 * 100, both 200, which fit in a byte. The alpha below 255 shows
// that colours are stored unchanged.
TEST(PngTest, WritesAndReadsBackExactly) {
    hwtest::TempDir dir;
    Bitmap b(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            b.Set(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7, 200});
    ASSERT_EQ(Png::Write(dir / "shot.png", b), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
    auto r = Png::Read(dir / "shot.png");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 5);
    EXPECT_EQ(r->pixels, b.pixels);
}

TEST(PngTest, ALinkPlantedBesideTheShotIsNeverFollowedAndTheShotIsUserOnly) {
    hwtest::TempDir dir;
    const auto victim = dir / "victim";
    { std::ofstream(victim) << "keep me"; }
    // The link sits at the name of the temporary file. Writing through it would overwrite the text
    // of the file it points to.
    std::filesystem::create_symlink(victim, dir / "shot.png.tmp");
    // With an empty mask the system removes no permission bits, so the owner-only mode checked
    // below has to come from Png::Write itself.
    const mode_t old = ::umask(0);
    Bitmap b(4, 4);
    ASSERT_EQ(Png::Write(dir / "shot.png", b), "");
    ::umask(old);
    std::ifstream in(victim);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep me");
    EXPECT_EQ(std::filesystem::status(dir / "shot.png").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Png::Read(dir / "shot.png"));
}

// Four writes and one read fail, and each logs one error, which makes five. A failed write also
// must not create the missing folder or leave an empty file behind.
TEST(PngTest, FailuresAreReportedAndLeaveNoFile) {
    hwtest::TempDir dir;
    hwtest::LogCapture log;
    EXPECT_NE(Png::Write(dir / "missing/shot.png", Bitmap(2, 2)), "");
    EXPECT_NE(Png::Write(dir.Path().string(), Bitmap(2, 2)), "") << "a folder is not a file";
    EXPECT_NE(Png::Write(dir / "empty.png", Bitmap()), "");
    EXPECT_NE(Png::Write("", Bitmap(2, 2)), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    Write(dir / "fake.png", "not a png");
    EXPECT_FALSE(Png::Read(dir / "fake.png"));
    EXPECT_EQ(log.Errors().size(), 5u);
}

// Writing outside the picture does nothing, and reading there gives zeros. With 3 rows the flip
// swaps rows 0 and 2 and leaves row 1 in place, so the marked pixel moves from (0, 0) to (0, 2).
TEST(BitmapTest, FlipsAndIgnoresOutOfRangeAccess) {
    Bitmap b(2, 3);
    b.Set(0, 0, {1, 2, 3, 4});
    b.Set(5, 5, {9, 9, 9, 9});
    EXPECT_EQ(b.At(-1, 0), glm::u8vec4(0));
    b.FlipVertically();
    EXPECT_EQ(b.At(0, 2), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(b.At(0, 0), glm::u8vec4(0));
}
