// The unit sheets mapmeka1..4.bmp (one per facing: down, left, right, up),
// the enemies' sheets mapenemy1..4.bmp (the same cells in the enemy livery)
// and the portrait sheet meka1.bmp. All are grids of 5 columns and 12 rows:
// column = model % 5, row = (model / 5) * 4 + grade. White is transparent.
#include <cmath>

#include "tools/assets/Machines.h"
#include "tools/assets/Sheets.h"

Canvas PaintUnitSheet(int facing, Livery livery) {
    Canvas sheet(160, 384, kWhite);
    for (int model = 0; model < 15; ++model)
        for (int grade = 0; grade < 4; ++grade)
            DrawMachine(sheet, 32 * (model % 5), 32 * ((model / 5) * 4 + grade), 1.0, model, grade, facing, 0, livery);
    return sheet;
}

Canvas PaintPortraitSheet() {
    Canvas sheet(700, 2160, kWhite);
    for (int model = 0; model < 15; ++model)
        for (int grade = 0; grade < 4; ++grade) {
            int x = 140 * (model % 5), y = 180 * ((model / 5) * 4 + grade);
            // A soft ground shadow, then the machine raised into a three-quarter view.
            sheet.FillEllipse(x + 70, y + 140, 62, 16, Hex(0xC4C4C4));
            sheet.FillEllipse(x + 70, y + 140, 52, 12, Hex(0xACACAC));
            DrawMachine(sheet, x + 3, y + 14, 4.2, model, grade, 0, 4.0, Livery::Player);
            // Grade stars along the bottom edge.
            for (int s = 0; s <= grade; ++s) {
                double cx = x + 14 + 16 * s, cy = y + 170;
                std::vector<std::pair<double, double>> star;
                for (int k = 0; k < 10; ++k) {
                    double r = k % 2 ? 2.8 : 7.0, a = -M_PI / 2 + k * M_PI / 5;
                    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                sheet.FillPolygon(star, Hex(0xF0C030));
            }
        }
    return sheet;
}
