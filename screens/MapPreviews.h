// The map previews of the mission and exam lists: each stage's map rendered
// once into a 480 x 480 image, drawn shrunk while its row is under the mouse.
#pragma once

#include <vector>

#include "battle/BattleArt.h"
#include "content/Stage.h"

class MapPreviews {
public:
    // Renders one preview per stage, in order.
    template <class StageList>
    explicit MapPreviews(const StageList& stages) {
        for (const Stage& stage : stages) Add(stage);
    }

    // Draws preview i stretched into (x1, y1)-(x2, y2), not transparent.
    void Draw(int i, int x1, int y1, int x2, int y2) const;

private:
    void Add(const Stage& stage);

    std::vector<FieldArt> fields_;
};
