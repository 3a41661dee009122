// The mission file's printer and reader. A file is a list of lines, each a
// field name and its value; it has no nesting, so reading needs no stack and
// its memory is bounded by the file's size cap.
#include "content/StageFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Translate.h"
#include "platform/system/WholeFile.h"

namespace {

// The column is written first, the order ReadCell takes it in, so a printed cell reads back as the
// same cell.
std::string Cell(TilePoint p) { return std::to_string(p.col) + "," + std::to_string(p.row); }

// A text field's value on one line: control characters become spaces.
std::string OneLine(const std::string& text) {
    // A newline left in a value would end its line early, and the rest would be read as another
    // field. Bytes of 0x80 and up, which make up the longer UTF-8 characters, are kept; the cast
    // to unsigned matters because a signed char would hold them as negatives, below 0x20.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// The picture index MakeFacility took.
int LookOf(const Facility& f) { return f.spriteX / 32 + 3 * (f.spriteY / 32); }

// The map is stored row by row, so column 3 of row 2 is cell 2 * 15 + 3 = 33. The cell is not
// range-checked here: the caller must pass one inside the map.
bool IsRoad(const Stage& stage, TilePoint p) {
    return stage.map[static_cast<size_t>(p.row * kMapSize + p.col)] == kRoadCell;
}

// Whether an enemy walking from `start` finds a facility: the battle's route
// search walks road cells side to side, and never tests its start cell (an
// entry may be ground beside a road, as one of the missions' is).
bool ReachesFacility(const Stage& stage, TilePoint start) {
    // Both arrays have one flag per map cell. `start` indexes them unchecked, so it must lie
    // inside the map: the Reader's cells have passed ReadCell's range check, and StageWarnings
    // tests the cell first.
    std::array<bool, kMapCells> seen{};
    std::array<bool, kMapCells> goal{};
    // Facilities hold pixel positions, 32 to a cell. One whose cell falls off the map is left out,
    // as it would index past the array.
    for (const Facility& f : stage.facilities) {
        const int col = f.x / 32;
        const int row = f.y / 32;
        if (col >= 0 && col < kMapSize && row >= 0 && row < kMapSize)
            goal[static_cast<size_t>(row * kMapSize + col)] = true;
    }
    std::vector<TilePoint> todo{start};
    // A cell is marked when it is put on the list, not when it is taken off, so it enters at most
    // once and the search ends even where roads form a loop.
    seen[static_cast<size_t>(start.row * kMapSize + start.col)] = true;
    constexpr int kStepCol[4] = {-1, 1, 0, 0};
    constexpr int kStepRow[4] = {0, 0, -1, 1};
    while (!todo.empty()) {
        const TilePoint p = todo.back();
        todo.pop_back();
        // Tested as a cell is taken off the list, so a start cell that holds a facility succeeds
        // at once. A facility on ground is found in that case only, since the steps below add road
        // cells alone.
        if (goal[static_cast<size_t>(p.row * kMapSize + p.col)]) return true;
        for (int i = 0; i < 4; ++i) {
            const TilePoint q{p.col + kStepCol[i], p.row + kStepRow[i]};
            // This must come before the index is worked out: column -1 of row 1 would otherwise
            // turn into the last cell of row 0.
            if (q.col < 0 || q.col >= kMapSize || q.row < 0 || q.row >= kMapSize) continue;
            const size_t at = static_cast<size_t>(q.row * kMapSize + q.col);
            if (seen[at] || !IsRoad(stage, q)) continue;
            seen[at] = true;
            todo.push_back(q);
        }
    }
    return false;
}

// The length of the UTF-8 sequence starting at s[i], 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The caller keeps i below s.size(); only the bytes after this one are checked against the
    // end.
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    // The sequences by their first byte: its mask and mark, the length and
    // the least code point a sequence of that length may carry.
    struct Form {
        unsigned char mask, mark;
        size_t length;
        unsigned least;
    };
    constexpr Form kForms[] = {{0xe0, 0xc0, 2, 0x80}, {0xf0, 0xe0, 3, 0x800}, {0xf8, 0xf0, 4, 0x10000}};
    size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    // For 0xe2 the first form fails (0xe2 & 0xe0 is 0xe0, not 0xc0) and the second fits, giving
    // length 3 and 0x2 as the code point's top bits. A continuation byte (0x80 to 0xbf) or one
    // from 0xf8 up fits no form, so n stays 0.
    for (const Form& f : kForms) {
        if ((c & f.mask) != f.mark) continue;
        n = f.length;
        min = f.least;
        cp = c & static_cast<unsigned char>(~f.mask);
        break;
    }
    if (n == 0) return 0;
    // A sequence cut off by the end of the text is refused before the loop reads its bytes.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        // Each further byte must have the form 10xxxxxx and adds six bits. The bytes e2 82 ac go
        // from 0x2 to 0x82 and then to 0x20ac.
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // The least value is what catches overlong forms: c0 80 decodes to 0, below the 0x80 a
    // two-byte sequence must reach.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// What is wrong with one line's bytes, or "".
std::string LineFault(std::string_view line) {
    // The limit counts bytes, not characters, and is tested first, so an overlong line is refused
    // without being walked.
    if (line.size() > kMostStageLineBytes)
        return "longer than " + std::to_string(kMostStageLineBytes) + " bytes";
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0) return "a NUL byte";
        // Tabs pass because they separate words just as spaces do. Read has already taken off a
        // carriage return at the line's end, so one found here stands inside the line and is
        // refused.
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return "a control character (code " + std::to_string(c) + ")";
        const size_t n = Utf8Length(line, i);
        if (n == 0) return "not UTF-8 text";
        i += n;
    }
    return "";
}

