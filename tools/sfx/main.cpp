// sfx: renders sound recipes (tools/sfx/recipes/*.sfx) into the game's WAV files.
//
//   sfx RECIPE_DIR OUT_DIR     every *.sfx below RECIPE_DIR, written to the same relative path under OUT_DIR
//   sfx RECIPE.sfx OUT.wav     one recipe
//
// Exit status 0 when every recipe rendered, 1 when some recipe was bad or a file could not be written.

#include "engine/audio/synth/sfx_recipe_parser.hpp"
#include "engine/audio/synth/sfx_renderer.hpp"
#include "engine/audio/synth/wav_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace brindle;

namespace {

bool renderOne(const fs::path& recipePath, const fs::path& outPath) {
    std::ifstream file(recipePath, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot read the file\n", recipePath.string().c_str());
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    const SfxParseResult parsed = SfxRecipeParser::Parse(text.str(), recipePath.string());
    if (!parsed.Recipe) {
        std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        return false;
    }
    const std::vector<int16_t> pcm = SfxRenderer::ToPcm16(SfxRenderer::Render(*parsed.Recipe));
    std::string error;
    if (!WavWriter::WriteMono16(outPath.string(), pcm, SfxRenderer::SAMPLE_RATE, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%s: %.2f s\n", outPath.string().c_str(), static_cast<double>(pcm.size()) / SfxRenderer::SAMPLE_RATE);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfx RECIPE_DIR OUT_DIR | sfx RECIPE.sfx OUT.wav\n");
        return 2;
    }
    const fs::path from = argv[1];
    const fs::path to = argv[2];
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return renderOne(from, to) ? 0 : 1;

    std::vector<fs::path> recipes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sfx") recipes.push_back(entry.path());
    }
    if (ec) {
        std::fprintf(stderr, "%s: cannot list the folder: %s\n", from.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(recipes.begin(), recipes.end());
    bool ok = true;
    for (const fs::path& recipe : recipes) {
        fs::path out = to / fs::relative(recipe, from);
        out.replace_extension(".wav");
        ok = renderOne(recipe, out) && ok;
    }
    return ok ? 0 : 1;
}
