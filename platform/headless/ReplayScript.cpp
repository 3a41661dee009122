// Reads the replay script format described in ReplayScript.h.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/ReplayScript.h"
#include "platform/KeyNames.h"

namespace {

// Accepts only decimal digits with an optional leading minus, so "+5", "0x10", "1.5" and a lone
// "-" all fail. Both bounds are inclusive, and value is written only on success.
bool ParseInteger(const std::string& word, long long low, long long high, long long& value) {
    if (word.empty()) return false;
    size_t start = word[0] == '-' ? 1 : 0;
    if (start == word.size()) return false;
    for (size_t i = start; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    // strtoll reports overflow through errno and never clears it, so an old ERANGE would reject a
    // good number. The check matters for seed: 9223372036854775808 comes back clamped to
    // LLONG_MAX, which lies within the allowed range.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// SCREEN.BUTTON: two words of lower-case letters, digits and '_' joined by
// one dot.
bool IsButtonNameForm(const std::string& word) {
    // This is the first dot, and the loop lets a non-word character pass only at this index, so a
    // second dot fails. In "file.slot3" dot is 4 and both sides hold text; "a.b.c" fails at index
    // 3, "title." and ".start" at once. Only the form is checked, not whether such a button
    // exists.
    const size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool part = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!part && i != dot) return false;
    }
    return true;
}

// Strips spaces and tabs at both ends and keeps those inside; text made only of blanks gives an
// empty string, which the callers reject.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

// Works line by line, turning each command into one or more steps in playing order, and stops at
// the first bad line. On failure the script is left in its default state, never half filled; on
// success errorLine and errorMessage are not touched.
bool ParseReplayScript(const std::string& text, ReplayScript& script, int& errorLine,
                       std::string& errorMessage) {
    script = ReplayScript{};
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool seenCommand = false;

    // Always returns false, so a caller can report and leave with one return statement.
    auto fail = [&](const std::string& message) {
        errorLine = lineNumber;
        errorMessage = message;
        script = ReplayScript{};
        return false;
    };
    // Fills only the plain numeric fields. Button, file and pad are set afterwards through
    // script.steps.back(), so that must happen before another step is added.
    auto add = [&](ReplayStep::Kind kind, int x = 0, int y = 0, int count = 0) {
        ReplayStep step;
        step.kind = kind;
        step.x = x;
        step.y = y;
        step.count = count;
        step.line = lineNumber;
        script.steps.push_back(step);
    };

    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script text.
        ++lineNumber;
        // getline removes only the newline. In a script with CRLF endings the '\r' would otherwise
        // stay on the end of a shot's file name or of typed text, since Trim does not strip it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cut comes before any splitting, so a '#' inside a file name or typed text also ends
        // it there.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);

        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;  // blank line
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);

        auto expect = [&](size_t n) {
            return args.size() == n;
        };

        // The three settings commands leave seenCommand alone, so they may come in any order among
        // themselves, and a repeated one overrides the earlier value.
        if (command == "seed") {
            long long seed = 0;
            if (seenCommand) return fail("seed must come before any other command");
            if (!expect(1) || !ParseInteger(args[0], 0, LLONG_MAX, seed))
                return fail("seed needs one whole number of seconds, 0 or more");
            script.seed = seed;
            continue;
        }
        if (command == "lang") {
            if (seenCommand) return fail("lang must come before any other command");
            if (!expect(1) || (args[0] != "ja" && args[0] != "en"))
                return fail("lang needs ja or en");
            script.language = args[0];
            continue;
        }
        if (command == "guide") {
            if (seenCommand) return fail("guide must come before any other command");
            if (!expect(1) || (args[0] != "on" && args[0] != "off"))
                return fail("guide needs on or off");
            script.guide = args[0] == "on";
            continue;
        }
        seenCommand = true;

        // What follows the move of a click.
        auto addClick = [&](bool right) {
            // With the move before it, "click 10 20" becomes six steps: Move, Frames 1, Press,
            // Frames 1, Release, Frames 1. All of them carry the same script line number.
            add(ReplayStep::Frames, 0, 0, 1);
            add(right ? ReplayStep::RightPress : ReplayStep::Press);
            add(ReplayStep::Frames, 0, 0, 1);
            add(right ? ReplayStep::RightRelease : ReplayStep::Release);
            add(ReplayStep::Frames, 0, 0, 1);
        };