// The words are views into `text`, not copies, so they may be used only while the text they were
// cut from lives.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // After trailing blanks the scan stops with i equal to start; without this test the list
        // would end in an empty word and the callers' word counts would be one too high.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Reads one file, once. Read goes through the lines, Field passes each to the method for its key,
// and Finish checks what no single line can show. The methods that parse or check return false
// after putting the message in `error`, and their callers return at once, so the first fault ends
// the reading. `out` may then be half filled, and ReadText does not hand it on.
struct Reader {
    bool draft = false;  // a stage still being made: the whole stage's checks are left out
    CustomStage out;
    std::string error;
    int line = 0;
    std::map<std::string, int, std::less<>> seen;  // single fields: the line they were on
    // Both the number of rows read so far and the index of the row the next 'map' line fills.
    int mapRows = 0;
    int lastMapLine = 0;
    bool sawTileset = false;
    // These run parallel to the stage's entrances, facilities and waves: item i came from line
    // entryLines[i] and so on. Each must grow together with its list, or Finish would name the
    // wrong line.
    std::vector<int> entryLines, facilityLines, waveLines;

    // Returns false so that a caller can write `return Fail(...)`. While `line` is 0, as Finish
    // sets it, the message has no line number.
    bool Fail(const std::string& field, const std::string& what) {
        std::string place = line > 0 ? "line " + std::to_string(line) + ": " : "";
        error = place + (field.empty() ? "" : field + ": ") + what;
        return false;
    }
    // For faults found after the last line is read: the place is the line that gave the item, not
    // the one read last.
    bool FailAt(int at, const std::string& field, const std::string& what) {
        line = at;
        return Fail(field, what);
    }

    // A whole number in [low, high]: decimal digits, a minus sign at most.
    bool Number(std::string_view word, int low, int high, const std::string& field, int& value) {
        const std::string shown(word);
        // On failure `value` keeps what it had. A plus sign, a decimal point or an empty word,
        // such as the value of "hp=", is refused as not a whole number.
        const bool negative = !word.empty() && word[0] == '-';
        const std::string_view digits = negative ? word.substr(1) : word;
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Fail(field, "'" + shown + "' is not a whole number");
        // Past ten digits every number is out of range: no need to add them up.
        if (digits.size() > 10 && negative)
            return Fail(field, shown + " is less than " + std::to_string(low));
        if (digits.size() > 10) return Fail(field, shown + " is more than " + std::to_string(high));
        // At most ten digits get here, so the sum is no more than 9,999,999,999: too big for a
        // 32-bit int, but well inside a long long, and the range tests below see the true number.
        long long read = 0;
        for (char c : digits) read = read * 10 + (c - '0');
        if (negative) read = -read;
        if (read < low) return Fail(field, shown + " is less than " + std::to_string(low));
        if (read > high) return Fail(field, shown + " is more than " + std::to_string(high));
        value = static_cast<int>(read);
        return true;
    }

