/*
 * Drives backends through the interface CreateBackend returns, so the same calls are checked on
 * one that keeps pixels and on one that has none. The drawing tests render the small frame of
 * SampleFrame and compare pixels with the packed clear colour, which needs no stored picture.
 * Screenshot tests write into a folder of their own and look at the file as well as at the
 * returned value.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/backend/PixelTarget.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace engine::render {
namespace {

constexpr Color kClear{0.1f, 0.2f, 0.3f, 1};

// The label command keeps the address of `label`, so the caller's string must live until the list
// has been rendered. That is why the tests hold it in a local variable.
DrawList SampleFrame(const std::string& label) {
    DrawList list;
    DrawCommand box = testing::Shape(ShapeKind::RoundedRect, 8, 8, 48, 24, {1, 0.5f, 0, 1});
    box.radius = 6;
    list.Add(box);
    list.Add(testing::Label(label, 0, 32, 64, 16, 12));
    return list;
}

// A missing file or one shorter than eight bytes leaves the stream failed, so the answer is false
// before any bytes are compared.
bool StartsWithPngSignature(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[8] = {};
    in.read(header, sizeof header);
    return in && std::equal(header, header + 8, "\x89PNG\r\n\x1a\n");
}

TEST(OffscreenBackendTest, RendersAndWritesAPng) {
    auto backend = CreateBackend(BackendKind::Offscreen, 64, 48, "test");
    ASSERT_EQ(backend->Kind(), BackendKind::Offscreen);
    EXPECT_EQ(backend->Width(), 64);
    EXPECT_EQ(backend->Height(), 48);
    const std::string label = "Hi";
    backend->Render(SampleFrame(label), kClear);

    const PixelView pixels = backend->Pixels();
    ASSERT_EQ(pixels.size(), 64u * 48u);
    const uint32_t clear = pixel::Pack(kClear);
    // The corner lies outside both commands: the box starts at column 8, row 8, and the label at
    // row 32.
    EXPECT_EQ(pixels[0], clear);
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [clear](uint32_t p) { return p != clear; }));

    // Neither `nested` nor `folders` exists yet, so the save passes only if missing parent folders
    // are created.
    const auto file = testing::FreshTempFolder("png") / "nested" / "folders" / "shot.png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    EXPECT_TRUE(StartsWithPngSignature(file));
}

TEST(OffscreenBackendTest, EachFrameStartsFromTheClearColour) {
    auto backend = CreateBackend(BackendKind::Offscreen, 32, 32, "test");
    const std::string label = "x";
    backend->Render(SampleFrame(label), kClear);
    // The second list is empty, so anything left of the first frame's box would show as a pixel
    // that is not the clear colour.
    backend->Render(DrawList{}, kClear);
    const uint32_t clear = pixel::Pack(kClear);
    for (const uint32_t p : backend->Pixels()) ASSERT_EQ(p, clear);
}

TEST(OffscreenBackendTest, UnwritableScreenshotFailsWithAReason) {
    auto backend = CreateBackend(BackendKind::Offscreen, 16, 16, "test");
    backend->Render(DrawList{}, kClear);
    const auto folder = testing::FreshTempFolder("png-fail");
    const auto blocker = folder / "not-a-folder";
    // The temporary stream closes at the end of this statement, leaving an ordinary file where the
    // screenshot's path needs a folder.
    std::ofstream(blocker) << "file";
    const auto file = blocker / "shot.png";
    LogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot(file));
    EXPECT_TRUE(log.Contains(file.string())) << "the error names the file";
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(OffscreenBackendTest, ReportsNoEvents) {
    auto backend = CreateBackend(BackendKind::Offscreen, 16, 16, "test");
    std::vector<PlatformEvent> events;
    backend->PollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(NullBackendTest, DrawsNothingAndHasNoScreenshot) {
    auto backend = CreateBackend(BackendKind::None, 540, 960, "test");
    EXPECT_EQ(backend->Kind(), BackendKind::None);
    EXPECT_EQ(backend->Width(), 540);
    EXPECT_EQ(backend->Height(), 960);
    EXPECT_TRUE(backend->Pixels().empty());
    const std::string label = "x";
    backend->Render(SampleFrame(label), kClear);
    std::vector<PlatformEvent> events;
    backend->PollEvents(events);
    EXPECT_TRUE(events.empty());

    // The parent folder does exist here, so a bad path cannot be the cause of the failure.
    const auto file = testing::FreshTempFolder("none") / "shot.png";
    LogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot(file));
    EXPECT_TRUE(log.Contains("no pixels in this backend"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::render
