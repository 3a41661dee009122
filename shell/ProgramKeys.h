// The program's answer to the shortcut keys and pad buttons (ui/Shortcuts.h),
// run by every PumpMessages: the help, settings and screenshot here, the
// battle's keys queued for the battle; a pad pulled out pauses the battle.
// The pad's other buttons and its stick move the focus (shell/PadFocus.h).
#pragma once

void HandleProgramKeys();
