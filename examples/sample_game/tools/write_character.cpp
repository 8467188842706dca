// usage: sample_character OUTPUT.gltf
// Writes the first character's model, which `velk-pack import` turns into content.
#include <cstdio>
#include <fstream>

#include "tools/character_model.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_character OUTPUT.gltf\n");
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << sample::CharacterModel::Text();
    return file.good() ? 0 : 1;
}
