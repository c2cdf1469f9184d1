/*
 * Lets timeline tests see which callbacks a clip's behaviour received, in which order, and what
 * was logged. The clip hands its one journal to each behaviour it creates, so entries from
 * successive graphs gather in a single list. A test reads that list through the clip, even when
 * the behaviours are gone.
 */
#pragma once
// Shared pieces of the timeline tests: a clip that records its callbacks and a
// log listener.
#include "Engine/Core/Log.h"
#include "Engine/Timeline/TimelineClip.h"

#include <memory>
#include <string>
#include <vector>

namespace TimelineTests {

// Entries are appended in call order, so tests can check the sequence as well as the counts.
struct Journal {
    std::vector<std::string> entries;
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& entry : entries) n += entry == what;
        return n;
    }
};

class RecordingBehaviour final : public Engine::ClipBehaviour {
public:
    explicit RecordingBehaviour(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void OnGraphStart() override { journal_->entries.push_back("GraphStart"); }
    void OnGraphStop() override { journal_->entries.push_back("GraphStop"); }
    void OnBehaviourPlay(const Engine::FrameData&) override { journal_->entries.push_back("Play"); }
    void OnBehaviourPause(const Engine::FrameData&) override { journal_->entries.push_back("Pause"); }
    void ProcessFrame(const Engine::ClipInput& input, const Engine::FrameData&, Engine::Object*) override {
        lastLocalTime = input.localTime;
        journal_->entries.push_back("Process");
    }
    void OnPlayableDestroy() override { journal_->entries.push_back("Destroy"); }
    // Stays at -1 until a first frame has been processed.
    double lastLocalTime = -1;

private:
    // Shared with the clip, so that the "Destroy" entry can still be read after this behaviour is
    // deleted.
    std::shared_ptr<Journal> journal_;
};

class RecordingClip final : public Engine::ClipAsset {
public:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // The name looked up in the player's exposed references, and what it resolved to.
    Engine::ExposedReference<Engine::Object> reference{"target"};
    // Gets one entry per created behaviour, so its size also tells how many graphs were built with
    // this clip.
    std::vector<Engine::Object*> resolved;

    std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::IExposedPropertyTable& table) override {
        resolved.push_back(reference.Resolve(table).Get());
        return std::make_unique<RecordingBehaviour>(journal);
    }
};

// Collects log lines for as long as it lives. The listener captures this, so the recorder must
// stay at its address until the destructor unregisters it.
class LogRecorder {
public:
    LogRecorder() {
        id_ = Engine::Log::AddListener([this](const Engine::LogLine& line) { lines.push_back(line); });
    }
    ~LogRecorder() { Engine::Log::RemoveListener(id_); }
    std::vector<Engine::LogLine> lines;

private:
    Engine::Log::ListenerId id_;
};

} // namespace TimelineTests
