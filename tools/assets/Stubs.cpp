/*
 * Returns canvases of fixed sizes with nothing drawn on them: one flat colour, or the canvas's own
 * default fill where no colour is given.
 */
#include "tools/assets/Sheets.h"
Canvas PaintFacilitySheet() { return Canvas(96, 64); }
Canvas PaintTownBacks() { return Canvas(640, 720, Hex(0x808080)); }
Canvas PaintOffices() { return Canvas(640, 480, Hex(0x808080)); }
Canvas PaintStores() { return Canvas(640, 480, Hex(0x808080)); }
Canvas PaintCustoms() { return Canvas(640, 480, Hex(0x808080)); }
Canvas PaintGuilds() { return Canvas(640, 480, Hex(0x808080)); }
Canvas PaintWorldMap() { return Canvas(640, 480, Hex(0x3060A0)); }
Canvas PaintTitle() { return Canvas(640, 480, Hex(0x202040)); }