    bool ReadCell(std::string_view word, const std::string& field, TilePoint& cell) {
        // Split at the first comma, so "3,4,5" leaves "4,5" as the row, which Number refuses.
        // Blanks around the comma cannot occur, since Words has already split the line at them.
        const size_t comma = word.find(',');
        if (comma == std::string_view::npos)
            return Fail(field, "'" + std::string(word) + "' is not a cell COL,ROW");
        return Number(word.substr(0, comma), 0, kMapSize - 1, field + ".col", cell.col) &&
               Number(word.substr(comma + 1), 0, kMapSize - 1, field + ".row", cell.row);
    }

    bool Text(std::string_view value, size_t most, const std::string& field, std::string& text) {
        // The limit is in bytes: 200 of them hold 200 ASCII letters, but only 66 characters of
        // three bytes each.
        if (value.size() > most)
            return Fail(field, "longer than " + std::to_string(most) + " bytes");
        text = std::string(value);
        return true;
    }

    // Here `out` is the parameter, which hides the member of the same name; the caller passes the
    // stage's field to be set.
    bool Single(std::string_view value, const std::string& field, int low, int high, int& out) {
        const std::vector<std::string_view> w = Words(value);
        if (w.size() != 1) return Fail(field, "expected one number");
        return Number(w[0], low, high, field, out);
    }

    bool MapRow(std::string_view value) {
        // Without this test a row too many would be written past the end of the map.
        if (mapRows == kMapSize) return Fail("map", "a 16th row (a map has 15)");
        const std::string field = "map[" + std::to_string(mapRows) + "]";
        // The value is not trimmed, so a blank after the last mark, or a second one after the word
        // "map", counts as a character and the row is refused.
        if (value.size() != static_cast<size_t>(kMapSize))
            return Fail(field, std::to_string(value.size()) + " characters, expected 15");
        for (int col = 0; col < kMapSize; ++col) {
            const char c = value[static_cast<size_t>(col)];
            if (c != kStageRoadMark && c != kStageGroundMark)
                return Fail(field + "[" + std::to_string(col) + "]",
                            "'" + std::string(1, c) + "' is neither '.' (ground) nor '=' (road)");
            out.stage.map[static_cast<size_t>(mapRows * kMapSize + col)] =
                c == kStageRoadMark ? kRoadCell : kGroundCell;
        }
        ++mapRows;
        // Kept so that Finish can point at the last row given when there are too few.
        lastMapLine = line;
        return true;
    }

    bool Entry(std::string_view value) {
        // The index the new entry will have, counted from 0, so a message about "entries[2]" means
        // the third 'entry' line. Facilities and waves are named the same way.
        const int index = static_cast<int>(out.stage.entrances.size());
        const std::string field = "entries[" + std::to_string(index) + "]";
        if (index == kMostStageEntries)
            return Fail(field, "more than " + std::to_string(kMostStageEntries) + " entries");
        const std::vector<std::string_view> w = Words(value);
        if (w.size() != 1) return Fail(field, "expected one cell COL,ROW");
        TilePoint cell;
        if (!ReadCell(w[0], field, cell)) return false;
        // Only the cell's range is known by now. Whether a road leads from it to a facility waits
        // for Finish, as the map and facility lines may come later in the file.
        out.stage.entrances.push_back(cell);
        entryLines.push_back(line);
        return true;
    }

    // "key=value" words after a record's leading words; each key once unless repeated.
    using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;
    // Checks the keys only: the values go on as text, and a repeated key gives several pairs,
    // which the caller accepts or refuses. Each word is split at its first '='. The pairs are
    // views into the line, to be used before the next one is read.
    bool KeyValues(const std::vector<std::string_view>& w, size_t from, const std::string& field,
                   const char* kind, const std::vector<std::string_view>& keys, Pairs& pairs) {
        for (size_t i = from; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            // A word with no '=' gets an empty key here and is refused just below, as is one that
            // starts with '=', since no record has an empty key.
            const std::string_view key = w[i].substr(0, eq == std::string_view::npos ? 0 : eq);
            if (eq == std::string_view::npos ||
                std::find(keys.begin(), keys.end(), key) == keys.end())
                return Fail(field, "'" + std::string(w[i]) + "' is not a field of " + kind);
            pairs.emplace_back(key, w[i].substr(eq + 1));
        }
        return true;
    }

