// The sanitizers' defaults, compiled into every program of a sanitized build: tests, benchmarks, fuzz targets and the
// client. Each sanitizer's runtime looks its function up in the program when the process starts.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#if __has_feature(thread_sanitizer) && !defined(__SANITIZE_THREAD__)
#define __SANITIZE_THREAD__ 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    // The sanitizer's tracking of the thread-local blocks of libraries loaded later guesses a block's bounds from the
    // sixteen bytes before it whenever the block starts that far past a page boundary. Where the graphics driver's
    // blocks land depends on how many threads it starts, which follows the machine's core count, and after a bad guess
    // the leak check reads through garbage bounds and crashes at exit. Without the tracking those blocks are plain heap
    // blocks to the leak check, which can then report more, never less.
    return "intercept_tls_get_addr=0";
}
#endif

#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions() {
    // The sound library's mixing thread and the calls into it share buffers under atomics of its own, which the
    // sanitizer cannot see in a library that was not built with it, so the races it reports there are not ours. The
    // same goes for the software graphics driver's own threads, which it sets up and tears down as textures change.
    return "race:libopenal.so.1\n"
           "race:swrast_dri.so\n";
}
#endif
