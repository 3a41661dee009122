#include "screens/WorldMapMode.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Translate.h"
#include "ui/ClickLatch.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/TextPanel.h"

WorldMapMode::WorldMapMode(GameState initial) : state_(initial) {
    cities = BuildCityTable();
    mapImage = ImageHandle(LoadImageFile(DataPath(kImageFolder, kWorldMapImage).c_str()));
}

GameState WorldMapMode::run() {
    entrySceneId = state_.sceneId;
    mapStep = kMapScreen;
    while (PumpMessages() != -1 && state_.sceneId == entrySceneId) {
        if (mapStep == kMapScreen) RunMapScreen();
    }
    return state_;
}

void WorldMapMode::UpdateShownCities() {
    for (size_t i = 0; i < cities.size(); ++i) cities[i].shown = state_.permit[i] == 1;
}

void WorldMapMode::RunMapScreen() {
    SetDrawTarget(BACK);
    const FontHandle nameFont = CreateButtonFont();
    const FontHandle panelFont = CreateSmallFont();
    PlayMusicFile(DataPath(kMusicFolder, kFieldMusic).c_str(), PLAY_LOOP);

    while (PumpMessages() != -1) {
        ReadMousePosition(&mouseX, &mouseY);
        // The click acts on the markers drawn so far, so a press on the first
        // frame, before any marker is on screen, travels nowhere.
        if (ReadLeftClick()) {
            const int city = CityAt(cities, mouseX, mouseY);
            if (city != -1) {
                state_.cityIndex = city;
                state_.sceneId = SCENE_TOWN;
                break;
            }
        }

        DrawImageStretched(0, 0, 640, 480, mapImage, 0);
        UpdateShownCities();
        DrawCities(nameFont);
        DrawTextPanel(180, 10, 280, 50, _("移動する都市を選択してクリックしてください。"), panelFont);
        PresentFrame();
    }

    SetDrawTarget(FRONT);
    DrawRectangle(0, 0, 640, 480, kBlack, 1);
    StopMusicFile();
}

void WorldMapMode::DrawCities(int nameFont) const {
    // Roads between shown cities.
    for (const City& city : cities) {
        if (!city.shown) continue;
        for (int other : city.links) {
            const City& to = cities[static_cast<size_t>(other)];
            if (!to.shown) continue;
            DrawLineSegment(city.mapX + 8, city.mapY + 8, to.mapX + 8, to.mapY + 8, kWhite, 2);
        }
    }
    // Markers. With the Guide the hovered city's name stands beside its
    // marker, over the other markers, instead of in the top right corner.
    const bool guide = GuideOn();
    const City* hovered = nullptr;
    for (size_t i = 0; i < cities.size(); ++i) {
        const City& city = cities[i];
        if (!city.shown) continue;
        const int x = city.mapX, y = city.mapY;
        unsigned frame = static_cast<int>(i) == state_.cityIndex ? kCurrentCityFrame : kCityFrame;
        if (OnCityMarker(city, mouseX, mouseY)) {
            if (guide) hovered = &city;
            else DrawTextWithFont(500, 10, _(city.name.c_str()), kWhite, nameFont);
            frame = kHoveredCityFrame;
        }
        DrawRectangle(x - 2, y - 2, x + 18, y + 18, frame, 1);
        const unsigned face = state_.visited[i] == 1 ? kVisitedCityFace : kNewCityFace;
        DrawRectangle(x, y, x + kCityMarkerSize, y + kCityMarkerSize, face, 1);
    }
    if (hovered != nullptr) DrawNameBeside(*hovered, nameFont);
}

// The name on a black label right of the marker, or left of it where the
// right would run off the map.
void WorldMapMode::DrawNameBeside(const City& city, int nameFont) const {
    const char* name = _(city.name.c_str());
    const int width = TextWidthWithFont(name, TextColumns(name), nameFont) + 8;
    const int height = QueryFontSize(nameFont) + 6;
    int left = city.mapX + kCityMarkerSize + 6;
    if (left + width > kScreenWidth - 4) left = city.mapX - 6 - width;
    const int top = city.mapY + kCityMarkerSize / 2 - height / 2;
    DrawRectangle(left, top, left + width, top + height, kWhite, 1);
    DrawRectangle(left + 1, top + 1, left + width - 1, top + height - 1, kBlack, 1);
    DrawTextWithFont(left + 4, top + 3, name, kWhite, nameFont);
}