    bool FacilityLine(std::string_view value) {
        const int index = static_cast<int>(out.stage.facilities.size());
        const std::string field = "facilities[" + std::to_string(index) + "]";
        if (index == kMaxFacilities)
            return Fail(field, "more than " + std::to_string(kMaxFacilities) + " facilities");
        const std::vector<std::string_view> w = Words(value);
        TilePoint cell;
        if (w.empty()) return Fail(field, "expected COL,ROW hp=N look=N");
        if (!ReadCell(w[0], field, cell)) return false;
        Pairs pairs;
        if (!KeyValues(w, 1, field, "a facility (hp, look)", {"hp", "look"}, pairs)) return false;
        // -1 stands for "not given yet". It cannot be mistaken for a value, as hp starts at 1 and
        // look at 0; the same mark serves for `got` in WaveLine.
        int hp = -1;
        int look = -1;
        for (const auto& [key, text] : pairs) {
            // KeyValues let through only hp and look, so whatever is not hp is look.
            int& target = key == "hp" ? hp : look;
            const std::string name = field + "." + std::string(key);
            if (target != -1) return Fail(name, "given twice");
            if (key == "hp" && !Number(text, 1, kMostFacilityHp, name, hp)) return false;
            if (key == "look" && !Number(text, 0, kFacilityLooks - 1, name, look)) return false;
        }
        if (hp == -1) return Fail(field + ".hp", "missing");
        if (look == -1) return Fail(field + ".look", "missing");
        out.stage.facilities.push_back(MakeFacility(cell.col, cell.row, hp, look));
        facilityLines.push_back(line);
        return true;
    }

    bool WaveLine(std::string_view value) {
        const int index = static_cast<int>(out.stage.waves.size());
        const std::string field = "waves[" + std::to_string(index) + "]";
        if (index == kMostStageWaves)
            return Fail(field, "more than " + std::to_string(kMostStageWaves) + " waves");
        const std::vector<std::string_view> w = Words(value);
        Pairs pairs;
        // Starts at word 0, since a wave has no leading cell as a facility does; its keys may come
        // in any order.
        if (!KeyValues(w, 0, field, "a wave (type, level, count, entry)",
                       {"type", "level", "count", "entry"}, pairs))
            return false;
        Wave wave;
        // Slots 0, 1 and 2 are type, level and count in all four arrays here, and k below picks
        // the slot. Type alone may be 0, as it is an index into the unit rows.
        int got[3] = {-1, -1, -1};
        const char* names[3] = {"type", "level", "count"};
        const int low[3] = {0, 1, 1};
        const int high[3] = {kUnitTypeCount - 1, kMaxLevel, kMostWaveCount};
        for (const auto& [key, text] : pairs) {
            // The one key that may be repeated, so it is dealt with before the "given twice" test.
            // A wave without it keeps an empty list, for which SummarizeWave takes the stage's own
            // entrances.
            if (key == "entry") {
                const std::string name =
                    field + ".entries[" + std::to_string(wave.entrances.size()) + "]";
                if (static_cast<int>(wave.entrances.size()) == kMostStageEntries)
                    return Fail(name,
                                "more than " + std::to_string(kMostStageEntries) + " entries");
                TilePoint cell;
                if (!ReadCell(text, name, cell)) return false;
                wave.entrances.push_back(cell);
                continue;
            }
            const int k = key == "type" ? 0 : key == "level" ? 1 : 2;
            const std::string name = field + "." + names[k];
            if (got[k] != -1) return Fail(name, "given twice");
            if (!Number(text, low[k], high[k], name, got[k])) return false;
        }
        for (int k = 0; k < 3; ++k)
            if (got[k] == -1) return Fail(field + "." + names[k], "missing");
        wave.unitType = got[0];
        wave.level = got[1];
        wave.count = got[2];
        out.stage.waves.push_back(wave);
        waveLines.push_back(line);
        return true;
    }

    // A field that may be given once.
    bool Once(std::string_view key) {
        // The map's std::less<> lets find compare a string_view directly, without building a
        // string for the search.
        const auto found = seen.find(key);
        if (found != seen.end())
            return Fail(std::string(key),
                        "given again (first on line " + std::to_string(found->second) + ")");
        seen.emplace(std::string(key), line);
        return true;
    }

