// The address sanitizer's defaults, compiled into every program of a sanitized build: tests, benchmarks, fuzz targets
// and the client. The sanitizer's runtime looks this function up in the program when the process starts.

extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    // The sanitizer's tracking of the thread-local blocks of libraries loaded later guesses a block's bounds from the
    // sixteen bytes before it whenever the block starts that far past a page boundary. Where the graphics driver's
    // blocks land depends on how many threads it starts, which follows the machine's core count, and after a bad guess
    // the leak check reads through garbage bounds and crashes at exit. Without the tracking those blocks are plain heap
    // blocks to the leak check, which can then report more, never less.
    return "intercept_tls_get_addr=0";
}
