#include "shell/PadFocus.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/PadReadings.h"
#include "platform/Platform.h"
#include "core/Watch.h"
#include "battle/BattleField.h"
#include "battle/PanelLayout.h"
#include "screens/ButtonNames.h"

namespace {

// A held direction moves the focus again after kFirstRepeat, then every
// kRepeat milliseconds.
constexpr int kFirstRepeat = 300;
constexpr int kRepeat = 90;

struct Direction {
    int dx = 0, dy = 0;
    bool Any() const { return dx != 0 || dy != 0; }
    bool operator==(const Direction&) const = default;
};

struct Focus {
    std::string name;  // the button, or "" on a cell of the field (or nowhere yet)
    ScreenPoint at{-1, -1};
    Direction held;  // by the D-pad or the stick
    int nextRepeat = 0;
    bool repeatTimed = true;  // false: the held direction's first repeat is timed at the pump's end
    int stick[PAD_AXIS_END] = {0, 0};
    long long settledAtFrame = -1;
    bool used = false;  // any pad input since the start
};
Focus focus;

bool Placed() { return focus.at.x >= 0; }

// Every place the focus may stand on now: the screen's buttons, and in a
// battle the field's cells.
NamedPoints Places() {
    NamedPoints places = ShownButtons(gameWatch);
    if (gameWatch.battle != nullptr) {
        for (int row = 0; row < kMapSize; ++row) {
            for (int col = 0; col < kMapSize; ++col) places.emplace_back("", CellMiddle(col, row));
        }
    }
    return places;
}

bool Holds(const NamedPoints& places, const std::string& name, ScreenPoint at) {
    for (const auto& [placeName, point] : places) {
        if (placeName == name && point.x == at.x && point.y == at.y) return true;
    }
    return false;
}

void MoveTo(const std::string& name, ScreenPoint at) {
    focus.name = name;
    focus.at = at;
    PointPadAt(at.x, at.y);
}

// Where the focus starts on this screen: the middle of a battle's field, or
// the screen's first button; false when the screen has no place.
bool StartPlace(const NamedPoints& places, std::string& name, ScreenPoint& at) {
    if (gameWatch.battle != nullptr) {
        name = "";
        at = CellMiddle(kMapSize / 2, kMapSize / 2);
        return true;
    }
    if (places.empty()) return false;
    name = places.front().first;
    at = places.front().second;
    return true;
}

bool Start(const NamedPoints& places) {
    std::string name;
    ScreenPoint at;
    if (!StartPlace(places, name, at)) return false;
    MoveTo(name, at);
    return true;
}

// The focus on a place of this screen; false when the screen has none.
bool Settle(const NamedPoints& places) {
    if (Placed() && Holds(places, focus.name, focus.at)) {
        PointPadAt(focus.at.x, focus.at.y);
        return true;
    }
    return Start(places);
}

// To the nearest place in the direction: the one least far along it, a step
// aside counting twice as far as one ahead.
void Step(Direction direction) {
    const NamedPoints places = Places();
    if (!Placed() || !Holds(places, focus.name, focus.at)) {
        Start(places);
        return;
    }
    std::vector<ScreenPoint> points;
    for (const auto& place : places) points.push_back(place.second);
    const int best = NearestInDirection(points, focus.at, direction.dx, direction.dy);
    if (best >= 0) MoveTo(places[static_cast<size_t>(best)].first, points[static_cast<size_t>(best)]);
}

void Hold(Direction direction) {
    focus.held = direction;
    if (!direction.Any()) return;
    Step(direction);
    // Timed once the pump's events are taken: a press let go within them
    // never reads the clock (a headless clock read between frames moves it).
    focus.repeatTimed = false;
}

Direction StickDirection() {
    const int x = focus.stick[PAD_AXIS_LEFT_X], y = focus.stick[PAD_AXIS_LEFT_Y];
    const bool heldBefore = focus.held.Any();
    const int reach = heldBefore ? kPadStickOff : kPadStickOn;
    if (std::abs(x) < reach && std::abs(y) < reach) return {};
    if (std::abs(x) >= std::abs(y)) return {x > 0 ? 1 : -1, 0};
    return {0, y > 0 ? 1 : -1};
}

Direction ButtonDirection(int button) {
    const ScreenPoint d = PadButtonDirection(button);
    return {d.x, d.y};
}

// The screen's back button (NAME.back), if it shows one.
const std::pair<std::string, ScreenPoint>* BackButton(const NamedPoints& places) {
    for (const auto& place : places) {
        const std::string& name = place.first;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".back") == 0) return &place;
    }
    return nullptr;
}

void Press(int button) {
    const NamedPoints places = Places();
    switch (button) {
    case PAD_A:
        // Without a place, a dialogue or a result box takes the click anywhere.
        Settle(places);
        ClickPadPointer(MOUSE_LEFT);
        break;
    case PAD_B:
        if (const auto* back = BackButton(places)) {
            MoveTo(back->first, back->second);
            ClickPadPointer(MOUSE_LEFT);
        } else {
            Settle(places);
            ClickPadPointer(MOUSE_RIGHT);
        }
        break;
    case PAD_X:
        for (const auto& place : places) {
            if (place.first == "battle.upgrade") MoveTo(place.first, place.second);
        }
        break;
    default: break;
    }
}

}  // namespace

