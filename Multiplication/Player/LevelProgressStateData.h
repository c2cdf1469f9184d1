#pragma once
// The stored progress along the map ("levels_progress", encrypted). Every id counts
// from 1 and defaults to 1. The key "previuosActiveLevelId" is spelled so on purpose:
// it is the stored name.
#include "Engine/Json/Json.h"

namespace Hollowpine::Multiplication::Player {

struct LevelProgressStateData {
    int activeSectionId = 1;
    int previousActiveSectionId = 1;
    int activeLevelId = 1;
    int previuosActiveLevelId = 1;

    void ReadJson(const Engine::Json::Value& object) {
        ReadId(object, "activeSectionId", activeSectionId);
        ReadId(object, "previousActiveSectionId", previousActiveSectionId);
        ReadId(object, "activeLevelId", activeLevelId);
        ReadId(object, "previuosActiveLevelId", previuosActiveLevelId);
    }
    void WriteJson(Engine::Json::Value& object) const {
        Engine::Json::Write(object, "activeSectionId", activeSectionId);
        Engine::Json::Write(object, "previousActiveSectionId", previousActiveSectionId);
        Engine::Json::Write(object, "activeLevelId", activeLevelId);
        Engine::Json::Write(object, "previuosActiveLevelId", previuosActiveLevelId);
    }

    friend bool operator==(const LevelProgressStateData&, const LevelProgressStateData&) = default;

private:
    // Ids count from 1; anything else keeps the default.
    static void ReadId(const Engine::Json::Value& object, const char* key, int& id) {
        if (int value = 0; Engine::Json::Read(object, key, value) && value >= 1) id = value;
    }
};

} // namespace Hollowpine::Multiplication::Player
