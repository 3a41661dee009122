// Every picture the game loads, each painted by its own function.
#pragma once

#include "tools/assets/Canvas.h"
#include "tools/assets/Machines.h"

Canvas PaintTileSheet();               // map.bmp, 640 x 480
// mapmeka1..4.bmp (player) and mapenemy1..4.bmp (enemy), 160 x 384; 0 down, 1 left, 2 right, 3 up
Canvas PaintUnitSheet(int facing, Livery livery);
Canvas PaintPortraitSheet();           // meka1.bmp, 700 x 2160
Canvas PaintFacilitySheet();           // town.bmp, 96 x 64
Canvas PaintTownBacks();               // townBack.bmp, 640 x 720
Canvas PaintOffices();                 // requestOffice.bmp, 640 x 480
Canvas PaintStores();                  // store.bmp, 640 x 480
Canvas PaintCustoms();                 // customs.bmp, 640 x 480
Canvas PaintGuilds();                  // guild.bmp, 640 x 480
Canvas PaintWorldMap();                // WorldMap.bmp, 640 x 480
Canvas PaintTitle();                   // title.bmp, 640 x 480
