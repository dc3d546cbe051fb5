/*
 * Checks the skin helpers: turning a mask image into a window region, loading skin images at 1x
 * and 2x, centring captions in their controls, and choosing fonts by language and display scale.
 * Tests draw into offscreen images and read pixels back. Image tests load the built skin data
 * through BuiltData.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include "base/recorded_notices.h"
#include "i18n/font_rules.h"
#include "skin/skin_catalog.h"
#include "ui/mask.h"
#include "ui/skin_fonts.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

TEST(SkinFramework, MaskPixelsAbove100InEveryChannelAreCutAway) {
    QImage mask(4, 1, QImage::Format_RGB32);
    // A pixel is cut away only when all three channels are above 100. (101, 101, 101) goes, while
    // (100, 255, 255) stays because its red is exactly 100.
    mask.setPixel(0, 0, qRgb(101, 101, 101));  // transparent
    mask.setPixel(1, 0, qRgb(100, 255, 255));  // opaque
    mask.setPixel(2, 0, qRgb(255, 255, 100));  // opaque
    mask.setPixel(3, 0, qRgb(0, 0, 0));        // opaque
    QWidget window;
    // ApplyMaskRegion resizes the widget to the image's size and returns that size.
    EXPECT_EQ(ApplyMaskRegion(window, mask), QSize(4, 1));
    EXPECT_EQ(window.size(), QSize(4, 1));
    const QRegion region = window.mask();
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_TRUE(region.contains(QPoint(2, 0)));
    EXPECT_TRUE(region.contains(QPoint(3, 0)));

    QWidget unshaped;
    // A null image gives an empty size and leaves the widget without a mask.
    EXPECT_TRUE(ApplyMaskRegion(unshaped, QImage()).isEmpty());
    EXPECT_TRUE(unshaped.mask().isEmpty());
}

TEST(SkinFramework, TheMainMaskShapesTheWindow) {
    SkinImageCache images(BuiltData());
    QWidget window;
    EXPECT_EQ(ApplyMaskRegion(window, images.Mask(kMainMaskImage)), QSize(1000, 640));
    EXPECT_TRUE(window.mask().contains(QPoint(500, 320)));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));  // a rounded corner
}

TEST(SkinFramework, HighResolutionImagesKeepTheirWindowSize) {
    SkinImageCache images(BuiltData());
    const QPixmap normal = images.Get("main_normal.jpg");
    EXPECT_EQ(normal.devicePixelRatio(), 1.0);
    // With ratio 2, Get gives twice the pixels at the same window size, while Mask stays at 1x.
    images.SetDevicePixelRatio(2.0);
    const QPixmap sharp = images.Get("main_normal.jpg");
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.size(), QSize(2000, 1280));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(1000, 640));
    EXPECT_EQ(images.Mask(kMainMaskImage).size(), QSize(1000, 640));  // shapes stay 1x
    // An unknown name gives a null pixmap.
    EXPECT_TRUE(images.Get("no_such_image.jpg").isNull());

    // A control copied out of the @2x image lands on the same window rectangle.
    QImage canvas(1000, 640, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        // CopyRect takes window coordinates, so the 2x source is scaled back onto the rectangle at
        // (840, 592), 140 × 36.
        CopyRect(painter, sharp, QRect(840, 592, 140, 36));
    }
    const QImage source = normal.toImage();
    // Blue may differ by up to 24 between the 2x copy and the 1x image.
    EXPECT_NEAR(qBlue(canvas.pixel(910, 610)), qBlue(source.pixel(910, 610)), 24);
    // x 830 lies left of the copied rectangle, so it stays black.
    EXPECT_EQ(canvas.pixel(830, 610), qRgb(0, 0, 0));
}

TEST(SkinFramework, CaptionsAreCentredAndOverflowEvenly) {
    QImage canvas(200, 40, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    SkinLayout layout;
    // The first control spans x 80 to 120, which is narrower than its caption.
    layout.controls = {{80, 10, 40, 20, "A rather long caption"}, {0, 0, 0, 0, ""}};
    {
        QPainter painter(&canvas);
        DrawCaptions(painter, layout, 0, 5, kCaptionWhite);
    }
    // left starts at the width and right at -1, so the first lit pixel sets both; right stays -1
    // if nothing was drawn.
    int left = canvas.width();
    int right = -1;
    for (int x = 0; x < canvas.width(); ++x) {
        for (int y = 0; y < canvas.height(); ++y) {
            // Red above 128 counts as caption text on the black canvas.
            if (qRed(canvas.pixel(x, y)) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0);
    EXPECT_LT(left, 80);    // wider than its control: out on the left
    EXPECT_GE(right, 120);  // and on the right
    // The lit span's midpoint must be within 3 of 100, the control's centre: 80 + 40 / 2.
    EXPECT_NEAR((left + right) / 2.0, 100.0, 3.0);
}

TEST(SkinFramework, FontsFollowTheLanguageAndTheDisplayScale) {
    FontState state;
    RecordedNotices notices;
    SkinFonts fonts(state, notices, std::filesystem::temp_directory_path());
    fonts.CreateFonts(96.0, 1, FontKeys{});
    EXPECT_TRUE(notices.Notices().empty());  // the embedded face registered
    const QFont caption = fonts.SelectFont(2, 1);
    EXPECT_EQ(QFontInfo(caption).family(), QStringLiteral("Roboto"));
    // 9.2 × 96 / 72 = 12.27, which rounds to 12; 9.7 points gives 12.93, which rounds to 13.
    EXPECT_EQ(caption.pixelSize(), 12);                 // 9.2 points at 96 dpi
    EXPECT_EQ(fonts.SelectFont(3, 1).pixelSize(), 13);  // 9.7 points
    // 9.2 points at 192 dpi is 9.2 × 192 / 72 = 24.53, which rounds to 25.
    EXPECT_EQ(SkinFonts::PixelSize(92, 192.0), 25);
    // Font index 0 gives the application's default font.
    EXPECT_EQ(fonts.SelectFont(0, 1), QGuiApplication::font());
    EXPECT_FALSE(fonts.ControlFont(11));  // Korean keeps the system's own font
    EXPECT_TRUE(fonts.ControlFont(1));
}

}  // namespace
}  // namespace novu::test