    bool Field(std::string_view key, std::string_view value) {
        Stage& s = out.stage;
        // These four may be given many times and so never go through Once; each has its own limit
        // on how many.
        if (key == "map") return MapRow(value);
        if (key == "entry") return Entry(value);
        if (key == "facility") return FacilityLine(value);
        if (key == "wave") return WaveLine(value);
        const std::string k(key);
        if (k == "name" || k == "title.ja" || k == "title.en") {
            std::string& text = k == "name" ? s.name : k == "title.ja" ? out.titleJa : out.titleEn;
            // Once comes first, so a second 'name' line is refused before it can replace the first
            // one's text.
            return Once(key) && Text(value, kMostStageNameBytes, k, text);
        }
        if (k == "description.ja" || k == "description.en") {
            std::string& text = k == "description.ja" ? out.descriptionJa : out.descriptionEn;
            return Once(key) && Text(value, kMostStageDescriptionBytes, k, text);
        }
        if (k == "rank") return Once(key) && Single(value, k, 0, kMostStageRank, s.requiredRank);
        if (k == "reward") return Once(key) && Single(value, k, 0, kMostStageReward, s.reward);
        if (k == "tileset") {
            // Remembered because Finish demands a tile set. Rank, reward, music and the texts may
            // be left out, and then keep what NewStage or CustomStage gave them.
            sawTileset = true;
            return Once(key) && Single(value, k, 1, kStageTilesets, s.tileset);
        }
        if (k == "music") {
            if (!Once(key)) return false;
            // The whole value must match, so a blank after the file name makes it unknown.
            const auto known = std::find(std::begin(kBattleMusic), std::end(kBattleMusic), value);
            if (known == std::end(kBattleMusic))
                return Fail(k, "'" + std::string(value) +
                                   "' is not one of battle1.ogg, battle2.ogg, battle3.ogg");
            s.music = *known;
            return true;
        }
        return Fail("", "'" + k + "' is not a field of a mission file");
    }

    bool OnRoad(TilePoint cell, int at, const std::string& field) {
        if (IsRoad(out.stage, cell)) return true;
        return FailAt(at, field, "cell " + Cell(cell) + " is ground; a facility stands on road");
    }

    bool Reaches(TilePoint cell, int at, const std::string& field) {
        if (ReachesFacility(out.stage, cell)) return true;
        return FailAt(at, field, "no road from " + Cell(cell) + " to any facility");
    }

    // The checks of the whole stage, once every line is read.
    bool Finish() {
        Stage& s = out.stage;
        // A field that is missing altogether has no line to point at, so its message goes without
        // one.
        line = 0;
        if (mapRows == 0) return Fail("map", "missing (15 'map' lines)");
        if (mapRows < kMapSize)
            return FailAt(lastMapLine, "map", std::to_string(mapRows) + " rows, expected 15");
        if (!sawTileset) return Fail("tileset", "missing");
        // A draft still needs all its map rows and a tile set; only the checks from here on are
        // left out for it.
        if (draft) return true;
        if (s.entrances.empty()) return Fail("entries", "none (an 'entry' line is needed)");
        if (s.facilities.empty()) return Fail("facilities", "none (a 'facility' line is needed)");
        if (s.waves.empty()) return Fail("waves", "none (a 'wave' line is needed)");
        for (size_t i = 0; i < s.facilities.size(); ++i) {
            const std::string field = "facilities[" + std::to_string(i) + "]";
            const TilePoint cell{s.facilities[i].x / 32, s.facilities[i].y / 32};
            if (!OnRoad(cell, facilityLines[i], field)) return false;
            // Only earlier facilities are compared, so each pair is looked at once and the later
            // line of the two gets the message.
            for (size_t j = 0; j < i; ++j)
                if (s.facilities[j].x == s.facilities[i].x &&
                    s.facilities[j].y == s.facilities[i].y)
                    return FailAt(facilityLines[i], field,
                                  "cell " + Cell(cell) + " already holds facilities[" +
                                      std::to_string(j) + "]");
        }
        for (size_t i = 0; i < s.entrances.size(); ++i) {
            const std::string field = "entries[" + std::to_string(i) + "]";
            if (!Reaches(s.entrances[i], entryLines[i], field)) return false;
        }
        // A wave's own entries need not be among the stage's, so each is searched from by itself.
        // The message names the wave's line, as its entries stand there.
        for (size_t i = 0; i < s.waves.size(); ++i) {
            const std::vector<TilePoint>& own = s.waves[i].entrances;
            for (size_t j = 0; j < own.size(); ++j) {
                const std::string field =
                    "waves[" + std::to_string(i) + "].entries[" + std::to_string(j) + "]";
                if (!Reaches(own[j], waveLines[i], field)) return false;
            }
        }
        return true;
    }

