/*
 * Runs the mission editor's window on top of EditorModel. Run repeats Frame, which takes typed
 * text, keys, pad buttons and the mouse in that order, then draws and presents. Command carries
 * out the top bar's actions for keys, pad and clicks alike, while HandleMouse edits the map and
 * Click handles the buttons and lists around it. Drawing reads the model anew each frame, except
 * for the map's picture, which RefreshField caches. TestPlay runs a battle in the same window
 * through two hooks, and Playtest keeps the best plan for DrawMap to show. RunEditor starts the
 * kit and, after the window closes, keeps unsaved changes.
 */
#include "tools/editor/EditorWindow.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "battle/Battle.h"
#include "battle/BattleField.h"
#include "content/UnitTable.h"
#include "core/Constants.h"
#include "core/TextMark.h"
#include "core/Translate.h"
#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "platform/text/Encoding.h"
#include "tools/editor/EditorLayout.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/WrappedText.h"

namespace L = editor_layout;

namespace {

constexpr unsigned kPanelColour = 0x202838;
constexpr unsigned kHoverColour = 0x3050A0;
constexpr unsigned kChosenColour = 0x806020;
constexpr unsigned kWarningColour = 0xFFC040;
constexpr unsigned kEntryColour = 0xFF4040;
constexpr unsigned kWaveEntryColour = 0xFFFF40;
constexpr unsigned kPlanColour = 0x40FFFF;

// The top bar's commands: label and key.
struct BarCommand {
    const char* label;
    int key;
};
// The position in this table is the index Command switches on, and HandlePad passes the same
// numbers directly (2 save, 3 undo, 4 redo, 5 test play). Reordering it means changing both.
const BarCommand kBar[] = {
    {N_("新規"), 'N'},       {N_("開き直す"), 'O'}, {N_("保存"), 'S'},       {N_("元に戻す"), 'Z'},
    {N_("やり直す"), 'Y'},   {N_("試し遊び"), 'T'}, {N_("自動テスト"), 'P'},
};
constexpr int kBarCommands = static_cast<int>(std::size(kBar));

// The tools under the map: label and key '1' ..
struct ToolChoice {
    const char* label;
    MapTool tool;
    bool waveEntry;
};
// Two rows use MapTool::Entry and differ only in waveEntry, so finding the current tool means
// comparing both members. Row i is chosen by key '1' + i.
const ToolChoice kTools[] = {
    {N_("道"), MapTool::Road, false},         {N_("地面"), MapTool::Ground, false},
    {N_("出現地点"), MapTool::Entry, false},  {N_("施設"), MapTool::Facility, false},
    {N_("消す"), MapTool::Erase, false},      {N_("部隊の出現"), MapTool::Entry, true},
};
constexpr int kToolCount = static_cast<int>(std::size(kTools));

// The pad: what each button does in the editor (in a test play, the
// battle's own pad commands). The D-pad moves the pointer a cell.
enum class PadDoes { Step, Click, RightClick, Undo, Redo, PreviousTool, NextTool, TestPlay, Save };
struct PadBinding {
    int button;
    PadDoes does;
    int dx, dy;  // Step
};
// A Step moves by 32 pixels, the size of a map cell. The other actions leave dx and dy at 0.
const PadBinding kPadBindings[] = {
    {PAD_UP, PadDoes::Step, 0, -32},         {PAD_DOWN, PadDoes::Step, 0, 32},
    {PAD_LEFT, PadDoes::Step, -32, 0},       {PAD_RIGHT, PadDoes::Step, 32, 0},
    {PAD_A, PadDoes::Click, 0, 0},           {PAD_B, PadDoes::RightClick, 0, 0},
    {PAD_X, PadDoes::Undo, 0, 0},            {PAD_Y, PadDoes::Redo, 0, 0},
    {PAD_LEFT_SHOULDER, PadDoes::PreviousTool, 0, 0}, {PAD_RIGHT_SHOULDER, PadDoes::NextTool, 0, 0},
    {PAD_START, PadDoes::TestPlay, 0, 0},    {PAD_BACK, PadDoes::Save, 0, 0},
};

// The selected wave's commands.
const char* const kWaveCommands[L::kWaveButtons] = {
    N_("追加"), N_("削除"), N_("上へ"), N_("下へ"), N_("種-"), N_("種+"), "Lv-", "Lv+",  // the same in every language
    N_("数-"),  N_("数+"),
};

// The stage's fields in the side panel.
enum Field { kName, kTitleJa, kTitleEn, kReward, kRank, kMusic, kFieldCount };
// The order must follow enum Field, as must the values array in DrawPanel.
const char* const kFieldLabels[kFieldCount] = {N_("名前"), N_("題名(日本語)"), N_("題名(英語)"),
                                               N_("報酬"), N_("ランク"),       N_("曲")};
bool IsTextField(int field) { return field == kName || field == kTitleJa || field == kTitleEn; }

// The right and bottom edges are outside, so of two rectangles that touch, only one takes a click
// on the border.
bool Inside(const ScreenRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The face is drawn over the filled frame, one pixel in from each side, which leaves a one-pixel
// border.
void Box(const ScreenRect& r, unsigned face, unsigned frame = kWhite) {
    DrawRectangle(r.x, r.y, r.x + r.w, r.y + r.h, frame, 1);
    DrawRectangle(r.x + 1, r.y + 1, r.x + r.w - 1, r.y + r.h - 1, face, 1);
}

void Label(const ScreenRect& r, const std::string& text, int font, unsigned face) {
    Box(r, face);
    const int w = TextWidthWithFont(text.c_str(), TextColumns(text.c_str()), font);
    DrawTextWithFont(r.x + (r.w - w) / 2, r.y + (r.h - QueryFontSize(font)) / 2, text.c_str(), kWhite,
                     font);
}

// The text without its last character (UTF-8).
std::string WithoutLast(std::string text) {
    // The cut starts one byte before the end and backs up to a character's start: for a one-byte
    // letter followed by a three-byte kana, 3 becomes 1 and the whole kana goes.
    if (!text.empty()) text.erase(CharacterCut(text, text.size() - 1));
    return text;
}

// The pump hook of a test play: the button right of the battle leaves it.
Battle* testPlay = nullptr;

void LeaveOnClick() {
    if (testPlay == nullptr) return;
    int x = 0, y = 0;
    ReadMousePosition(&x, &y);
    // This looks at the button being held, not at the press, so Leave may be called on several
    // passes of the same click.
    if ((ReadMouseButtons() & MOUSE_LEFT) != 0 && Inside(L::LeaveTestPlay(), x, y)) testPlay->Leave();
}

// Created by TestPlay before the hooks go in and released after they are taken out, because
// DrawLeaveButton draws with it.
FontHandle leaveFont;

void DrawLeaveButton() {
    // The frame is larger than the kScreenWidth by kScreenHeight area. These two rectangles cover
    // the strip to its right and the strip below it.
    DrawRectangle(kScreenWidth, 0, FrameWidth(), FrameHeight(), kPanelColour, 1);
    DrawRectangle(0, kScreenHeight, kScreenWidth, FrameHeight(), kPanelColour, 1);
    Label(L::LeaveTestPlay(), _("試し遊びをやめる (編集に戻る)"), leaveFont, kBlack);
}

}  // namespace

EditorWindow::EditorWindow(std::string file)
    : file_(std::move(file)),
      font_(CreateTextFont()),
      smallFont_(CreateSmallFont()),
      units_(BuildUnitTable()) {
    // An empty field is enough to load the sheets; RefreshField puts the stage's own picture into
    // art_.field when the map is drawn.
    BattleField field;
    art_ = LoadBattleArt(field);
    std::string error;
    // A file that does not exist yet is no error: the model stays a new stage, and saving goes to
    // that path.
    if (!file_.empty() && std::filesystem::exists(file_)) {
        if (model.Open(file_, error)) Say(FormatText(_("%s を開きました"), file_.c_str()));
        else Say(FormatText(_("%s を開けません: %s"), file_.c_str(), error.c_str()));
    }
}

// Ends when quit_ is set or when PumpMessages returns -1.
void EditorWindow::Run() {
    while (!quit_ && PumpMessages() != -1) Frame();
}

void EditorWindow::Frame() {
    // Text typed before the keys of the same pass: a Return after a word
    // keeps the word.
    TakeTypedText();
    // Drains the whole queue, so several keys pressed within one frame are all handled, in order.
    for (int key = ReadKeyPress(); key != KEY_NONE; key = ReadKeyPress()) HandleKey(key);
    PadEvent pad;
    while (ReadPadEvent(&pad) == 1)
        if (pad.kind == PadEvent::ButtonDown) HandlePad(pad.code);
    HandleMouse();
    Draw();
    PresentFrame();
}

// Renders the map's picture again only when the cells or the tile set differ from those last
// drawn. The key holds one char for each cell and one for the tile set, so it tells values apart
// as long as they fit in a char. It is never empty, which lets TestPlay force a redraw by clearing
// fieldKey_.
void EditorWindow::RefreshField() {
    const Stage& s = model.Map();
    std::string key(s.map.begin(), s.map.end());
    key += static_cast<char>(s.tileset);
    if (key == fieldKey_) return;
    fieldKey_ = key;
    BattleField field;
    FillGrid(field, s.map, s.tileset);
    art_.field = RenderFieldArt(field);
    // Rendering may leave another draw target selected, so the back buffer is selected again.
    SetDrawTarget(BACK);
}

void EditorWindow::HandleKey(int key) {
    // While a field is edited, keys do not reach the shortcuts below; otherwise typing an S into a
    // title would also save.
    if (editingField_ >= 0) {
        if (key == KEY_RETURN) return EndEditing(false);
        if (key == KEY_ESCAPE) return EndEditing(true);
        if (key == KEY_BACKSPACE) SetFieldText(WithoutLast(FieldText(editingField_)));
        return;  // letters and digits come as typed text
    }
    for (int i = 0; i < kBarCommands; ++i)
        if (kBar[i].key == key) return Command(i);
    // Only as many digits as there are tools are taken: with six tools, '1' to '6' give rows 0 to
    // 5.
    if (key >= '1' && key < '1' + kToolCount) {
        tool_ = kTools[key - '1'].tool;
        waveEntryTool_ = kTools[key - '1'].waveEntry;
    }
}

void EditorWindow::HandlePad(int button) {
    for (const PadBinding& b : kPadBindings) {
        if (b.button != button) continue;
        int x = 0, y = 0;
        ReadMousePosition(&x, &y);
        // The row of the current tool, from which the shoulder buttons step.
        int tool = 0;
        while (tool < kToolCount && !(kTools[tool].tool == tool_ && kTools[tool].waveEntry == waveEntryTool_))
            ++tool;
        switch (b.does) {
            case PadDoes::Step:
                // Clamped so that the pointer stops at the frame's edge: a step left from x = 10
                // gives -22 and so 0.
                PointPadAt(std::clamp(x + b.dx, 0, FrameWidth() - 1), std::clamp(y + b.dy, 0, FrameHeight() - 1));
                break;
            // Clicks go through the pad pointer instead of calling Click, so they reach
            // HandleMouse like those of a mouse.
            case PadDoes::Click: ClickPadPointer(MOUSE_LEFT); break;
            case PadDoes::RightClick: ClickPadPointer(MOUSE_RIGHT); break;
            case PadDoes::Undo: Command(3); break;
            case PadDoes::Redo: Command(4); break;
            case PadDoes::PreviousTool:
            case PadDoes::NextTool:
                // Going back adds kToolCount - 1 instead of taking 1 away, so the value never
                // turns negative: from row 0 of six, (0 + 5) % 6 = 5.
                tool = (tool + (b.does == PadDoes::NextTool ? 1 : kToolCount - 1)) % kToolCount;
                tool_ = kTools[tool].tool;
                waveEntryTool_ = kTools[tool].waveEntry;
                break;
            case PadDoes::TestPlay: Command(5); break;
            case PadDoes::Save: Command(2); break;
        }
    }
}

// For the text fields only; a field other than kName and kTitleJa gives the English title.
std::string EditorWindow::FieldText(int field) const {
    const CustomStage& c = model.Document();
    return field == kName ? c.stage.name : field == kTitleJa ? c.titleJa : c.titleEn;
}

// The model sets both titles in one call, so the one not being edited is passed back as it stands.
// Does nothing when no field is being edited.
void EditorWindow::SetFieldText(const std::string& text) {
    const CustomStage& c = model.Document();
    if (editingField_ == kName) model.SetName(text);
    else if (editingField_ == kTitleJa) model.SetTitle(text, c.titleEn);
    else if (editingField_ == kTitleEn) model.SetTitle(c.titleJa, text);
}

void EditorWindow::StartEditing(int field) {
    // Closing the field before first gives each field its own undo step, as the model ignores
    // BeginStroke inside a stroke.
    if (editingField_ >= 0) EndEditing(false);
    editingField_ = field;
    fieldBefore_ = FieldText(field);
    // What is typed into the field until it is left is one step of undo.
    model.BeginStroke();
    StartTextInput();
}

// With drop the old text is put back before the stroke ends, so EndStroke finds no difference and
// records no step.
void EditorWindow::EndEditing(bool drop) {
    if (editingField_ < 0) return;
    if (drop) SetFieldText(fieldBefore_);
    model.EndStroke();
    editingField_ = -1;
    StopTextInput();
}

void EditorWindow::TakeTypedText() {
    // The queue is emptied even when no field is being edited, so that stray typing does not turn
    // up in the next field opened.
    for (std::string typed = ReadTextInput(); !typed.empty(); typed = ReadTextInput()) {
        if (editingField_ < 0) continue;
        // Drops control characters. The cast is needed where char is signed: the bytes of a
        // multi-byte UTF-8 character would be negative there and be removed as well.
        std::erase_if(typed, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
        SetFieldText(FieldText(editingField_) + typed);
    }
}

// Runs one row of kBar. Text being edited is kept and becomes an undo step first, so undo, save
// and the tests see it.
void EditorWindow::Command(int index) {
    EndEditing(false);
    // New and reopen drop the changes not saved: only when asked twice.
    const bool drops = index == 0 || index == 1;
    // The index asked about is remembered, so the second press must be the same command: New
    // followed by Reopen asks again. Any command that goes through resets it.
    if (drops && model.Modified() && discardAsked_ != index) {
        discardAsked_ = index;
        Say(_("保存していない変更があります。もう一度押すと捨てます"));
        return;
    }
    discardAsked_ = -1;
    std::string error;
    switch (index) {
        case 0:
            // Replaces the whole model, so undo, redo and the settings for the next facility start
            // over too.
            model = EditorModel();
            selectedWave_ = -1;
            Say(_("新しい任務です"));
            break;
        case 1:
            if (model.Open(file_, error)) Say(FormatText(_("%s を開きました"), file_.c_str()));
            else Say(FormatText(_("%s を開けません: %s"), file_.c_str(), error.c_str()));
            break;
        case 2:
            // A stage that cannot be played yet is saved all the same. Its text is then read back
            // with ReadStageFile only to tell the user what still prevents play.
            if (!model.Save(file_, error)) {
                Say(error);
            } else if (const StageFileRead check = ReadStageFile(StageFileText(model.Document()));
                       !check.ok) {
                Say(FormatText(_("%s に保存しました (まだ遊べません: %s)"), file_.c_str(),
                               check.error.c_str()));
            } else {
                Say(FormatText(_("%s に保存しました"), file_.c_str()));
            }
            break;
        case 3: Say(model.Undo() ? _("元に戻しました") : _("戻せる操作がありません")); break;
        case 4: Say(model.Redo() ? _("やり直しました") : _("やり直せる操作がありません")); break;
        case 5: TestPlay(); break;
        case 6: Playtest(); break;
        default: break;
    }
    const int waves = static_cast<int>(model.Map().waves.size());
    // Undo, redo and reopening can shorten the wave list. With wave 2 selected and two waves left
    // the selection becomes 1, and with none left it becomes -1, meaning no selection.
    if (selectedWave_ >= waves) selectedWave_ = waves - 1;
}

void EditorWindow::HandleMouse() {
    ReadMousePosition(&mouseX_, &mouseY_);
    const int buttons = ReadMouseButtons();
    // Advanced on every pass, before the early returns below, so the latches also follow the
    // button during a stroke.
    const ClickEdges edges = AdvanceClickLatches(buttons);
    // The sign is tested before dividing, because -5 / 32 is 0 and a point just left of the map
    // would count as column 0.
    const int col = (mouseX_ - L::kMapX) >= 0 ? (mouseX_ - L::kMapX) / 32 : -1;
    const int row = (mouseY_ - L::kMapY) >= 0 ? (mouseY_ - L::kMapY) / 32 : -1;
    const bool onMap = col >= 0 && col < kMapSize && row >= 0 && row < kMapSize;
    // A brush stroke: every cell the held button passes over.
    if (stroke_) {
        // The release is looked for wherever the pointer is, so a stroke that leaves the map still
        // ends.
        if ((buttons & MOUSE_LEFT) == 0) {
            stroke_ = false;
            model.EndStroke();
        } else if (onMap && (col != lastCol_ || row != lastRow_)) {
            model.ApplyTool(tool_, col, row);
            lastCol_ = col;
            lastRow_ = row;
        }
        return;
    }
    if (!edges.left && !edges.right) return;
    if (onMap && edges.left) {
        EndEditing(false);
        // Checked before tool_, which is MapTool::Entry for this tool as well and would otherwise
        // toggle the stage's entry.
        if (waveEntryTool_) {
            if (selectedWave_ >= 0) model.ToggleWaveEntry(selectedWave_, col, row);
            else Say(_("先に部隊を選んでください"));
        } else if (tool_ == MapTool::Road || tool_ == MapTool::Ground) {
            model.BeginStroke();
            model.ApplyTool(tool_, col, row);
            stroke_ = true;
            lastCol_ = col;
            lastRow_ = row;
        } else {
            model.ApplyTool(tool_, col, row);
        }
        return;
    }
    // Reached by clicks off the map and by right clicks anywhere.
    Click(mouseX_, mouseY_, edges.right);
}

bool EditorWindow::Click(int x, int y, bool right) {
    // A click anywhere but on the field being typed into leaves it.
    if (editingField_ >= 0 && !Inside(L::FieldRow(editingField_), x, y)) EndEditing(false);
    for (int i = 0; i < kBarCommands; ++i)
        if (!right && Inside(L::BarButton(i), x, y)) return Command(i), true;
    for (int i = 0; i < kToolCount; ++i) {
        if (!right && Inside(L::ToolButton(i), x, y)) {
            tool_ = kTools[i].tool;
            waveEntryTool_ = kTools[i].waveEntry;
            return true;
        }
    }
    // Tile set, facility look and HP.
    const int steps[3] = {1, 1, 5};
    for (int i = 0; i < 3; ++i) {
        const int by = Inside(L::StepMinus(i), x, y) ? -steps[i] : Inside(L::StepPlus(i), x, y) ? steps[i] : 0;
        if (by == 0 || right) continue;
        if (i == 0) model.SetTileset(model.Map().tileset + by);
        // The model stores the look unchecked, so it is clamped here; the tile set and HP are
        // clamped by their setters.
        if (i == 1) model.SetFacilityLook(std::clamp(model.FacilityLook() + by, 0, kFacilityLooks - 1));
        if (i == 2) model.SetFacilityHp(model.FacilityHp() + by);
        return true;
    }
    // The stage's fields.
    for (int f = 0; f < kFieldCount; ++f) {
        const int by = Inside(L::FieldMinus(f), x, y) ? -1 : Inside(L::FieldPlus(f), x, y) ? 1 : 0;
        const Stage& s = model.Map();
        if (IsTextField(f)) {
            if (by == -1) {
                // The minus button takes the last character away.
                CustomStage c = model.Document();
                if (f == kName) model.SetName(WithoutLast(c.stage.name));
                if (f == kTitleJa) model.SetTitle(WithoutLast(c.titleJa), c.titleEn);
                if (f == kTitleEn) model.SetTitle(c.titleJa, WithoutLast(c.titleEn));
                return true;
            }
            if (Inside(L::FieldRow(f), x, y)) {
                StartEditing(f);
                return true;
            }
            continue;
        }
        if (by == 0) continue;
        // A left click steps the reward by 10 and a right click by 100. The setters hold reward
        // and rank in range, and the music wraps round.
        if (f == kReward) model.SetReward(s.reward + by * (right ? 100 : 10));
        if (f == kRank) model.SetRank(s.requiredRank + by);
        if (f == kMusic) model.SetMusic(model.MusicIndex() + by);
        return true;
    }
    // The wave list.
    const int waves = static_cast<int>(model.Map().waves.size());
    // The page moves by whole pages and stops at 0 going up; going down it moves only if a wave
    // follows the rows shown.
    if (Inside(L::WavePageUp(), x, y)) waveTop_ = std::max(0, waveTop_ - L::kWaveRows);
    if (Inside(L::WavePageDown(), x, y) && waveTop_ + L::kWaveRows < waves) waveTop_ += L::kWaveRows;
    for (int i = 0; i < L::kWaveRows; ++i)
        if (Inside(L::WaveRow(i), x, y) && waveTop_ + i < waves) selectedWave_ = waveTop_ + i;
    for (int b = 0; b < L::kWaveButtons; ++b) {
        if (!Inside(L::WaveButton(b), x, y)) continue;
        const int w = selectedWave_;
        // Points into the document, which the setters replace, so it must not be read after one of
        // them has run. Each button below calls at most one.
        const Wave* wave = w >= 0 && w < waves ? &model.Map().waves[static_cast<size_t>(w)] : nullptr;
        const int fast = right ? 10 : 1;
        // The case numbers are positions in kWaveCommands: add, remove, up, down, then minus and
        // plus for type, level and count.
        switch (b) {
            case 0: selectedWave_ = model.AddWave(w); break;
            case 1: model.RemoveWave(w); break;
            // The selection follows the moved wave, but only when there was a neighbour to swap
            // with.
            case 2: model.MoveWave(w, -1); if (w > 0) --selectedWave_; break;
            case 3: model.MoveWave(w, 1); if (w >= 0 && w + 1 < waves) ++selectedWave_; break;
            default:
                if (wave == nullptr) break;
                if (b == 4 || b == 5)
                    model.SetWaveType(w, (wave->unitType + (b == 4 ? -fast : fast) + kUnitTypeCount) %
                                             kUnitTypeCount);
                if (b == 6 || b == 7) model.SetWaveLevel(w, wave->level + (b == 6 ? -fast : fast));
                if (b == 8 || b == 9) model.SetWaveCount(w, wave->count + (b == 8 ? -fast : fast));
                break;
        }
        const int now = static_cast<int>(model.Map().waves.size());
        // After removing the last wave the selection falls back to the new last one, or to -1 when
        // the list is empty.
        if (selectedWave_ >= now) selectedWave_ = now - 1;
        // Shows the page that holds the selection: if a page had 5 rows, wave 7 would give 7 / 5 *
        // 5 = 5 as the top row.
        if (selectedWave_ >= 0 && (selectedWave_ < waveTop_ || selectedWave_ >= waveTop_ + L::kWaveRows))
            waveTop_ = selectedWave_ / L::kWaveRows * L::kWaveRows;
        return true;
    }
    // Test play's sortie: a click steps the slot's type on, a right click back.
    std::vector<int>& sortie = setup_.sortie;
    for (int i = 0; i < kSortieSlots; ++i) {
        if (!Inside(L::SortieSlot(i), x, y)) continue;
        // The list grows only as far as the slot clicked, and the slots in between are filled with
        // -1, which is an empty slot.
        if (static_cast<int>(sortie.size()) <= i) sortie.resize(static_cast<size_t>(i) + 1, -1);
        int& type = sortie[static_cast<size_t>(i)];
        // Cycles through empty and all the types by shifting -1 up to 0 for the remainder. From
        // empty, a left click gives type 0 and a right click gives kUnitTypeCount - 1.
        type = (type + 1 + (right ? -1 : 1) + kUnitTypeCount + 1) % (kUnitTypeCount + 1) - 1;
        return true;
    }
    const int by = Inside(L::ResourcesMinus(), x, y) ? -1 : Inside(L::ResourcesPlus(), x, y) ? 1 : 0;
    if (by != 0) {
        // Steps from the amount the test play would really start with, the same one DrawPanel
        // shows, even when none has been chosen yet.
        const int now = StartingResources(PlaytestState(model.Map(), setup_));
        setup_.resources = std::clamp(now + by * (right ? 100 : 10), 0, 99990);
        return true;
    }
    // The rank: changing it keeps the resources the rank gives, unless chosen.
    const int rankBy = Inside(L::TestRankMinus(), x, y) ? -1 : Inside(L::TestRankPlus(), x, y) ? 1 : 0;
    if (rankBy != 0) setup_.rank = std::clamp(PlaytestState(model.Map(), setup_).rank + rankBy, 0, kRankCount - 1);
    return rankBy != 0;
}

void EditorWindow::Draw() {
    // Runs before the target is cleared, since rendering the field may use the draw target itself.
    RefreshField();
    SetDrawTarget(BACK);
    ClearDrawTarget();
    DrawRectangle(0, 0, FrameWidth(), FrameHeight(), kPanelColour, 1);
    for (int i = 0; i < kBarCommands; ++i) {
        const bool hover = Inside(L::BarButton(i), mouseX_, mouseY_);
        Label(L::BarButton(i), _(kBar[i].label), smallFont_, hover ? kHoverColour : kBlack);
    }
    DrawMap();
    DrawPanel();
}

void EditorWindow::DrawMap() {
    const Stage& s = model.Map();
    DrawImage(L::kMapX, L::kMapY, art_.field.fieldImage, 0);
    for (const Facility& f : s.facilities)
        DrawImageRegion(L::kMapX + f.x, L::kMapY + f.y, f.spriteX, f.spriteY, f.width, f.height,
                        art_.facilitySheet, 1);
    // Two outlines, one inside the other, make a line two pixels thick. The insets differ (0, 1
    // and 5) so that marks sharing a cell stay visible: an inset of 5 leaves a square of 22
    // pixels.
    const auto mark = [&](const TilePoint& p, unsigned colour, int inset) {
        const int x = L::kMapX + 32 * p.col + inset, y = L::kMapY + 32 * p.row + inset;
        DrawRectangle(x, y, x + 32 - 2 * inset, y + 32 - 2 * inset, colour, 0);
        DrawRectangle(x + 1, y + 1, x + 31 - 2 * inset, y + 31 - 2 * inset, colour, 0);
    };
    for (const TilePoint& p : s.entrances) mark(p, kEntryColour, 1);
    if (selectedWave_ >= 0 && selectedWave_ < static_cast<int>(s.waves.size()))
        for (const TilePoint& p : s.waves[static_cast<size_t>(selectedWave_)].entrances)
            mark(p, kWaveEntryColour, 5);
    // The playtest's plan, while the stage is the one it was made for.
    if (!shownPlan_.empty() && shownPlanFor_ == StageFileText(model.Document())) {
        for (const PlacedUnit& u : shownPlan_) {
            const ImageRect& r = units_.rows[static_cast<size_t>(u.type)].iconRect;
            DrawImageRegion(L::kMapX + 32 * u.col, L::kMapY + 32 * u.row, r.x, r.y, r.w, r.h,
                            art_.facingSheets[0], 1);
            mark({u.col, u.row}, kPlanColour, 0);
        }
    }
    const int col = (mouseX_ - L::kMapX) / 32, row = (mouseY_ - L::kMapY) / 32;
    // The pointer is compared with the map's corner as well, because the division above rounds
    // towards zero and gives 0 just outside it.
    if (mouseX_ >= L::kMapX && mouseY_ >= L::kMapY && col < kMapSize && row < kMapSize)
        mark({col, row}, kWhite, 0);

    for (int i = 0; i < kToolCount; ++i) {
        const bool chosen = kTools[i].tool == tool_ && kTools[i].waveEntry == waveEntryTool_;
        Label(L::ToolButton(i), _(kTools[i].label), smallFont_, chosen ? kChosenColour : kBlack);
    }
    const std::string steps[3] = {FormatText(_("タイル %d"), s.tileset),
                                  FormatText(_("外見 %d"), model.FacilityLook()),
                                  FormatText(_("耐久 %d"), model.FacilityHp())};
    for (int i = 0; i < 3; ++i) {
        DrawTextWithFont(16 + i * L::kStepW, L::kStepY + 5, steps[i].c_str(), kWhite, smallFont_);
        Label(L::StepMinus(i), "-", smallFont_, kBlack);
        Label(L::StepPlus(i), "+", smallFont_, kBlack);
    }
}

void EditorWindow::DrawPanel() {
    const CustomStage& c = model.Document();
    const Stage& s = c.stage;
    const std::string values[kFieldCount] = {
        s.name, c.titleJa, c.titleEn, FormatText("%d G", s.reward),
        FormatText("%d", s.requiredRank), s.music};
    for (int f = 0; f < kFieldCount; ++f) {
        const ScreenRect r = L::FieldRow(f);
        Box(r, editingField_ == f ? kHoverColour : kBlack, kGrey);
        DrawTextWithFont(r.x + 4, r.y + 4, _(kFieldLabels[f]), kWhite, smallFont_);
        std::string value = values[f];
        // Stands for the text cursor and is never part of the stored text.
        if (editingField_ == f) value += "_";
        // A long title is cut at the row's buttons.
        SetClipArea(r.x + 120, r.y, L::FieldMinus(f).x - 2, r.y + r.h);
        DrawTextWithFont(r.x + 120, r.y + 4, value.c_str(), kWhite, smallFont_);
        // The clip area goes back to the whole frame, or everything drawn after this row would be
        // cut to it.
        SetClipArea(0, 0, FrameWidth(), FrameHeight());
        Label(L::FieldMinus(f), "-", smallFont_, kBlack);
        // A text field has no plus button drawn; its minus button takes a character away.
        if (!IsTextField(f)) Label(L::FieldPlus(f), "+", smallFont_, kBlack);
    }
    DrawTextWithFont(L::kPanelX, L::kWaveListY - 20,
                     FormatText(_("部隊 (%d)"), static_cast<int>(s.waves.size())).c_str(), kWhite,
                     font_);
    for (int i = 0; i < L::kWaveRows; ++i) {
        const int w = waveTop_ + i;
        const ScreenRect r = L::WaveRow(i);
        Box(r, w == selectedWave_ ? kChosenColour : kBlack, kGrey);
        // Rows past the end of the list are still drawn, as empty boxes.
        if (w >= static_cast<int>(s.waves.size())) continue;
        const Wave& wave = s.waves[static_cast<size_t>(w)];
        const UnitType& unit = units_.rows[static_cast<size_t>(wave.unitType)];
        const ImageRect& icon = unit.iconRect;
        // The icon's top 6 pixels are skipped and its height is limited to fit inside the row.
        DrawImageRegion(r.x + 2, r.y + 1, icon.x, icon.y + 6, icon.w, std::min(icon.h, r.h - 2),
                        art_.facingSheets[0], 1);
        const std::string line =
            FormatText(_("%2d. %s  Lv%d  %d体"), w + 1, UnitName(unit).c_str(), wave.level, wave.count);
        DrawTextWithFont(r.x + L::kWaveTextX, r.y + 4, line.c_str(), kWhite, smallFont_);
        if (!wave.entrances.empty())
            DrawTextWithFont(r.x + r.w - L::kWaveEntriesW, r.y + 4,
                             FormatText(_("出現 %d か所"), static_cast<int>(wave.entrances.size())).c_str(),
                             kWaveEntryColour, smallFont_);
    }
    Label(L::WavePageUp(), "^", smallFont_, kBlack);
    Label(L::WavePageDown(), "v", smallFont_, kBlack);
    for (int b = 0; b < L::kWaveButtons; ++b) Label(L::WaveButton(b), _(kWaveCommands[b]), smallFont_, kBlack);

    DrawTextWithFont(L::kPanelX, L::kSortieY + 10, _("試し遊びの出撃"), kWhite, smallFont_);
    for (int i = 0; i < kSortieSlots; ++i) {
        const ScreenRect r = L::SortieSlot(i);
        Box(r, kBlack, kGrey);
        const std::vector<int>& sortie = setup_.sortie;
        // The list may be shorter than the slots, and a slot beyond its end counts as empty.
        const int type = i < static_cast<int>(sortie.size()) ? sortie[static_cast<size_t>(i)] : -1;
        if (type < 0) continue;
        const ImageRect& icon = units_.rows[static_cast<size_t>(type)].iconRect;
        DrawImageRegion(r.x + 2, r.y + 2, icon.x, icon.y, icon.w, icon.h, art_.facingSheets[0], 1);
    }
    DrawTextWithFont(L::kPanelX, L::kResourcesY + 4,
                     FormatText(_("試し遊びの資源 %d"), StartingResources(PlaytestState(model.Map(), setup_))).c_str(), kWhite, smallFont_);
    Label(L::ResourcesMinus(), "-", smallFont_, kBlack);
    Label(L::ResourcesPlus(), "+", smallFont_, kBlack);
    DrawTextWithFont(L::kTestRankX, L::kResourcesY + 4,
                     FormatText(_("試し遊びのランク %d"), PlaytestState(model.Map(), setup_).rank).c_str(), kWhite,
                     smallFont_);
    Label(L::TestRankMinus(), "-", smallFont_, kBlack);
    Label(L::TestRankPlus(), "+", smallFont_, kBlack);

    // The warnings, each wrapped in the panel's width, as many as there is
    // room for; then the last message.
    const std::vector<std::string> warnings = model.Warnings();
    std::vector<std::string> lines;
    size_t shown = 0;
    for (; shown < warnings.size(); ++shown) {
        const std::vector<std::string> wrapped = WrapText(L::kPanelW, smallFont_, warnings[shown]);
        // One line is held back for the count of warnings left out, unless this is the last
        // warning and no count is needed. If there were 6 lines and 4 were filled, a two-line
        // warning with more to follow would stop here, as 6 > 5.
        if (static_cast<int>(lines.size() + wrapped.size()) > L::kWarningLines - 1 &&
            shown + 1 < warnings.size())
            break;
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    if (shown < warnings.size())
        lines.push_back(FormatText(_("ほかに %d 件の注意があります"), static_cast<int>(warnings.size() - shown)));
    // The last warning may have been taken in although it is too long, so the drawing is limited
    // as well.
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < L::kWarningLines; ++i)
        DrawTextWithFont(L::kPanelX + 5, L::kWarningsY + L::kLineH * static_cast<int>(i), lines[i].c_str(),
                         kWarningColour, smallFont_);
    // The asterisk marks changes not yet saved.
    const std::string status = (model.Modified() ? std::string("* ") : std::string()) + status_;
    DrawWrappedText(L::kPanelX, L::kStatusY, L::kPanelW, smallFont_, kWhite, status);
}

// Plays the stage as it stands in the editor, saved or not. The battle takes over the window until
// run returns, so the hooks, the font and the back buffer have to be put back afterwards.
void EditorWindow::TestPlay() {
    model.EndStroke();
    if (!model.Warnings().empty()) {
        Say(_("注意を直すまで試し遊びはできません"));
        return;
    }
    const GameState state = PlaytestState(model.Map(), setup_);
    SetDrawTarget(BACK);
    ClearDrawTarget();
    leaveFont = CreateSmallFont();
    int result = kBattleRunning;
    {
        Battle battle(state, model.Map());
        // Set before the hooks are installed and cleared before the battle is destroyed, so
        // LeaveOnClick never holds a pointer to a battle that is gone.
        testPlay = &battle;
        SetPumpHook(LeaveOnClick);
        SetPresentHook(DrawLeaveButton);
        result = battle.run().officeStep;
        testPlay = nullptr;
    }
    // The hooks come out before the editor presents again, or the leave button would be drawn over
    // its own frames.
    SetPumpHook(nullptr);
    SetPresentHook(nullptr);
    leaveFont = FontHandle();
    StopMusicFile();
    fieldKey_.clear();  // the battle drew over BACK
    SetDrawTarget(BACK);
    // Any result other than won or lost is reported as left midway.
    Say(result == kBattleWon    ? _("試し遊び: 勝ちました")
        : result == kBattleLost ? _("試し遊び: 負けました")
                                : _("試し遊び: 途中でやめました"));
}

void EditorWindow::Playtest() {
    model.EndStroke();
    if (!model.Warnings().empty()) {
        Say(_("注意を直すまで自動テストはできません"));
        return;
    }
    Say(_("自動テスト中です..."));
    // The message is drawn and presented at once, because RunPlaytest does not return to the frame
    // loop until all its runs are done.
    Draw();
    PresentFrame();
    const PlaytestReport report = RunPlaytest(model.Map(), setup_);
    const PlaytestRun* best = nullptr;
    // Only a higher score replaces the best, so the first of equal runs is kept. Without any run
    // best stays null and the plan shown is empty.
    for (const PlaytestRun& run : report.runs)
        if (best == nullptr || run.plan.outcome.Score() > best->plan.outcome.Score()) best = &run;
    shownPlan_ = best != nullptr ? best->plan.outcome.placed : std::vector<PlacedUnit>{};
    shownPlanFor_ = StageFileText(model.Document());
    if (report.buildableCells == 0)
        Say(_("自動テスト: 部隊を置ける場所がありません"));
    else
        Say(FormatText(_("自動テスト: %d 回のうち %d 回勝ちました (図は最良の配置)"),
                       static_cast<int>(report.runs.size()), report.Wins()));
}

// A window closed with changes not saved loses none: they go to FILE.unsaved
// beside the file (the file itself is left as the player last saved it).
static void KeepUnsavedChanges(EditorModel& model, const std::string& file) {
    model.EndStroke();
    if (!model.Modified()) return;
    const std::string kept = file + ".unsaved";
    std::string error;
    if (model.Save(kept, error))
        std::fprintf(stderr, "karsolde-editor: the changes not saved are kept in %s\n", kept.c_str());
    else
        std::fprintf(stderr, "karsolde-editor: the changes not saved could not be kept in %s: %s\n",
                     kept.c_str(), error.c_str());
}

int RunEditor(const std::string& file) {
    SetFrameSize(L::kWidth, L::kHeight);
    SetWindowCaption(FormatText(_("Karsolde 任務エディタ - %s"), file.c_str()).c_str());
    // The frame size and caption are set before the kit starts. When it cannot start, -1 is
    // returned and no window object is made.
    if (InitKit() == -1) return -1;
    {
        // The inner block destroys the window, with the fonts and images it holds, before EndKit
        // shuts the kit down.
        EditorWindow window(file);
        window.Run();
        KeepUnsavedChanges(window.model, file);
    }
    EndKit();
    return 0;
}
