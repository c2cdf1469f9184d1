#pragma once
// The stored purse ("player_state", encrypted): coins, and the ids of the items bought
// (in order of purchase) and found.
#include "Engine/Json/Json.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Player {

struct PlayerGameState {
    int Gold = 0;
    std::vector<std::string> PurchasedItems;
    std::vector<std::string> OpenedItems;

    void ReadJson(const Engine::Json::Value& object) {
        // Coins are never negative: the purse only pays what it holds.
        if (int gold = 0; Engine::Json::Read(object, "Gold", gold) && gold >= 0) Gold = gold;
        Engine::Json::Read(object, "PurchasedItems", PurchasedItems);
        Engine::Json::Read(object, "OpenedItems", OpenedItems);
    }
    void WriteJson(Engine::Json::Value& object) const {
        Engine::Json::Write(object, "Gold", Gold);
        Engine::Json::Write(object, "PurchasedItems", PurchasedItems);
        Engine::Json::Write(object, "OpenedItems", OpenedItems);
    }

    friend bool operator==(const PlayerGameState&, const PlayerGameState&) = default;
};

} // namespace Hollowpine::Multiplication::Player
