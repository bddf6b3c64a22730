// Off-screen capture of a camera, 24-bit RGB PNG encoding and the PNG round trip.
#include <cstdint>
#include <vector>

#include "platform/render/ScreenPng.h"
#include "support/EngineTest.h"

namespace {
class CaptureTest : public EngineTest {};

// The PNG header's width, height, bit depth and colour type (2: RGB, 6: RGBA).
struct PngHeader {
    std::uint32_t width, height;
    int bitDepth, colorType;
};

PngHeader ReadHeader(const std::vector<std::uint8_t>& png) {
    const auto be = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 | png[at + 3];
    };
    EXPECT_GE(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    return {be(16), be(20), png[24], png[25]};
}

TEST_F(CaptureTest, CameraRendersOnceIntoATargetOfItsOwnSizeReadAsRgb) {
    MakeCamera(Color::Black());
    // A second camera, off the screen, sees a green square on blue.
    GameObject* photographer = GameObject::Create("TemplateCamera");
    auto* camera = photographer->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 0, 255, 255};
    camera->targetTexture = std::make_shared<RenderTexture>(156, 297);
    MakeSprite("Square", SolidSprite({0, 255, 0, 255}));  // 1 x 1 unit

    camera->Render();
    Texture2D picture(156, 297, TextureFormat::RGB24);
    picture.ReadPixels(*camera->targetTexture);
    EXPECT_EQ(picture.width(), 156);
    EXPECT_EQ(picture.height(), 297);
    EXPECT_EQ(picture.GetPixel(78, 148), (Color{0, 255, 0, 255}));
    EXPECT_EQ(picture.GetPixel(2, 2), (Color{0, 0, 255, 255}));

    const auto png = picture.EncodeToPNG();
    const PngHeader header = ReadHeader(png);
    EXPECT_EQ(header.width, 156u);
    EXPECT_EQ(header.height, 297u);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colorType, 2);  // RGB without alpha
    // The capture camera does not draw on the screen.
    EXPECT_EQ(Pixel(1, 1), Color::Black());
}

TEST_F(CaptureTest, PngDecodesBackIntoATextureOfThePicturesSize) {
    Texture2D original(5, 3);
    for (int x = 0; x < 5; ++x) original.SetPixel(x, 1, {static_cast<std::uint8_t>(x * 50), 10, 200, 255});
    original.SetPixel(0, 0, {1, 2, 3, 0});
    const auto png = original.EncodeToPNG();
    EXPECT_EQ(ReadHeader(png).colorType, 6);

    Texture2D decoded(156, 297);  // resized by the decoding
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), 5);
    EXPECT_EQ(decoded.height(), 3);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded.GetPixel(x, 1), original.GetPixel(x, 1));
    EXPECT_EQ(decoded.GetPixel(0, 0).a, 0);

    // A sprite over the whole decoded texture draws it.
    auto texture = std::make_shared<Texture2D>(1, 1);
    ASSERT_TRUE(texture->LoadImage(png));
    auto sprite = Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f});
    EXPECT_EQ(sprite->bounds(), (Vector2{0.05f, 0.03f}));
}

// Every pixel comes back from the PNG, in either format, whatever padding the rows have in memory
// (a 24-bit row of 5 pixels is 15 bytes, padded to 16).
TEST_F(CaptureTest, EncodedTexturesDecodeToTheirOwnPixels) {
    struct Case {
        TextureFormat format;
        int width, height, colorType;
    };
    for (const Case& c : {Case{TextureFormat::RGB24, 5, 3, 2}, Case{TextureFormat::RGBA32, 7, 4, 6},
                          Case{TextureFormat::RGB24, 1, 1, 2}, Case{TextureFormat::RGBA32, 130, 2, 6}}) {
        Texture2D original(c.width, c.height, c.format);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                original.SetPixel(
                    x, y,
                    {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 91 + x),
                     static_cast<std::uint8_t>(255 - x - y), static_cast<std::uint8_t>(1 + (x * 29 + y * 53) % 255)});
        const auto png = original.EncodeToPNG();
        const PngHeader header = ReadHeader(png);
        EXPECT_EQ(header.width, static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(header.height, static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(header.colorType, c.colorType);
        Texture2D decoded(1, 1);
        ASSERT_TRUE(decoded.LoadImage(png));
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) differing += decoded.GetPixel(x, y) != original.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << c.width << " x " << c.height;
    }
}

TEST_F(CaptureTest, BadPictureBytesLeaveTheTextureAsItWas) {
    Texture2D texture(4, 4);
    texture.SetPixel(1, 1, {9, 9, 9, 255});
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}}) {
        EXPECT_FALSE(texture.LoadImage(bad));
        EXPECT_EQ(texture.width(), 4);
        EXPECT_EQ(texture.GetPixel(1, 1), (Color{9, 9, 9, 255}));
    }
}

TEST_F(CaptureTest, ScreenCaptureHasTheScreensPixelSize) {
    Graphics::OpenHeadless(90, 160);
    MakeCamera({10, 20, 30, 255});
    Frame::Render();
    const auto shot = Graphics::CaptureScreen();
    EXPECT_EQ(shot->width(), 90);
    EXPECT_EQ(shot->height(), 160);
    EXPECT_EQ(shot->format(), TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel(45, 80), (Color{10, 20, 30, 255}));
    EXPECT_EQ(ReadHeader(shot->EncodeToPNG()).colorType, 2);
}

// The screen is encoded in bands of rows; the bands must meet exactly, inside letterbox bars too,
// whatever the screen's height.
TEST_F(CaptureTest, TheScreenEncodedBandByBandIsTheCapturedScreen) {
    for (const int height : {150, 128, 1}) {
        Graphics::SetScreenArea(3, 11, 97, height);
        ASSERT_TRUE(Graphics::BeginFrame(Color::Black()));
        for (int row = 0; row < height; ++row)
            Graphics::Fill(
                {static_cast<float>(row % 40), static_cast<float>(row), 50, 1},
                {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(255 - row), static_cast<std::uint8_t>(row * 7), 255});
        const auto screen = Graphics::CaptureScreen();
        Texture2D decoded(1, 1);
        ASSERT_TRUE(decoded.LoadImage(ScreenPng::Encode())) << height;
        ASSERT_EQ(decoded.width(), 97);
        ASSERT_EQ(decoded.height(), height);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 97; ++x) differing += decoded.GetPixel(x, y) != screen->GetPixel(x, y);
        EXPECT_EQ(differing, 0) << height;
    }
}
}
