// A headless window with the outlined 14 font every screen uses, drawing on
// BACK over a known background colour; the mouse is set frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "platform/render/Framebuffer.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "ui/ClickLatch.h"

class WidgetTest : public ::testing::Test {
protected:
    static constexpr unsigned kBackground = 0x204060;

    void SetUp() override {
        backend = &StartHeadlessPlatform();
        font = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
        SetDrawTarget(BACK);
        clickLatch = kLatchUp;
        rightClickLatch = kLatchUp;
        ClearToBackground();
    }
    void TearDown() override {
        DeleteFontHandle(font);
        StopHeadlessPlatform();
    }

    void ClearToBackground() { DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBackground, 1); }
    void Mouse(int x, int y, bool leftDown) { backend->SetMouse(x, y, leftDown ? MOUSE_LEFT : 0); }
    static uint32_t Pixel(int x, int y) { return framebuffer::ReadPixel(BACK, x, y); }

    // True when any pixel of the rectangle (right and bottom excluded) has the colour.
    static bool AnyPixel(int x1, int y1, int x2, int y2, uint32_t colour) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (Pixel(x, y) == colour) return true;
        return false;
    }
    // True when any pixel of the rectangle differs from the colour: the
    // glyphs are smoothed and outlined, so text is found this way.
    static bool AnyPixelOtherThan(int x1, int y1, int x2, int y2, uint32_t colour) {
        return !AllPixels(x1, y1, x2, y2, colour);
    }
    static bool AllPixels(int x1, int y1, int x2, int y2, uint32_t colour) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (Pixel(x, y) != colour) return false;
        return true;
    }

    HeadlessBackend* backend = nullptr;
    int font = -1;
};
