// The program's answer to the shortcut keys (ui/Shortcuts.h), run by every
// PumpMessages: the help, settings and screenshot here, the battle's keys
// queued for the battle.
#pragma once

void HandleProgramKeys();
