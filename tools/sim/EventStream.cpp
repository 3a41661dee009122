/*
 * Writes a battle's events as JSON lines. Each battle callback packs its arguments into an ordered
 * object and hands it to Line, which puts the time stamp in front and writes the text; the result
 * takes the same path. The stamp joins two sources: the clock last given to SetClock, and the tick
 * count read from the battle as the line is made.
 */
#include "tools/sim/EventStream.h"

#include <nlohmann/json.hpp>
#include <string>

#include "battle/BattleSim.h"

using Json = nlohmann::ordered_json;

void EventStream::Line(const Json& fields) {
    // The stamp goes in first because an ordered object prints its keys in the order they were
    // added. With clock 7 and 2 ticks done, OnDestroyed(1) gives
    // {"ms":7,"tick":2,"event":"destroyed","facility":1}. A field named ms or tick would overwrite
    // the stamp.
    Json line = {{"ms", clock_}, {"tick", sim_.ticksDone}};
    for (const auto& field : fields.items()) line[field.key()] = field.value();
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), out_);
}

void EventStream::OnLaunch(int wave, int type, int level, int count, TilePoint entry) {
    Line({{"event", "launch"},
          {"wave", wave},
          {"type", type},
          {"level", level},
          {"count", count},
          {"col", entry.col},
          {"row", entry.row}});
}

void EventStream::OnSpawn(int type, int level, TilePoint cell, int facility, int pathCells) {
    Line({{"event", "spawn"},
          {"type", type},
          {"level", level},
          {"col", cell.col},
          {"row", cell.row},
          {"facility", facility},
          {"path", pathCells}});
}

void EventStream::OnPlace(int type, TilePoint cell, int resources) {
    Line({{"event", "place"},
          {"type", type},
          {"col", cell.col},
          {"row", cell.row},
          {"resources", resources}});
}

void EventStream::OnUpgrade(TilePoint cell, int level, int resources) {
    Line({{"event", "upgrade"},
          {"col", cell.col},
          {"row", cell.row},
          {"level", level},
          {"resources", resources}});
}

void EventStream::OnRecall(TilePoint cell, int resources) {
    Line({{"event", "recall"}, {"col", cell.col}, {"row", cell.row}, {"resources", resources}});
}

void EventStream::OnArrive(int type, int facility, int hp, TilePoint) {
    Line({{"event", "arrive"}, {"type", type}, {"facility", facility}, {"hp", hp}});
}

void EventStream::OnDestroyed(int facility) {
    Line({{"event", "destroyed"}, {"facility", facility}});
}

void EventStream::OnKill(int type, int x, int y, int reward, int resources) {
    Line({{"event", "kill"},
          {"type", type},
          {"x", x},
          {"y", y},
          {"reward", reward},
          {"resources", resources}});
}

void EventStream::WriteResult(SimResult result) {
    const char* text = result == SimResult::Won    ? "won"
                       : result == SimResult::Lost ? "lost"
                                                   : "unfinished";
    Json facilities = Json::array();
    for (int i = 0; i < kFacilitySlots; ++i) {
        // An empty slot still takes a place in the array, so a number's position is the facility's
        // slot.
        const auto& facility = sim_.roster.facilities[i];
        facilities.push_back(facility ? facility->hp : -1);
    }
    // This line has a result key where the others have event, which tells it apart.
    Line({{"result", text},
          {"resources", sim_.resources},
          {"facilities", std::move(facilities)},
          {"enemies", static_cast<int>(sim_.roster.enemies.size())}});
}
