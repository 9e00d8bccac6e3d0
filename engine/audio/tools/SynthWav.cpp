// synth_wav: renders clips of the sound table to WAV files, to listen to them or measure them
// (e.g. `sox NAME.wav -n stat`).
//   synth_wav OUTDIR            every clip
//   synth_wav OUTDIR NAME...    only those
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (engine::SoundBank::Load() == 0) {
        std::fprintf(stderr, "no clips: is assets/%s there?\n", engine::SoundBank::defaultTable);
        return 1;
    }
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
    if (names.empty()) names = engine::SoundBank::Names();
    int failures = 0;
    for (const auto& name : names) {
        auto clip = engine::SoundBank::Get(name);
        if (!clip) {
            std::fprintf(stderr, "unknown clip %s\n", name.c_str());
            ++failures;
            continue;
        }
        std::string error;
        const auto file = outDir / (clip->name() + ".wav");
        if (!engine::WriteWav(*clip, file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s %.3f s%s\n", file.string().c_str(), clip->length(), clip->loopable() ? " (loop)" : "");
    }
    return failures ? 1 : 0;
}
