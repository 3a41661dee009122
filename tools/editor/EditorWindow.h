// The mission editor's window: draws the model (tools/editor/EditorModel.h)
// and turns the mouse and the keys into its edits, runs a test play of the
// stage in the real battle and shows the automatic playtest's verdict.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleArt.h"
#include "platform/Handles.h"
#include "tools/editor/EditorModel.h"
#include "tools/editor/Playtest.h"

// The editor on the platform as it stands (a backend in place, the kit not
// yet open): opens a window of the editor's size, edits `file` (opened when
// it is there; saved there), and returns 0 once the window has closed, -1
// when no window could open.
int RunEditor(const std::string& file);

class EditorWindow {
public:
    explicit EditorWindow(std::string file);
    // Until the window closes.
    void Run();

    EditorModel model;

private:
    void Frame();
    void Draw();
    void DrawMap();
    void DrawPanel();
    void HandleMouse();
    void HandleKey(int key);
    void HandlePad(int button);
    // The text field being typed into: its text, and the edits to it.
    std::string FieldText(int field) const;
    void SetFieldText(const std::string& text);
    void StartEditing(int field);
    void EndEditing(bool drop);  // drop: back to the text it had
    void TakeTypedText();
    bool Click(int x, int y, bool right);
    void Command(int index);
    void RefreshField();
    void TestPlay();
    void Playtest();
    void Say(std::string message) { status_ = std::move(message); }

    std::string file_;
    MapTool tool_ = MapTool::Road;
    bool waveEntryTool_ = false;  // the map toggles the selected wave's own entries
    int selectedWave_ = -1;
    int waveTop_ = 0;
    int editingField_ = -1;  // the text field keys type into, -1 none
    std::string fieldBefore_;
    PlaytestSetup setup_;  // a test play's and a playtest's sortie, rank and resources
    std::string status_;
    int discardAsked_ = -1;  // the command that would drop unsaved changes, asked once
    std::vector<PlacedUnit> shownPlan_;  // the playtest's units, drawn until the next edit
    std::string shownPlanFor_;           // the stage's text they were planned for

    // Drawing.
    BattleArt art_;
    std::string fieldKey_;  // the map and tile set the field image shows
    FontHandle font_, smallFont_;
    UnitTable units_;
    int mouseX_ = 0, mouseY_ = 0;
    bool stroke_ = false;
    int lastCol_ = -1, lastRow_ = -1;
    bool quit_ = false;
};
