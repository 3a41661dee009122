/*
 * Keeps one bit per guide moment in memory, so a restart forgets them, and stores the on/off
 * choice as 1 or 0.
 */
#include "core/Guide.h"

#include <bitset>

#include "platform/Platform.h"

namespace {

std::bitset<static_cast<size_t>(GuideMoment::kCount)> seen;

}  // namespace

bool GuideOn() { return ReadPlayerGuide() != 0; }

void SetGuideOn(bool on) { SetPlayerGuide(on ? 1 : 0); }

bool FirstGuideMoment(GuideMoment moment) {
    const size_t bit = static_cast<size_t>(moment);
    const bool first = !seen.test(bit);
    seen.set(bit);
    return first;
}

void ForgetGuideMoments() { seen.reset(); }