    bool Version(std::string_view first) {
        const std::string expected =
            std::string(kStageFileMagic) + " " + std::to_string(kStageFileVersion);
        // Split into words, so extra blanks around the two are accepted, but a third word is not.
        const std::vector<std::string_view> w = Words(first);
        if (w.size() != 2 || w[0] != kStageFileMagic)
            return Fail("", "expected '" + expected + "' (a mission file's first line)");
        int version = 0;
        // The wide range lets a file of another version through to the test below: "karsolde-stage
        // 2" is told that 2 is not a version this game reads, not that 2 is more than 1.
        if (!Number(w[1], 1, 1000000, "version", version)) return false;
        if (version != kStageFileVersion)
            return Fail("version", std::to_string(version) + " is not a version this game reads (" +
                                       std::to_string(kStageFileVersion) + ")");
        return true;
    }

    bool Read(std::string_view text) {
        if (text.size() > kMostStageFileBytes)
            return Fail(
                "", "the file is longer than " + std::to_string(kMostStageFileBytes) + " bytes");
        if (text.substr(0, 3) == "\xef\xbb\xbf") text.remove_prefix(3);  // a byte-order mark
        // The stage starts from NewStage's values, so a field the file leaves out has one. This
        // must come before any line is read into it.
        out.stage = NewStage();
        size_t at = 0;
        while (at < text.size() || line == 0) {
            ++line;
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(at, end - at);
            // After a last line with no newline this is one past the text's size; the loop's test
            // then ends the reading before `at` is used again.
            at = end + 1;
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            const std::string fault = LineFault(raw);
            if (!fault.empty()) return Fail("", fault);
            if (line == 1) {
                if (!Version(raw)) return false;
                continue;
            }
            const size_t start = raw.find_first_not_of(" \t");
            // LineFault has already looked at the line, so a comment too must be UTF-8 and within
            // the length limit.
            if (start == std::string_view::npos || raw[start] == '#') continue;
            raw.remove_prefix(start);
            const size_t space = raw.find_first_of(" \t");
            const std::string_view key = raw.substr(0, space);
            // Just one blank is taken off after the key. Any more stay in the value, where Words
            // drops them for numbers and records, while texts, map rows and the music name keep
            // them.
            const std::string_view value =
                space == std::string_view::npos ? std::string_view() : raw.substr(space + 1);
            if (!Field(key, value)) return false;
        }
        return Finish();
    }
};

}  // namespace

std::string StageFileText(const CustomStage& custom) {
    const Stage& s = custom.stage;
    std::string t = std::string(kStageFileMagic) + " " + std::to_string(kStageFileVersion) + "\n";
    // Read skips this line for its '#'. It must stay below the version line, which has to be
    // first.
    t += "# A Karsolde mission file: its fields are told in the README, \"Mission files\".\n";
    const auto text = [&t](const char* key, const std::string& value) {
        // An empty text gets no line; a title or description left out reads back as the empty
        // string it starts as.
        if (!value.empty()) t += std::string(key) + " " + OneLine(value) + "\n";
    };
    text("name", s.name);
    text("title.ja", custom.titleJa);
    text("title.en", custom.titleEn);
    text("description.ja", custom.descriptionJa);
    text("description.en", custom.descriptionEn);
    t += "rank " + std::to_string(s.requiredRank) + "\n";
    t += "reward " + std::to_string(s.reward) + "\n";
    t += "music " + OneLine(s.music) + "\n";
    t += "tileset " + std::to_string(s.tileset) + "\n";
    // Rows carry no number: MapRow fills them in the order they come, so row 0 must be written
    // first.
    for (int row = 0; row < kMapSize; ++row) {
        t += "map ";
        for (int col = 0; col < kMapSize; ++col)
            t += IsRoad(s, {col, row}) ? kStageRoadMark : kStageGroundMark;
        t += "\n";
    }
    for (const TilePoint& p : s.entrances) t += "entry " + Cell(p) + "\n";
    for (const Facility& f : s.facilities)
        t += "facility " + Cell({f.x / 32, f.y / 32}) + " hp=" + std::to_string(f.maxHp) +
             " look=" + std::to_string(LookOf(f)) + "\n";
    for (const Wave& w : s.waves) {
        t += "wave type=" + std::to_string(w.unitType) + " level=" + std::to_string(w.level) +
             " count=" + std::to_string(w.count);
        // Only the wave's own entries are written. A wave that has none gets no 'entry=' word and
        // so reads back with an empty list, not with a copy of the stage's.
        for (const TilePoint& p : w.entrances) t += " entry=" + Cell(p);
        t += "\n";
    }
    return t;
}