void TakePadFocusEvent(const PadEvent& event) {
    focus.used = true;
    switch (event.kind) {
    case PadEvent::ButtonDown: {
        const Direction direction = ButtonDirection(event.code);
        if (direction.Any()) Hold(direction);
        else Press(event.code);
        break;
    }
    case PadEvent::ButtonUp:
        if (ButtonDirection(event.code) == focus.held) focus.held = {};
        break;
    case PadEvent::Axis: {
        if (event.code < 0 || event.code >= PAD_AXIS_END) break;
        focus.stick[event.code] = event.value;
        const Direction direction = StickDirection();
        if (!(direction == focus.held)) Hold(direction);
        break;
    }
    case PadEvent::Connected:
    case PadEvent::Removed: focus.held = {}; break;
    }
}

void NotePadUsed() {
    focus.used = true;
    if (Settle(Places())) return;
    // No place here: the pointer stays, the pad's now.
    int x = 0, y = 0;
    ReadMousePosition(&x, &y);
    PointPadAt(x, y);
}

void RepeatPadFocus() {
    // A new screen under the pad: the focus on its main action at once.
    if (!focus.used) return;  // a game played without the pad pays nothing here
    if (FramesShown() != focus.settledAtFrame && PadPointing()) {
        focus.settledAtFrame = FramesShown();
        Settle(Places());
    }
    if (!focus.held.Any()) return;
    const int now = ReadProcessClock();
    if (!focus.repeatTimed) {
        focus.repeatTimed = true;
        focus.nextRepeat = now + kFirstRepeat;
        return;
    }
    if (now < focus.nextRepeat) return;
    Step(focus.held);
    focus.nextRepeat += kRepeat;
}

void ResetPadFocus() { focus = Focus{}; }

bool PadFocusRoute(ScreenPoint to, std::vector<int>& presses, std::string& name) {
    presses.clear();
    const NamedPoints places = Places();
    std::vector<ScreenPoint> points;
    for (const auto& place : places) points.push_back(place.second);
    const auto indexOf = [&](const std::string& placeName, ScreenPoint at) {
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i].first == placeName && points[i].x == at.x && points[i].y == at.y)
                return static_cast<int>(i);
        }
        return -1;
    };
    // Away from any place, the first press only puts the focus on the
    // screen's start.
    int from = Placed() ? indexOf(focus.name, focus.at) : -1;
    bool startFirst = false;
    if (from < 0) {
        std::string startName;
        ScreenPoint startAt;
        if (!StartPlace(places, startName, startAt)) return false;
        from = indexOf(startName, startAt);
        startFirst = true;
        if (from < 0) return false;
    }
    // Breadth first over the places, each press a step as Step takes it.
    constexpr int kPresses[] = {PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT};
    std::vector<int> cameBy(places.size(), -1), previous(places.size(), -1);
    std::vector<bool> seen(places.size(), false);
    std::deque<int> next{from};
    seen[static_cast<size_t>(from)] = true;
    int found = -1;
    while (!next.empty()) {
        const int at = next.front();
        next.pop_front();
        if (points[static_cast<size_t>(at)].x == to.x && points[static_cast<size_t>(at)].y == to.y) {
            found = at;
            break;
        }
        for (int press : kPresses) {
            const ScreenPoint d = PadButtonDirection(press);
            const int step = NearestInDirection(points, points[static_cast<size_t>(at)], d.x, d.y);
            if (step < 0 || seen[static_cast<size_t>(step)]) continue;
            seen[static_cast<size_t>(step)] = true;
            cameBy[static_cast<size_t>(step)] = press;
            previous[static_cast<size_t>(step)] = at;
            next.push_back(step);
        }
    }
    if (found < 0) return false;
    for (int at = found; at != from; at = previous[static_cast<size_t>(at)])
        presses.insert(presses.begin(), cameBy[static_cast<size_t>(at)]);
    if (startFirst) presses.insert(presses.begin(), presses.empty() ? PAD_UP : presses.front());
    name = places[static_cast<size_t>(found)].first;
    return true;
}

int NearestInDirection(const std::vector<ScreenPoint>& places, ScreenPoint from, int dx, int dy) {
    int best = -1;
    bool bestInCone = false;
    long bestScore = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const int ax = places[i].x - from.x, ay = places[i].y - from.y;
        const int ahead = ax * dx + ay * dy;
        if (ahead <= 0) continue;
        const int aside = std::abs(ax * dy) + std::abs(ay * dx);
        // Within 45 degrees of the direction first, then anywhere that way.
        const bool inCone = aside <= ahead;
        const long score = ahead + 2L * aside;
        if (best < 0 || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = static_cast<int>(i);
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}

ScreenPoint PadButtonDirection(int button) {
    switch (button) {
    case PAD_UP: return {0, -1};
    case PAD_DOWN: return {0, 1};
    case PAD_LEFT: return {-1, 0};
    case PAD_RIGHT: return {1, 0};
    default: return {0, 0};
    }
}
