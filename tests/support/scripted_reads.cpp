/*
 * Queues reads as they are started and runs them in the frame loop's `Loads` stage, except those
 * held back.
 */
#include "tests/support/scripted_reads.h"

#include "runtime/scene/frame_loop.h"

namespace velk::test {

ScriptedReads::ScriptedReads() {
    FrameLoop::Subscribe(FrameStage::Loads, {this, &ScriptedReads::RunDue});
}

ScriptedReads::~ScriptedReads() {
    FrameLoop::Unsubscribe(FrameStage::Loads, {this, &ScriptedReads::RunDue});
}

void ScriptedReads::Start(Job job) {
    started.push_back(job.name);
    m_waiting.push_back(std::move(job));
}

void ScriptedReads::RunDue() {
    // Taking the list first lets held jobs, and reads started by a `finish`, go into a new one for
    // the next frame.
    for (Job& job : std::exchange(m_waiting, {})) {
        if (holdAll || held.contains(job.name)) {
            m_waiting.push_back(std::move(job));
            continue;
        }
        ExceptionPtr failure;
        try {
            if (failing.contains(job.name))
                throw IOException("The read was made to fail.");
            job.read();
        } catch (...) {
            failure = CurrentException();
        }
        // Runs for failed reads too, and outside the `try`, so its own exceptions are not taken
        // for a read's.
        job.finish(failure);
    }
}

}  // namespace velk::test
