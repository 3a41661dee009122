// Owners of the platform's handles: an image, a font or a sound that frees
// itself when its owner goes. An owner moves but is never copied; a moved-from
// owner holds -1, which every platform operation ignores. It reads as the int
// handle wherever one is asked for.
//
// An owner must go before the EndKit that ends its handles: a later InitKit
// hands out the same numbers again. The modes, the overlays and the battle
// keep theirs in locals and members, all gone before the scene loop ends.
#pragma once

#include <utility>

#include "platform/Platform.h"

template <int (*Free)(int)>
class Handle {
public:
    Handle() = default;
    explicit Handle(int handle) : handle_(handle) {}
    ~Handle() { Free(handle_); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    Handle& operator=(Handle&& other) noexcept {
        const int taken = std::exchange(other.handle_, -1);
        Free(std::exchange(handle_, taken));
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // The handle, from an owner that stays: a temporary's would be freed at
    // once, so it does not convert.
    operator int() const& { return handle_; }
    operator int() const&& = delete;

private:
    int handle_ = -1;
};

using ImageHandle = Handle<DeleteImage>;
using FontHandle = Handle<DeleteFontHandle>;
using SoundHandle = Handle<DeleteSoundHandle>;
