/*
 * Compares each polled reading with the one kept from last time and queues events for what
 * changed. A change of pad is settled first by forgetting the old state, so the new pad is
 * compared with nothing held and the stick centred.
 */
#include "platform/PadReadings.h"

// Between the thresholds the old state stands: 10000 stays down after 20000, but stays up after
// 5000.
bool PadTriggerDown(bool down, int value) { return down ? value >= kPadTriggerUp : value >= kPadTriggerDown; }

bool PadReadings::Read(const PadReading& now, std::deque<PadEvent>& events) {
    const bool samePad = last_.connected && now.connected && last_.pad == now.pad;
    if (last_.connected && !samePad) events.push_back({PadEvent::Removed, PAD_NONE, 0});
    if (!samePad) {
        last_ = PadReading{};
        // No ButtonUp is queued for buttons the old pad held; Removed is the only sign.
        triggerDown_[0] = triggerDown_[1] = false;
    }
    if (!now.connected) return false;
    if (!samePad) {
        events.push_back({PadEvent::Connected, PAD_NONE, 0});
        last_.connected = true;
        last_.pad = now.pad;
    }
    bool used = false;
    for (int button = PAD_NONE + 1; button < PAD_BUTTON_END; ++button) {
        if (button == PAD_LEFT_TRIGGER || button == PAD_RIGHT_TRIGGER) continue;
        const unsigned bit = 1u << button;
        const bool was = (last_.held & bit) != 0, held = (now.held & bit) != 0;
        const bool pressed = (now.pressed & bit) != 0;
        // A tap between readings has its pressed bit set but held clear: down, then up. A button
        // held both times gives nothing, even if pressed again between.
        if (!was && (held || pressed)) {
            events.push_back({PadEvent::ButtonDown, button, 0});
            used = true;
        }
        if ((was || pressed) && !held) events.push_back({PadEvent::ButtonUp, button, 0});
    }
    for (int side = 0; side < 2; ++side) {
        const bool down = PadTriggerDown(triggerDown_[side], now.triggers[side]);
        if (down == triggerDown_[side]) continue;
        triggerDown_[side] = down;
        used = used || down;
        events.push_back({down ? PadEvent::ButtonDown : PadEvent::ButtonUp,
                          side == 0 ? PAD_LEFT_TRIGGER : PAD_RIGHT_TRIGGER, 0});
    }
    for (int axis = 0; axis < PAD_AXIS_END; ++axis) {
        if (now.axes[axis] != last_.axes[axis]) events.push_back({PadEvent::Axis, axis, now.axes[axis]});
    }
    const int pad = last_.pad;
    last_ = now;
    last_.pad = pad;
    last_.pressed = 0;
    return used;
}
