/*
 * Draws text labels through the software rasterizer and judges the result by the ink left on a
 * black frame, mostly its extent and pixel count. Most tests build a command with Label, adjust a
 * field or two and pass it to the fixture's Draw, which renders a one-command list and measures
 * the pixels. The last two tests watch the text renderer's counters instead, to see when a label's
 * image is made, reused or dropped. That works because one rasterizer, and so one text cache,
 * lives through all the frames of a test.
 */
#include "engine/render/backend/SoftwareRasterizer.h"
#include "engine/render/backend/TextRenderer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

using testing::Ink;
using testing::InkOf;
using testing::Label;

// GoogleTest builds a new fixture for each test, so frames and cached labels never carry over from
// one test to the next.
class TextRenderingTest : public ::testing::Test {
protected:
    TextRenderingTest() : raster(320, 200) {}

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so without fonts each test
        // fails with this message and not with puzzling ink counts.
        ASSERT_TRUE(raster.Text().FontsAvailable()) << "the DejaVu fonts (fonts-dejavu-core) are not installed";
    }

    // Draws one command on a fresh black frame and returns the ink it left.
    Ink Draw(const DrawCommand& c) {
        DrawList list;
        list.Add(c);
        raster.Render(list, Color::Black());
        return InkOf(raster, kBackground);
    }

    // Must stay the packed form of the colour Draw clears to, as InkOf is given it as the
    // background.
    static constexpr uint32_t kBackground = 0xFF000000u;
    SoftwareRasterizer raster;
};

TEST_F(TextRenderingTest, DrawsInsideItsBoxAndNowhereElse) {
    // A command refers to its text by pointer, so the string is a named local that outlives the
    // drawing.
    const std::string text = "Hello";
    const Ink ink = Draw(Label(text, 40, 40, 240, 80));
    EXPECT_GT(ink.count, 50);
    EXPECT_GE(ink.minX, 40);
    // The box spans x from 40 to 280 and y from 40 to 120; the far edges are exclusive.
    EXPECT_LT(ink.maxX, 280);
    EXPECT_GE(ink.minY, 40);
    EXPECT_LT(ink.maxY, 120);
}

struct AlignCase {
    TextAlign align;
    TextVAlign valign;
};

class TextAlignTest : public TextRenderingTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheLineByAlignment) {
    const std::string text = "Align";
    // This box covers x 20 to 300 and y 20 to 180, with its centre at (160, 100); the limits below
    // are measured from those edges.
    DrawCommand c = Label(text, 20, 20, 280, 160);
    c.align = GetParam().align;
    c.valign = GetParam().valign;
    const Ink ink = Draw(c);
    // Without ink the extents mean nothing, so stop here.
    ASSERT_GT(ink.count, 0);
    switch (c.align) {
        case TextAlign::Left: EXPECT_LE(ink.minX - 20, 4); break;
        case TextAlign::Right: EXPECT_LE(300 - ink.maxX, 5); break;
        case TextAlign::Center: EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 160, 4); break;
    }
    // Glyphs sit below the line's ascent and above its descent, so allow the font's margins.
    switch (c.valign) {
        case TextVAlign::Top: EXPECT_LE(ink.minY - 20, 8); break;
        case TextVAlign::Bottom: EXPECT_LE(180 - ink.maxY, 10); break;
        case TextVAlign::Middle: EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100, 6); break;
    }
}

// Five of the nine pairs are enough for each horizontal and each vertical alignment to occur at
// least once.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, TextVAlign::Top},
                                           AlignCase{TextAlign::Center, TextVAlign::Middle},
                                           AlignCase{TextAlign::Right, TextVAlign::Bottom},
                                           AlignCase{TextAlign::Left, TextVAlign::Bottom},
                                           AlignCase{TextAlign::Right, TextVAlign::Top}));

TEST_F(TextRenderingTest, WrapsWordsInsideTheBoxWidth) {
    const std::string text = "one two three four five six";
    // Wrapping is already on in the command Label returns; the second half of the test switches it
    // off. The column runs from x 100 to 220.
    DrawCommand c = Label(text, 100, 10, 120, 180);
    const Ink wrapped = Draw(c);
    EXPECT_GE(wrapped.minX, 100);
    EXPECT_LT(wrapped.maxX, 220);
    EXPECT_GT(wrapped.Height(), 3 * 24);  // several lines

    c.wrap = false;
    const Ink single = Draw(c);
    EXPECT_GT(single.Width(), 120);  // one long line spills out of the box
    EXPECT_LT(single.Height(), 30);
}

