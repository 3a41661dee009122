/*
 * Reads a battle script into a SimScript, one line at a time. Each line loses its comment, is
 * split into words and goes to one of two handlers by its first word: "at" lines add an action,
 * others change a setting. Settings must come before the first action, and actions must be in tick
 * order. The first bad line ends the parse with its number and a message, and a script that names
 * no stage is refused at the end.
 */
#include "tools/sim/SimScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/StageFile.h"
#include "core/GameState.h"

namespace {

constexpr int kMaxRank = 10;
constexpr int kFieldCells = 15;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// A whole decimal number within [low, high].
bool ReadNumber(const std::string& word, long long low, long long high, long long& value) {
    // strtoll would accept a leading plus sign, so it is refused here. A minus sign passes and is
    // left to the range check.
    if (word.empty() || word[0] == '+') return false;
    const char* begin = word.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    const long long read = std::strtoll(begin, &end, 10);
    // The whole word must be used up: "12x" stops at the x and is refused. The output value is
    // written only after all checks have passed.
    if (errno != 0 || *end != '\0' || end == begin) return false;
    if (read < low || read > high) return false;
    value = read;
    return true;
}

// The bounds are ints, so a number that passes them fits the narrowing cast.
bool ReadInt(const std::string& word, int low, int high, int& value) {
    long long read = 0;
    if (!ReadNumber(word, low, high, read)) return false;
    value = static_cast<int>(read);
    return true;
}

// Lives for the whole parse, since sawAction and the script it fills must carry over from line to
// line. A handler returns false when it refuses a line, with the reason in message.
struct LineParser {
    SimScript& script;
    std::string message;
    bool sawAction = false;

    bool Fail(const std::string& text) {
        message = text;
        return false;
    }

    bool Setting(const std::vector<std::string>& w) {
        const std::string& command = w[0];
        // Tested before the command is looked up, so even an unknown word after an action gets
        // this message.
        if (sawAction) return Fail("'" + command + "' after the first 'at'");
        const size_t n = w.size();
        if (command == "stage") {
            if (n != 3) return Fail("expected: stage mission N | stage exam N | stage file PATH");
            if (w[1] == "mission") {
                // The messages spell out their limits as digits, so a changed table size needs the
                // text changed too.
                if (!ReadInt(w[2], 0, kMissionCount - 1, script.stageIndex))
                    return Fail("mission number out of 0..36");
                script.stageKind = StageKind::Mission;
            } else if (w[1] == "exam") {
                if (!ReadInt(w[2], 0, kExamCount - 1, script.stageIndex))
                    return Fail("exam number out of 0..9");
                script.stageKind = StageKind::Exam;
            } else if (w[1] == "file") {
                // The file is read during the parse, so a failure is reported against its script
                // line. Words are split at spaces, so a path containing one gives more than three
                // words and is refused.
                const StageFileRead read = ReadStageFileAt(w[2]);
                if (!read.ok) return Fail("mission file " + w[2] + ": " + read.error);
                script.fileStage = read.stage.stage;
                script.stageKind = StageKind::File;
            } else {
                return Fail("expected: stage mission N | stage exam N | stage file PATH");
            }
            return true;
        }
        if (command == "rank") {
            if (n != 2 || !ReadInt(w[1], 0, kMaxRank, script.rank))
                return Fail("expected: rank R (0..10)");
            return true;
        }
        if (command == "sortie") {
            if (n - 1 > static_cast<size_t>(kSortieSlots)) return Fail("more than 8 sortie types");
            // A second sortie line replaces the first, and a bare "sortie" leaves the list empty.
            script.sortie.clear();
            for (size_t i = 1; i < n; ++i) {
                int type = 0;
                if (!ReadInt(w[i], 0, kUnitTypeCount - 1, type))
                    return Fail("unit type out of 0..59");
                script.sortie.push_back(type);
            }
            return true;
        }
        if (command == "own") {
            int type = 0;
            int count = 0;
            if (n != 3 || !ReadInt(w[1], 0, kUnitTypeCount - 1, type) ||
                !ReadInt(w[2], 0, 2147483647, count))
                return Fail("expected: own T N (T 0..59, N >= 0)");
            // Lines add up here in script order, repeated types included; SimGameState settles
            // which count holds.
            script.own.emplace_back(type, count);
            return true;
        }
        if (command == "seed") {
            // Read as a long long because the upper limit, 4294967295, is the largest 32-bit
            // unsigned value and does not fit a signed 32-bit int.
            long long seed = 0;
            if (n != 2 || !ReadNumber(w[1], 0, 4294967295LL, seed))
                return Fail("expected: seed S (0..4294967295)");
            script.seed = static_cast<uint32_t>(seed);
            return true;
        }
        if (command == "ticks") {
            if (n != 2 || !ReadNumber(w[1], 0, kMaxSimTicks, script.ticks))
                return Fail("expected: ticks N (0..10000000)");
            return true;
        }
        return Fail("unknown command '" + command + "'");
    }

