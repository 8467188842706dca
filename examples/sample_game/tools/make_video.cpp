// usage: sample_video OUTPUT.mp4
// Writes the sample's video: two seconds of a white bar that crosses the picture, with a tone.
#include <cstdio>
#include <exception>

#include "bar_clip.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_video OUTPUT.mp4\n");
        return 2;
    }
    try {
        velk::sample::BarClip().Write(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sample_video: %s\n", failure.what());
        return 1;
    }
}
