/*
 * Makes the engine's calls visible to the tests. One-time and state-change calls are written as
 * text in order of arrival, while the three update calls are merely counted, so the journal
 * doesn't grow with each frame.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace Vantoro::Engine::Testing {

class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = {})
        : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Without a tag the entry is "Awake", with the tag "child" it is "child:Awake". A null journal
    // drops the text.
    void Note(const char* what) {
        if (journal_) journal_->push_back(tag_.empty() ? what : tag_ + ":" + what);
    }
    // Borrowed, not owned. It must outlive the component, whose last calls come during
    // destruction.
    std::vector<std::string>* journal_;
    std::string tag_;
};

}  // namespace Vantoro::Engine::Testing
