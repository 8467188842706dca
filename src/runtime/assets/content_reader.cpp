/*
 * Runs a job's read on the worker pool and posts its finish to the frame loop, with whatever the
 * read threw.
 */
#include "runtime/assets/content_reader.h"

#include "runtime/scene/frame_loop.h"
#include "runtime/system/worker_pool.h"

namespace velk {
namespace {

class WorkerReader final : public ContentReader {
public:
    void Start(Job job) override {
        WorkerPool::Run([job = std::move(job)](const std::stop_token&) {
            ExceptionPtr failure;
            try {
                job.read();
            } catch (...) {
                failure = CurrentException();
            }
            // Posted after a failure too, or the request would never become done.
            FrameLoop::Post([finish = job.finish, failure] { finish(failure); });
        });
    }
};

}  // namespace

ContentReader& ContentReader::Desktop() {
    static WorkerReader reader;
    return reader;
}

}  // namespace velk
