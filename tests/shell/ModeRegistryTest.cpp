// The table of modes against the list of scenes: a save may hold only the
// number of a scene, and every such number must start a mode, which shows
// its state to the watch while it runs.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"
#include "shell/ModeRegistry.h"

namespace {

TEST(ModeRegistry, EverySceneHasAModeAndNoOtherNumberHasOne) {
    for (SceneId scene : kScenes) EXPECT_TRUE(HasRegisteredMode(scene)) << scene;
    for (int number = -3; number <= 12; ++number)
        EXPECT_EQ(HasRegisteredMode(number), IsSceneNumber(number)) << number;
    EXPECT_FALSE(IsSceneNumber(5));
}

// The watch sees the running mode's own copy on its first frame, for every
// scene (the customs and the ending included), and nothing once it is over.
TEST(ModeRegistry, TheWatchSeesEveryModesState) {
    for (SceneId scene : kScenes) {
        HeadlessBackend& backend = StartHeadlessPlatform();
        GameState state = NewGameState();
        state.sceneId = scene;
        state.money = 4321;
        int seenScene = -1;
        int seenMoney = -1;
        backend.SetFrameHook([&](HeadlessBackend& b) {
            if (seenScene < 0) {
                seenScene = gameWatch.sceneId;
                if (gameWatch.state != nullptr) seenMoney = gameWatch.state->money;
            }
            b.CloseWindow();
        });
        EXPECT_TRUE(RunRegisteredMode(state)) << scene;
        StopHeadlessPlatform();
        EXPECT_EQ(seenScene, scene);
        EXPECT_EQ(seenMoney, 4321) << scene;
        EXPECT_EQ(gameWatch.state, nullptr) << scene;
        EXPECT_EQ(gameWatch.sceneId, -1) << scene;
    }
}

// Every mode frees the pictures and fonts it made by the time it is over:
// none of the handles handed out while it ran still works.
TEST(ModeRegistry, EveryModeFreesWhatItMade) {
    int made = 0;
    for (SceneId scene : kScenes) {
        HeadlessBackend& backend = StartHeadlessPlatform();
        auto nextImage = [] {
            const int image = MakeOffscreenImage(1, 1);
            DeleteImage(image);
            return image;
        };
        auto nextFont = [] {
            const int font = CreateFontToHandle("", 12, 5, FONT_PLAIN);
            DeleteFontHandle(font);
            return font;
        };
        const int firstImage = nextImage() + 1;
        const int firstFont = nextFont() + 1;
        GameState state = NewGameState();
        state.sceneId = scene;
        int frames = 0;
        backend.SetFrameHook([&](HeadlessBackend& b) {
            if (++frames == 3) b.CloseWindow();
        });
        RunRegisteredMode(state);
        const int endImage = nextImage();
        const int endFont = nextFont();
        made += endImage - firstImage + endFont - firstFont;
        for (int image = firstImage; image < endImage; ++image) {
            int w = 0, h = 0;
            EXPECT_FALSE(framebuffer::ImageSize(image, w, h)) << scene << ", image " << image;
        }
        for (int font = firstFont; font < endFont; ++font)
            EXPECT_EQ(QueryFontSize(font), -1) << scene << ", font " << font;
        StopHeadlessPlatform();
    }
    EXPECT_GT(made, 0);
}

}  // namespace