TEST_F(TextRenderingTest, CutsAWordTooLongForTheBox) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    // There is no space to break at, so the word itself must be split to stay between x 100 and
    // 160. The height check shows that the rest moves on to further lines and is not simply cut
    // off.
    const Ink ink = Draw(Label(text, 100, 10, 60, 180));
    EXPECT_GE(ink.minX, 100);
    EXPECT_LT(ink.maxX, 160);
    EXPECT_GT(ink.Height(), 3 * 24);
}

TEST_F(TextRenderingTest, NewlineStartsANewLine) {
    const std::string oneLine = "AB", twoLines = "A\nB";
    const Ink one = Draw(Label(oneLine, 0, 0, 320, 200));
    const Ink two = Draw(Label(twoLines, 0, 0, 320, 200));
    // Two lines must be over one and a half times as tall as one, and narrower, since each holds a
    // single letter.
    EXPECT_GT(two.Height(), one.Height() * 3 / 2);
    EXPECT_LT(two.Width(), one.Width());
}

TEST_F(TextRenderingTest, ColorTagOverridesTheLabelColour) {
    const std::string text = "<color=red>HHHH</color>";
    const Ink ink = Draw(Label(text, 0, 0, 320, 200));
    ASSERT_GT(ink.count, 0);
    // The whole frame can be scanned because the black background has no green or blue either, and
    // partly covered glyph edges only mix red with black.
    for (const uint32_t p : raster.Pixels()) {
        ASSERT_EQ(pixel::G(p), 0u);
        ASSERT_EQ(pixel::B(p), 0u);
    }
}

TEST_F(TextRenderingTest, LabelColourAndAlphaTintTheGlyphs) {
    const std::string text = "HHHH";
    DrawCommand c = Label(text, 0, 0, 320, 200);
    c.color = {0, 1, 0, 0.5f};
    Draw(c);
    // Glyph edges are only partly covered and come out darker, so the brightest pixel stands for
    // full coverage: 255 at alpha 0.5 over black is about 128.
    uint32_t brightest = 0;
    for (const uint32_t p : raster.Pixels()) {
        EXPECT_EQ(pixel::R(p), 0u);
        brightest = std::max(brightest, pixel::G(p));
    }
    EXPECT_NEAR(static_cast<int>(brightest), 128, 3);
}

TEST_F(TextRenderingTest, HiddenCharactersKeepTheirPlace) {
    const std::string full = "ABCD", typing = "AB<alpha=#00>CD", none = "<alpha=#00>ABCD";
    const Ink all = Draw(Label(full, 0, 0, 320, 200));
    const Ink half = Draw(Label(typing, 0, 0, 320, 200));
    EXPECT_GT(half.count, 0);
    EXPECT_LT(half.count, all.count);
    EXPECT_EQ(half.minX, all.minX);  // centred as if CD were there
    EXPECT_LT(half.maxX, all.maxX);
    // With the tag in front of the first letter the whole label is hidden and leaves no ink.
    EXPECT_EQ(Draw(Label(none, 0, 0, 320, 200)).count, 0);
}

TEST_F(TextRenderingTest, StrikeAndBoldAddInk) {
    const std::string plain = "oooo", struck = "<s>oooo</s>", tagged = "<b>oooo</b>";
    const int base = Draw(Label(plain, 0, 0, 320, 200)).count;
    EXPECT_GT(Draw(Label(struck, 0, 0, 320, 200)).count, base + 20);
    // Bold must add more than a tenth: from a base of 500 pixels, over 550. The tag and the
    // command's own flag are held to the same limit.
    EXPECT_GT(Draw(Label(tagged, 0, 0, 320, 200)).count, base * 11 / 10);
    DrawCommand bold = Label(plain, 0, 0, 320, 200);
    bold.bold = true;
    EXPECT_GT(Draw(bold).count, base * 11 / 10);
}

TEST_F(TextRenderingTest, FontSizeFollowsTheTransformScale) {
    const std::string text = "Hg";
    DrawCommand big = Label(text, 0, 0, 320, 200, 40);
    // Half the font size in half the box, scaled by 2, comes to size 40 in 320 by 200 again. The
    // small tolerances leave room for rounding.
    DrawCommand scaled = Label(text, 0, 0, 160, 100, 20);
    scaled.toScreen = Affine2::Scale(2, 2);
    const Ink a = Draw(big);
    const Ink b = Draw(scaled);
    EXPECT_NEAR(a.Height(), b.Height(), 2);
    EXPECT_NEAR(a.Width(), b.Width(), 3);
    EXPECT_NEAR(a.minX, b.minX, 2);
    EXPECT_NEAR(a.minY, b.minY, 2);
}

