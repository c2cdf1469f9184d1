#pragma once
// A level stage that makes a hint due; a hint already seen stays seen.
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Help {

class EnableHelpForUIActionStage : public Levels::LevelStage {
public:
    // Editor field.
    std::shared_ptr<SettingsHelpActionStatusVariable> state;

    Engine::Task<Levels::StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Help
