// The Guide: help for newcomers drawn over the game as it is (what the
// coming waves bring, why a battle was lost, acting while paused, what a
// click will cost, a question before a save or a load overwrites anything,
// an autosave beside the slots). It never changes a rule, a random draw or a
// slot's save file; with the Guide off every screen draws exactly what it
// draws without it.
//
// The one place the game asks whether it is on. The choice itself is one of
// the player's settings (platform/system/PlayerSettings.h), kept in the settings
// file as guide=1 or guide=0 and changed in the settings overlay; the game
// starts with it on, karsolde-replay and the autoplayer with it off (a
// script's "guide on" line turns it on).
#pragma once

bool GuideOn();
void SetGuideOn(bool on);

// What the Guide says once and then differently: the first call for a
// moment in a run of the game answers true, every later one false.
enum class GuideMoment { GuildGreeting, kCount };
bool FirstGuideMoment(GuideMoment moment);
// A new run of the game: every moment is first again.
void ForgetGuideMoments();
