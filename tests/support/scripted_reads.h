#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/assets/content_reader.h"

namespace velk::test {

/// The current content reader for as long as it exists. It reads on the main thread at the start of the next frame,
/// so that loads take a known number of frames. Reads go by file name: "ui.bundle", "hero.prefab", "town.scene".
class ScriptedReads final : public ContentReader {
public:
    ScriptedReads();
    ~ScriptedReads() override;

    void Start(Job job) override;

    /// Reads of these names wait until the name is taken out.
    std::set<std::string> held;
    bool holdAll = false;
    std::set<std::string> failing;
    /// Every read that has begun, in order.
    std::vector<std::string> started;

private:
    void RunDue();

    std::vector<Job> m_waiting;
    Scope m_scope{*this};
};

}  // namespace velk::test
