#include "DistinctPixels.h"
#include "TDXDraw.h"

#include <QImage>

#include <gtest/gtest.h>

// The control shows what was last presented, never a frame still being drawn.
TEST(SurfacePresent, ShowsTheLastFlippedFrameOnly)
{
    TDXDraw surface;
    surface.show();
    ASSERT_TRUE(surface.CanDraw());

    surface.Fill(0xFF0000);
    surface.Flip();
    EXPECT_EQ(surface.Presented(), surface.Surface());

    surface.Fill(0x0000FF); // the next frame, half drawn
    EXPECT_EQ(surface.Presented().pixel(10, 10) & 0xFFFFFFu, 0xFF0000u);
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFFu, 0xFF0000u);

    surface.Flip();
    EXPECT_EQ(surface.Presented().pixel(599, 519) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(surface.grab().toImage().pixel(599, 519) & 0xFFFFFFu, 0x0000FFu);
}

// Painted strip by strip, the control still shows every row and column of the frame.
TEST(SurfacePresent, ShowsEveryPixelOfATallFrame)
{
    TDXDraw surface;
    surface.show();
    ASSERT_TRUE(surface.CanDraw());
    FillWithDistinctPixels(surface.Surface());
    surface.Flip();

    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, surface.Presented());
}
