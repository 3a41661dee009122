#include "tools/sim/EventStream.h"

#include "battle/BattleSim.h"

void EventStream::Begin() {
    std::fprintf(out_, "{\"ms\":%d,\"tick\":%lld,", clock_, sim_.ticksDone);
}

void EventStream::OnLaunch(int wave, int type, int level, int count, TilePoint entry) {
    Begin();
    std::fprintf(out_,
                 "\"event\":\"launch\",\"wave\":%d,\"type\":%d,\"level\":%d,\"count\":%d,"
                 "\"col\":%d,\"row\":%d}\n",
                 wave, type, level, count, entry.col, entry.row);
}

void EventStream::OnSpawn(int type, int level, TilePoint cell, int facility, int pathCells) {
    Begin();
    std::fprintf(out_,
                 "\"event\":\"spawn\",\"type\":%d,\"level\":%d,\"col\":%d,\"row\":%d,"
                 "\"facility\":%d,\"path\":%d}\n",
                 type, level, cell.col, cell.row, facility, pathCells);
}

void EventStream::OnPlace(int type, TilePoint cell, int resources) {
    Begin();
    std::fprintf(out_, "\"event\":\"place\",\"type\":%d,\"col\":%d,\"row\":%d,\"resources\":%d}\n",
                 type, cell.col, cell.row, resources);
}

void EventStream::OnUpgrade(TilePoint cell, int level, int resources) {
    Begin();
    std::fprintf(out_,
                 "\"event\":\"upgrade\",\"col\":%d,\"row\":%d,\"level\":%d,\"resources\":%d}\n",
                 cell.col, cell.row, level, resources);
}

void EventStream::OnRecall(TilePoint cell, int resources) {
    Begin();
    std::fprintf(out_, "\"event\":\"recall\",\"col\":%d,\"row\":%d,\"resources\":%d}\n", cell.col,
                 cell.row, resources);
}

void EventStream::OnArrive(int type, int facility, int hp) {
    Begin();
    std::fprintf(out_, "\"event\":\"arrive\",\"type\":%d,\"facility\":%d,\"hp\":%d}\n", type,
                 facility, hp);
}

void EventStream::OnDestroyed(int facility) {
    Begin();
    std::fprintf(out_, "\"event\":\"destroyed\",\"facility\":%d}\n", facility);
}

void EventStream::OnKill(int type, int x, int y, int reward, int resources) {
    Begin();
    std::fprintf(out_,
                 "\"event\":\"kill\",\"type\":%d,\"x\":%d,\"y\":%d,\"reward\":%d,"
                 "\"resources\":%d}\n",
                 type, x, y, reward, resources);
}

void EventStream::WriteResult(SimResult result) {
    const char* text = result == SimResult::Won    ? "won"
                       : result == SimResult::Lost ? "lost"
                                                   : "unfinished";
    Begin();
    std::fprintf(out_, "\"result\":\"%s\",\"resources\":%d,\"facilities\":[", text,
                 sim_.resources);
    for (int i = 0; i < kFacilitySlots; ++i) {
        const auto& facility = sim_.roster.facilities[i];
        std::fprintf(out_, "%s%d", i == 0 ? "" : ",", facility ? facility->hp : -1);
    }
    std::fprintf(out_, "],\"enemies\":%d}\n", static_cast<int>(sim_.roster.enemies.size()));
}
