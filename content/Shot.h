// One shot of a weapon's pool. The pool is created with the weapon; the
// battle moves, hits and blasts the shots.
#pragma once

constexpr int kShotColour = 0xFFFFFF;   // colour of a new shot
constexpr int kBlastColour = 0xFF0000;  // colour of a new shot's blast

struct Shot {
    int x = 0;  // centre, pixels
    int y = 0;
    int radius = 0;  // shotW / 2
    double dirX = 0.0;  // cosine and sine of the firing angle
    double dirY = 0.0;
    double fracX = 0.0;  // sub-pixel remainders of the movement
    double fracY = 0.0;
    int remaining = 0;  // distance still to travel, pixels
    int speed = 0;      // pixels per tick at firing
    int w = 0;
    int h = 0;
    int blastW = 0;  // blast size in pixels at firing
    int blastH = 0;
    int id = 0;
    bool active = false;    // the shot exists on the field
    bool exploded = false;  // the shot has become a blast
    bool piercing = false;
    int blastTimer = 0;
    int blastTotal = 0;
    int shotColour = kShotColour;
    int blastColour = kBlastColour;
};
