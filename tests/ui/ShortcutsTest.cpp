// The shortcut table: each key means one thing wherever the player is, and
// the key tables of the README and of the Windows zip's README.txt (English
// and Japanese) list the table's keys; the pad's tables of the README and of
// the manual page list the pad's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "tests/support/Files.h"
#include "ui/Shortcuts.h"

namespace {

using KeySet = std::set<std::string>;

// The keys of each action, in the table's order.
std::vector<KeySet> TableKeySets() {
    // `actions` and `sets` run in parallel: sets[i] holds the key names of actions[i]. A new
    // action must be appended to both at once, or the offset taken below would point into the
    // wrong set.
    std::vector<ShortcutAction> actions;
    std::vector<KeySet> sets;
    for (const Shortcut& shortcut : Shortcuts()) {
        auto it = std::find(actions.begin(), actions.end(), shortcut.action);
        if (it == actions.end()) {
            actions.push_back(shortcut.action);
            sets.push_back({});
            // The push_back may have moved the vector's storage and left `it` dangling, so it is
            // set again before its offset is used.
            it = actions.end() - 1;
        }
        sets[static_cast<size_t>(it - actions.begin())].insert(KeyName(shortcut.key));
    }
    return sets;
}

// The first cells of a README's table rows that name keys only
// ("| Space / P | ..."), in the part from `from` to `to`.
std::vector<KeySet> ReadmeKeySets(const std::string& file, const std::string& from,
                                  const std::string& to) {
    const std::string all = testsupport::ReadFile(std::string(KARSOLDE_SOURCE_DIR) + "/" + file);
    const size_t start = all.find(from);
    // The search for `to` begins at `start`, so an earlier occurrence does not count. An empty
    // `to`, or one that is not found, lets the part run to the end of the file.
    const size_t end = to.empty() ? std::string::npos : all.find(to, start);
    EXPECT_NE(start, std::string::npos) << from;
    std::istringstream lines(all.substr(start, end == std::string::npos ? end : end - start));
    std::vector<KeySet> sets;
    for (std::string line; std::getline(lines, line);) {
        // On a blank line find_first_not_of gives npos, so the erase empties the line and the
        // prefix test below skips it.
        line.erase(0, line.find_first_not_of(' '));
        if (line.rfind("| ", 0) != 0) continue;
        // For "| Space / P | ..." the closing " |" is found at 11, so 9 characters from position 2
        // are taken: "Space / P".
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        KeySet keys;
        bool allKeys = true;
        // In "Space / P" (9 characters) the first slash is found at 5, so `at` moves to 8. The
        // last name ends at 9, and `at` becomes 12, which ends the loop.
        for (size_t at = 0; at <= cell.size();) {
            size_t slash = cell.find(" / ", at);
            if (slash == std::string::npos) slash = cell.size();
            const std::string name = cell.substr(at, slash - at);
            // One name that KeyFromName does not know rejects the whole row, which keeps heading
            // rows out. A misspelt key in a README therefore shows up as a missing set.
            allKeys = allKeys && KeyFromName(name) != KEY_NONE;
            keys.insert(name);
            at = slash + 3;
        }
        if (allKeys) sets.push_back(keys);
    }
    return sets;
}

TEST(Shortcuts, EachKeyMeansOneThingInAndOutOfBattle) {
    for (const Shortcut& shortcut : Shortcuts()) {
        for (bool inBattle : {false, true}) {
            // The lookup must return this very entry, as the addresses are compared and not the
            // contents. If two entries claimed one key in the same state, one of them would fail
            // here.
            const Shortcut* found = ShortcutForKey(shortcut.key, inBattle);
            const bool applies = shortcut.place == ShortcutPlace::Anywhere ||
                                 (shortcut.place == ShortcutPlace::Battle) == inBattle;
            // Where the entry does not apply nothing is checked, since the key may belong to
            // another entry there, as Escape does: Cancel in battle, Settings outside.
            if (applies) {
                EXPECT_EQ(found, &shortcut) << KeyName(shortcut.key) << " " << inBattle;
            }
        }
    }
    EXPECT_EQ(ShortcutForKey(KEY_ESCAPE, true)->action, ShortcutAction::Cancel);
    EXPECT_EQ(ShortcutForKey(KEY_ESCAPE, false)->action, ShortcutAction::Settings);
    EXPECT_EQ(ShortcutForKey('P', false), nullptr) << "no pause outside battles";
    EXPECT_EQ(ShortcutForKey('Q', true), nullptr);
}

TEST(Shortcuts, EachPadButtonMeansOneThingInAndOutOfBattle) {
    for (const Shortcut& shortcut : PadShortcuts()) {
        // In the pad's table `key` holds a pad button. Each needs a name because PadTableSets
        // tells buttons apart by name alone, and nameless ones would merge.
        ASSERT_FALSE(PadButtonName(shortcut.key).empty()) << shortcut.key;
        for (bool inBattle : {false, true}) {
            const bool applies = shortcut.place == ShortcutPlace::Anywhere ||
                                 (shortcut.place == ShortcutPlace::Battle) == inBattle;
            if (applies) {
                EXPECT_EQ(ShortcutForPadButton(shortcut.key, inBattle), &shortcut)
                    << PadButtonName(shortcut.key) << " " << inBattle;
            }
        }
    }
    EXPECT_EQ(ShortcutForPadButton(PAD_START, true)->action, ShortcutAction::Pause);
    EXPECT_EQ(ShortcutForPadButton(PAD_START, false)->action, ShortcutAction::Settings);
    EXPECT_EQ(ShortcutForPadButton(PAD_Y, false), nullptr) << "no next wave outside battles";
    EXPECT_EQ(ShortcutForPadButton(PAD_A, true), nullptr) << "A is the screens' own";
}

TEST(Shortcuts, TheReadmeKeyTablesListTheTable) {
    std::vector<KeySet> table = TableKeySets();
    // Both sides are sorted vectors, not sets: rows may stand in any order, but a row listed
    // twice, or an action's keys split over two rows, still fails.
    std::sort(table.begin(), table.end());
    struct Part {
        const char* file;
        const char* from;
        const char* to;
    };
    for (const Part& part : {Part{"README.md", "## How to play", "## Play in a browser"},
                             Part{"README.md", "## プレイヤーの方へ", ""},
                             Part{"windows/README.txt", "[日本語]", "[English]"},
                             Part{"windows/README.txt", "[English]", ""}}) {
        std::vector<KeySet> readme = ReadmeKeySets(part.file, part.from, part.to);
        std::sort(readme.begin(), readme.end());
        EXPECT_EQ(readme, table) << part.file << " " << part.from;
    }
}

// The pad's buttons of each action of its table, and those the focus takes
// itself on every screen (shell/PadFocus: A presses, B goes back, X goes to
// the upgrade), one set each, in no order.
std::set<KeySet> PadTableSets() {
    std::set<KeySet> sets = {{"A"}, {"B"}, {"X"}};
    std::vector<ShortcutAction> actions;
    std::vector<KeySet> byAction;
    for (const Shortcut& shortcut : PadShortcuts()) {
        auto it = std::find(actions.begin(), actions.end(), shortcut.action);
        if (it == actions.end()) {
            actions.push_back(shortcut.action);
            byAction.push_back({});
            it = actions.end() - 1;
        }
        byAction[static_cast<size_t>(it - actions.begin())].insert(PadButtonName(shortcut.key));
    }
    // Merging into a set drops equal entries. Two actions that have only the same button, one in
    // battle and one outside, count as one row.
    sets.insert(byAction.begin(), byAction.end());
    return sets;
}

// The buttons a line names, split at `separator`, when every part is a pad
// button (a trailing `suffix`, as " button", left off); empty otherwise.
KeySet PadButtonsOf(const std::string& cell, const std::string& separator, const std::string& suffix) {
    KeySet buttons;
    for (size_t at = 0; at <= cell.size();) {
        size_t end = cell.find(separator, at);
        if (end == std::string::npos) end = cell.size();
        std::string name = cell.substr(at, end - at);
        // With the suffix " button", "LB button" is cut at 9 - 7 = 2 and leaves "LB". A name no
        // longer than the suffix is left whole, so it is never cut down to nothing.
        if (!suffix.empty() && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.erase(name.size() - suffix.size());
        // One unknown part rejects the whole cell, even after valid buttons, so a heading or a
        // line of prose gives the empty set that callers skip.
        if (PadButtonFromName(name) == PAD_NONE) return {};
        buttons.insert(name);
        at = end + separator.size();
    }
    return buttons;
}

std::string PartOf(const std::string& file, const std::string& from, const std::string& to) {
    const std::string all = testsupport::ReadFile(std::string(KARSOLDE_SOURCE_DIR) + "/" + file);
    const size_t start = all.find(from);
    EXPECT_NE(start, std::string::npos) << file << ": " << from;
    // The ASSERT macros need a void function, so the failure is recorded with EXPECT and an empty
    // part is returned. The caller then finds no buttons, and the test goes on to its other
    // tables.
    if (start == std::string::npos) return "";
    const size_t end = all.find(to, start);
    return all.substr(start, end == std::string::npos ? end : end - start);
}

TEST(Shortcuts, TheReadmeAndManualPadTablesListThePadsTable) {
    // Unlike the key tables, these are compared as sets, so neither the order of the rows nor a
    // repeated row matters.
    const std::set<KeySet> table = PadTableSets();
    struct Part {
        const char* file;
        const char* from;
        const char* to;
        const char* suffix;  // after a button's name in the first cell
    };
    // The README's tables: a row's first cell ("| LB / RB | ...").
    for (const Part& part : {Part{"README.md", "| Pad | What it does |", "\n\n", " button"},
                             Part{"README.md", "| パッド | 操作 |", "\n\n", " ボタン"}}) {
        // The part ends at the first blank line, which closes the table, so later tables of the
        // README are not read. Its own heading row is dropped because its first cell is no button.
        std::istringstream lines(PartOf(part.file, part.from, part.to));
        std::set<KeySet> listed;
        for (std::string line; std::getline(lines, line);) {
            line.erase(0, line.find_first_not_of(' '));
            if (line.rfind("| ", 0) != 0) continue;
            const KeySet buttons = PadButtonsOf(line.substr(2, line.find(" |", 2) - 2), " / ", part.suffix);
            if (!buttons.empty()) listed.insert(buttons);
        }
        EXPECT_EQ(listed, table) << part.from;
    }
    // The manual page: each item's tag, ".B Y" or ".BR LB \", \" RB".
    std::istringstream lines(PartOf("dist/karsolde.6.in", ".SS Game controller", ".SH "));
    std::set<KeySet> listed;
    for (std::string line; std::getline(lines, line);) {
        KeySet buttons;
        if (line.rfind(".B ", 0) == 0) buttons = PadButtonsOf(line.substr(3), "\", \" ", "");
        // The separator includes the quotes of the macro's roman argument: LB ", " RB splits into
        // LB and RB. The space in ".B " above keeps ".BR" lines out of that branch.
        if (line.rfind(".BR ", 0) == 0) buttons = PadButtonsOf(line.substr(4), " \", \" ", "");
        if (!buttons.empty()) listed.insert(buttons);
    }
    EXPECT_EQ(listed, table) << "karsolde.6.in";
}

TEST(Shortcuts, TheBattleQueueKeepsTheOrderAndEmptiesWithTheBattle) {
    SetBattleRunning(true);
    QueueBattleShortcut(*ShortcutForKey('N', true));
    QueueBattleShortcut(*ShortcutForKey('3', true));
    Shortcut taken{};
    ASSERT_TRUE(TakeBattleShortcut(taken));
    EXPECT_EQ(taken.action, ShortcutAction::NextWave);
    ASSERT_TRUE(TakeBattleShortcut(taken));
    // The key 3 carries the value 2, one less than its digit. Coming out second, it also shows
    // that the queue is first in, first out.
    EXPECT_EQ(taken.value, 2);
    EXPECT_FALSE(TakeBattleShortcut(taken));
    // The queue was just drained, so a new entry is needed here. Without it the last check would
    // pass even if ending the battle cleared nothing.
    QueueBattleShortcut(*ShortcutForKey('N', true));
    SetBattleRunning(false);
    EXPECT_FALSE(TakeBattleShortcut(taken)) << "a key left over never reaches the next battle";
}

}  // namespace
