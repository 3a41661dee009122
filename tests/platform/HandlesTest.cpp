// The owners of images, fonts and sounds against the real platform
// operations: each handle is freed once its last owner goes, never while an
// owner still holds it, and a moved-from owner frees nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/render/Framebuffer.h"
#include "platform/Handles.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

static_assert(!std::is_copy_constructible_v<ImageHandle> && !std::is_copy_assignable_v<ImageHandle>);
static_assert(std::is_nothrow_move_constructible_v<ImageHandle> &&
              std::is_nothrow_move_assignable_v<ImageHandle>);
static_assert(std::is_convertible_v<const ImageHandle&, int>);
// A temporary's handle would be gone by the time it was used.
static_assert(!std::is_convertible_v<ImageHandle&&, int>);
static_assert(!std::is_convertible_v<FontHandle, int>);

// A sound file of this process's own (the tests of a folder run side by side
// in one working folder), and the sounds the backend was told to delete.
const std::string soundFile = "handles-" + std::to_string(::getpid()) + ".wav";
std::vector<int> deletedSounds;
class SoundRecorder : public HeadlessBackend {
public:
    SoundRecorder() : HeadlessBackend(ReplayScript{}) {}
    void DeleteSound(int sound) override { deletedSounds.push_back(sound); }
};

// One kind of handle: how a test makes one and tells whether it still works.
struct ImageKind {
    using Owner = ImageHandle;
    static int Make() { return MakeOffscreenImage(8, 8); }
    static bool Alive(int image) {
        int w = 0, h = 0;
        return framebuffer::ImageSize(image, w, h);
    }
};
struct FontKind {
    using Owner = FontHandle;
    static int Make() { return CreateFontToHandle("", 12, 5, FONT_PLAIN); }
    static bool Alive(int font) { return QueryFontSize(font) == 12; }
};
struct SoundKind {
    using Owner = SoundHandle;
    static int Make() { return LoadSoundFile(soundFile.c_str()); }
    static bool Alive(int sound) {
        return std::count(deletedSounds.begin(), deletedSounds.end(), sound) == 0;
    }
};

template <class Kind>
class Handles : public ::testing::Test {
protected:
    using Owner = typename Kind::Owner;
    void SetUp() override {
        std::ofstream(soundFile) << "a stand-in for a sound";
        deletedSounds.clear();
        UseBackend(std::make_unique<SoundRecorder>());
        ASSERT_EQ(InitKit(), 0);
    }
    void TearDown() override {
        EndKit();
        std::remove(soundFile.c_str());
    }
    static int Make() {
        const int handle = Kind::Make();
        EXPECT_NE(handle, -1);
        EXPECT_TRUE(Kind::Alive(handle));
        return handle;
    }
};

using Kinds = ::testing::Types<ImageKind, FontKind, SoundKind>;
TYPED_TEST_SUITE(Handles, Kinds);

TYPED_TEST(Handles, FreedWhenTheOwnerGoes) {
    const int handle = TestFixture::Make();
    {
        const typename TestFixture::Owner owner(handle);
        EXPECT_EQ(owner, handle);
        EXPECT_TRUE(TypeParam::Alive(handle));
    }
    EXPECT_FALSE(TypeParam::Alive(handle));
}

TYPED_TEST(Handles, AMoveHandsItOnAndLeavesMinusOne) {
    const int handle = TestFixture::Make();
    typename TestFixture::Owner later;
    {
        typename TestFixture::Owner first(handle);
        typename TestFixture::Owner second(std::move(first));
        EXPECT_EQ(first, -1);
        EXPECT_EQ(second, handle);
        later = std::move(second);
        EXPECT_EQ(second, -1);
    }
    EXPECT_TRUE(TypeParam::Alive(handle));
    EXPECT_EQ(later, handle);
    later = typename TestFixture::Owner();
    EXPECT_FALSE(TypeParam::Alive(handle));
}

TYPED_TEST(Handles, AnAssignmentFreesTheOldHandleAndKeepsTheNew) {
    const int old = TestFixture::Make();
    const int fresh = TestFixture::Make();
    typename TestFixture::Owner owner(old);
    owner = typename TestFixture::Owner(fresh);
    EXPECT_FALSE(TypeParam::Alive(old));
    EXPECT_TRUE(TypeParam::Alive(fresh));
    EXPECT_EQ(owner, fresh);
}

TYPED_TEST(Handles, MovedOntoItselfItKeepsTheHandle) {
    const int handle = TestFixture::Make();
    typename TestFixture::Owner owner(handle);
    typename TestFixture::Owner& same = owner;
    owner = std::move(same);
    EXPECT_EQ(owner, handle);
    EXPECT_TRUE(TypeParam::Alive(handle));
}

// A failed load is an owner of -1: it frees nothing, and nothing else.
TYPED_TEST(Handles, AnOwnerOfMinusOneFreesNothing) {
    const int other = TestFixture::Make();
    { const typename TestFixture::Owner none(-1); }
    { const typename TestFixture::Owner none; }
    EXPECT_TRUE(TypeParam::Alive(other));
    EXPECT_TRUE(deletedSounds.empty());
}

}  // namespace
