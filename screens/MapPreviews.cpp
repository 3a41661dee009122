/*
 * Renders each map off screen when it is added, so drawing a preview later only stretches an image
 * already made.
 */
#include "screens/MapPreviews.h"

#include "platform/Platform.h"

void MapPreviews::Add(const Stage& stage) {
    BattleField field;
    FillGrid(field, stage.map, stage.tileset);
    fields_.push_back(RenderFieldArt(field));
}

void MapPreviews::Draw(int i, int x1, int y1, int x2, int y2) const {
    if (i < 0 || i >= static_cast<int>(fields_.size())) return;
    DrawImageStretched(x1, y1, x2, y2, fields_[i].fieldImage, 0);
}