namespace {

StageFileRead ReadText(std::string_view text, bool draft) {
    Reader reader;
    reader.draft = draft;
    StageFileRead result;
    result.ok = reader.Read(text);
    // The stage is moved out only after a full reading, so a failed result holds a default stage
    // and the message, never a part of the file.
    if (result.ok)
        result.stage = std::move(reader.out);
    else
        result.error = reader.error;
    return result;
}

StageFileRead ReadPath(const std::string& path, bool draft) {
    StageFileRead result;
    std::string text;
    const FileReading read = ReadWholeFile(path, kMostStageFileBytes, text);
    // `ok` is false from the start, so these early returns need to set only the message.
    if (read == FileReading::Unreadable) {
        result.error = "not a readable regular file";
        return result;
    }
    if (read == FileReading::Failed) {
        result.error = "could not be read";
        return result;
    }
    // A longer file is refused by the text's own size check.
    return ReadText(text, draft);
}

}  // namespace

StageFileRead ReadStageFile(std::string_view text) { return ReadText(text, false); }
StageFileRead ReadStageFileAt(const std::string& path) { return ReadPath(path, false); }
StageFileRead ReadStageDraft(std::string_view text) { return ReadText(text, true); }
StageFileRead ReadStageDraftAt(const std::string& path) { return ReadPath(path, true); }

std::vector<std::string> StageWarnings(const Stage& stage) {
    std::vector<std::string> warnings;
    if (stage.entrances.empty()) warnings.push_back(_("敵の出現地点がありません"));
    if (stage.facilities.empty()) warnings.push_back(_("守る施設がありません"));
    if (stage.waves.empty()) warnings.push_back(_("敵の部隊がありません"));
    // The stage may come from elsewhere than the reader, so its cells may lie off the map. IsRoad
    // and ReachesFacility index by cell unchecked and must be called only after this test.
    const auto inside = [](TilePoint p) {
        return p.col >= 0 && p.col < kMapSize && p.row >= 0 && p.row < kMapSize;
    };
    const auto entryWarning = [&](TilePoint p) {
        // With no facilities at all every entry would fail the search; the one warning above
        // already tells that.
        if (inside(p) && !stage.facilities.empty() && !ReachesFacility(stage, p))
            warnings.push_back(
                FormatText(_("出現地点 %d,%d から施設への道がありません"), p.col, p.row));
    };
    for (const TilePoint& p : stage.entrances) entryWarning(p);
    for (const Facility& f : stage.facilities) {
        const TilePoint p{f.x / 32, f.y / 32};
        if (inside(p) && !IsRoad(stage, p))
            warnings.push_back(FormatText(_("施設 %d,%d が道の上にありません"), p.col, p.row));
    }
    const std::vector<UnitType> units = BuildUnitRows();
    for (size_t i = 0; i < stage.waves.size(); ++i) {
        const Wave& w = stage.waves[i];
        for (const TilePoint& p : w.entrances) entryWarning(p);
        // The type indexes the unit rows below, so a wave of an unknown type is passed over
        // without a warning about its count.
        if (w.unitType < 0 || w.unitType >= static_cast<int>(units.size())) continue;
        // The product is truncated as in SummarizeWave: a count of 1 at a factor of 0.5 gives 0
        // and is warned of, a count of 2 gives 1. The message counts waves from 1, while the
        // reader's errors count them from 0.
        if (static_cast<int>(w.count * units[static_cast<size_t>(w.unitType)].waveCountFactor) == 0)
            warnings.push_back(FormatText(_("第%d部隊は数が0になります"), static_cast<int>(i) + 1));
    }
    return warnings;
}
