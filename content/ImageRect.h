// A region of a picture sheet: top-left corner and size in pixels.
#pragma once

struct ImageRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ImageRect&) const = default;
};