TEST_F(TextRenderingTest, ClipRectCutsText) {
    const std::string text = "WWWWWWWW";
    DrawCommand c = Label(text, 0, 0, 320, 200);
    c.clip = {0, 0, 160, 200};
    const Ink ink = Draw(c);
    // Checked so that the limit on maxX is not met merely by drawing nothing.
    EXPECT_GT(ink.count, 0);
    EXPECT_LT(ink.maxX, 160);
}

TEST_F(TextRenderingTest, NonAsciiTextDraws) {
    // The escapes are the UTF-8 bytes of an accented e (two bytes) and the euro sign (three
    // bytes).
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC 100";
    EXPECT_GT(Draw(Label(text, 0, 0, 320, 200)).count, 0);
}

TEST_F(TextRenderingTest, NothingToDrawLeavesTheFrame) {
    const std::string empty, spaces = "   ";
    DrawCommand missing = Label(empty, 0, 0, 320, 200);
    missing.text = nullptr;
    EXPECT_EQ(Draw(missing).count, 0);
    EXPECT_EQ(Draw(Label(empty, 0, 0, 320, 200)).count, 0);
    EXPECT_EQ(Draw(Label(spaces, 0, 0, 320, 200)).count, 0);
    // Blank text at a font size below one pixel must be harmless as well.
    EXPECT_EQ(Draw(Label(spaces, 0, 0, 320, 200, 0.5f)).count, 0);
}

TEST_F(TextRenderingTest, AbsurdSizesDrawNothingOrStayBounded) {
    const std::string text = "x";
    // NaN fails every ordered comparison and 1e30 does not fit in an int, so neither gives a
    // usable pixel size or place; both must leave the frame untouched.
    DrawCommand nanFont = Label(text, 0, 0, 320, 200, std::nanf(""));
    DrawCommand farAway = Label(text, 0, 0, 320, 200);
    farAway.toScreen = Affine2::Translate(1e30f, 0);
    EXPECT_EQ(Draw(nanFont).count, 0);
    EXPECT_EQ(Draw(farAway).count, 0);
    DrawCommand huge = Label(text, 0, 0, 320, 200, 1e9f);  // capped, not a gigabyte image
    EXPECT_GT(Draw(huge).count, 0);
}

TEST_F(TextRenderingTest, SameLabelEveryFrameRendersOnce) {
    const std::string text = "Score 100", other = "Score 200";
    DrawCommand c = Label(text, 0, 0, 320, 200);
    TextRenderer& cache = raster.Text();
    // Counts are compared with this starting value, so the test does not depend on it being zero.
    const uint64_t before = cache.RenderCount();
    for (int i = 0; i < 5; ++i) Draw(c);
    EXPECT_EQ(cache.RenderCount(), before + 1);

    c.color.a = 0.3f;                       // fading reuses the image
    c.toScreen = Affine2::Translate(5, 7);  // so does moving
    Draw(c);
    EXPECT_EQ(cache.RenderCount(), before + 1);

    c.text = &other;
    Draw(c);
    EXPECT_EQ(cache.RenderCount(), before + 2);
    c.color = {1, 0, 0, 1};  // a new colour is a new image
    Draw(c);
    EXPECT_EQ(cache.RenderCount(), before + 3);
    // The first text, the second text and the second text in red are all still held: a label no
    // longer drawn is not dropped at once.
    EXPECT_EQ(cache.CachedCount(), 3u);
}

TEST_F(TextRenderingTest, LabelsNotDrawnForAWhileAreDropped) {
    const std::string shown = "shown", gone = "gone";
    DrawList both;
    both.Add(Label(shown, 0, 0, 320, 100));
    both.Add(Label(gone, 0, 100, 320, 100));
    raster.Render(both, Color::Black());
    EXPECT_EQ(raster.Text().CachedCount(), 2u);
    DrawList one;
    one.Add(Label(shown, 0, 0, 320, 100));
    // The 40 extra frames give the renderer room to drop the label somewhat after the limit and
    // not exactly on it.
    for (uint64_t i = 0; i < TextRenderer::kEvictAfterFrames + 40; ++i) raster.Render(one, Color::Black());
    EXPECT_EQ(raster.Text().CachedCount(), 1u);
    // A count of 1 does not tell which label was kept. Drawing the shown one again without a new
    // render proves it was that one.
    const uint64_t renders = raster.Text().RenderCount();
    raster.Render(one, Color::Black());
    EXPECT_EQ(raster.Text().RenderCount(), renders);  // the label in use survived
}

}  // namespace
}  // namespace engine::render
