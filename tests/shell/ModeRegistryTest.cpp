// The table of modes against the list of scenes: a save may hold only the
// number of a scene, and every such number must start a mode.
#include <gtest/gtest.h>

#include "core/SceneId.h"
#include "shell/ModeRegistry.h"

namespace {

TEST(ModeRegistry, EverySceneHasAModeAndNoOtherNumberHasOne) {
    for (SceneId scene : kScenes) EXPECT_TRUE(HasRegisteredMode(scene)) << scene;
    for (int number = -3; number <= 12; ++number)
        EXPECT_EQ(HasRegisteredMode(number), IsSceneNumber(number)) << number;
    EXPECT_FALSE(IsSceneNumber(5));
}

}  // namespace