    // Puts the column in a and the row in b, each 0 to 14. A mark uses the same two fields for
    // window pixels instead.
    bool Cell(const std::string& col, const std::string& row, SimAction& action) {
        return ReadInt(col, 0, kFieldCells - 1, action.a) &&
               ReadInt(row, 0, kFieldCells - 1, action.b);
    }

    bool Action(const std::vector<std::string>& w) {
        SimAction action;
        if (w.size() < 3 || !ReadNumber(w[1], 0, kMaxSimTicks, action.tick))
            return Fail("expected: at K COMMAND ...");
        // Equal ticks are allowed and keep their script order: ticks 5, 5, 8 pass, while 5, 3
        // fails at the second. RunSimScript steps through the list once and depends on this.
        if (!script.actions.empty() && action.tick < script.actions.back().tick)
            return Fail("tick out of order");
        const std::string& command = w[2];
        const size_t n = w.size();
        if (command == "place") {
            action.kind = SimAction::Place;
            if (n != 6 || !ReadInt(w[3], 0, kUnitTypeCount - 1, action.type) ||
                !Cell(w[4], w[5], action))
                return Fail("expected: at K place T COL ROW");
        } else if (command == "upgrade" || command == "recall") {
            action.kind = command == "upgrade" ? SimAction::Upgrade : SimAction::Recall;
            if (n != 5 || !Cell(w[3], w[4], action))
                return Fail("expected: at K " + command + " COL ROW");
        } else if (command == "next") {
            action.kind = SimAction::Next;
            if (n != 3) return Fail("expected: at K next");
        } else if (command == "speed") {
            action.kind = SimAction::Speed;
            if (n != 4 || !ReadInt(w[3], 0, 3, action.a)) return Fail("expected: at K speed I (0..3)");
        } else if (command == "mark") {
            action.kind = SimAction::Mark;
            if (n != 5 || !ReadInt(w[3], 0, kWindowWidth - 1, action.a) ||
                !ReadInt(w[4], 0, kWindowHeight - 1, action.b))
                return Fail("expected: at K mark X Y (a window pixel)");
        } else {
            return Fail("unknown action '" + command + "'");
        }
        sawAction = true;
        // Added only when every check has passed, so a refused line leaves no half-filled action
        // behind.
        script.actions.push_back(action);
        return true;
    }
};

}  // namespace

bool ParseSimScript(const std::string& text, SimScript& script, int& errorLine,
                    std::string& errorMessage) {
    script = SimScript{};
    LineParser parser{script, "", false};
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so the number matches the line in the script's text.
        ++number;
        // The mark cuts the line wherever it stands, even inside a word: "at 5 next # go" leaves
        // three words.
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const bool ok = w[0] == "at" ? parser.Action(w) : parser.Setting(w);
        if (!ok) {
            // The script keeps what earlier lines put into it, so its contents are only complete
            // when the parse returns true.
            errorLine = number;
            errorMessage = parser.message;
            return false;
        }
    }
    // Checked after the last line because the stage may stand anywhere among the settings. No
    // single line is at fault, hence the number 0.
    if (script.stageKind == StageKind::None) {
        errorLine = 0;
        errorMessage = "no stage line";
        return false;
    }
    return true;
}