        if (command == "move" || command == "click" || command == "rclick") {
            long long x = 0, y = 0;
            // The int limits make the casts below lossless. Negative coordinates are accepted.
            if (!expect(2) || !ParseInteger(args[0], INT_MIN, INT_MAX, x) ||
                !ParseInteger(args[1], INT_MIN, INT_MAX, y))
                return fail(command + " needs two whole numbers X Y");
            add(ReplayStep::Move, static_cast<int>(x), static_cast<int>(y));
            if (command == "click" || command == "rclick") addClick(command == "rclick");
        } else if (command == "press" && !args.empty()) {
            // Only a press with arguments gets here; a bare press falls through to the next
            // branch.
            if (!expect(1) || !IsButtonNameForm(args[0]))
                return fail("press takes no arguments, or one button as SCREEN.BUTTON "
                            "(such as title.new_game)");
            add(ReplayStep::MoveToButton);
            // Must come before addClick, after which back() would be the click's last Frames step.
            // The step's x and y stay 0, as the position is not known while parsing.
            script.steps.back().button = args[0];
            addClick(false);
        } else if (command == "press" || command == "release" || command == "rpress" ||
                   command == "rrelease" || command == "quit") {
            if (!expect(0)) return fail(command + " takes no arguments");
            add(command == "press"     ? ReplayStep::Press
                : command == "release" ? ReplayStep::Release
                : command == "rpress"  ? ReplayStep::RightPress
                : command == "rrelease" ? ReplayStep::RightRelease
                                        : ReplayStep::Quit);
        } else if (command == "key") {
            // A wrong number of arguments is turned into 0, the same value as an unknown name, so
            // one check covers both. The key code then travels in the step's count.
            const int key = expect(1) ? KeyFromName(args[0]) : 0;
            if (key == 0) return fail("key needs one key name such as Space, P, 1, Esc or F1");
            add(ReplayStep::Key, 0, 0, key);
        } else if (command == "pad" || command == "pad-down" || command == "pad-up") {
            const int button = expect(1) ? PadButtonFromName(args[0]) : PAD_NONE;
            if (button == PAD_NONE)
                return fail(command + " needs one pad button such as A, B, Up, LB, RT or Start");
            auto addPad = [&](PadEvent::Kind kind) {
                add(ReplayStep::Pad);
                script.steps.back().pad = PadEvent{kind, button, 0};
            };
            // "pad" meets both conditions and adds a down step followed by an up step; "pad-down"
            // and "pad-up" meet one each.
            if (command != "pad-up") addPad(PadEvent::ButtonDown);
            if (command != "pad-down") addPad(PadEvent::ButtonUp);
        } else if (command == "pad-axis") {
            long long value = 0;
            // PAD_AXIS_END stands for both a wrong argument count and an unknown axis. It is
            // tested first, so args[1] is read only when there are two arguments.
            const int axis = expect(2) ? PadAxisFromName(args[0]) : PAD_AXIS_END;
            if (axis == PAD_AXIS_END || !ParseInteger(args[1], -32768, 32767, value))
                return fail("pad-axis needs leftx or lefty and a whole number from -32768 to "
                            "32767");
            add(ReplayStep::Pad);
            script.steps.back().pad = PadEvent{PadEvent::Axis, axis, static_cast<int>(value)};
        } else if (command == "pad-plug" || command == "pad-unplug") {
            if (!expect(0)) return fail(command + " takes no arguments");
            add(ReplayStep::Pad);
            script.steps.back().pad.kind =
                command == "pad-plug" ? PadEvent::Connected : PadEvent::Removed;
        } else if (command == "frames") {
            long long count = 0;
            // Zero is valid and still adds a step, with a count of 0.
            if (!expect(1) || !ParseInteger(args[0], 0, INT_MAX, count))
                return fail("frames needs one whole number, 0 or more");
            add(ReplayStep::Frames, 0, 0, static_cast<int>(count));
        } else if (command == "text") {
            // The text is the rest of the line, the blanks inside it kept.
            const std::string text = Trim(line.substr(line.find("text") + 4));
            // Only blanks can precede the command, so the first "text" found is the command
            // itself, even if the word occurs again later. The line "text  a  b " yields "a  b";
            // the split words would have lost the double blank.
            if (text.empty()) return fail("text needs the text typed");
            add(ReplayStep::Text);
            script.steps.back().file = text;
        } else if (command == "shot") {
            // The file name is the rest of the line, so it may hold blanks.
            std::string file = Trim(line.substr(line.find("shot") + 4));
            if (file.empty()) return fail("shot needs a file name");
            add(ReplayStep::Shot);
            // The file field serves both Shot and Text, so a reader of the steps must look at kind
            // first.
            script.steps.back().file = file;
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    // No Quit step is appended at the end, and a script without commands succeeds with an empty
    // step list.
    return true;
}
