#include "core/Guide.h"

#include "platform/Platform.h"

bool GuideOn() { return ReadPlayerGuide() != 0; }

void SetGuideOn(bool on) { SetPlayerGuide(on ? 1 : 0); }
