// Writes the battle's generated content (figures, animator controllers, character, projectile and effect
// templates) under an assets folder, or checks that it is there unchanged:
//   battle_content ASSETS_DIR            write every file
//   battle_content --check ASSETS_DIR    list the files that differ or are missing; exit 1 when there are any
#include "tools/battle_content/battle_content.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fputs("usage: battle_content [--check] ASSETS_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path assets = argv[argc - 1];
    try {
        const brindlemark::content::Files files = brindlemark::content::Generate(assets);
        int differing = 0;
        for (const auto& [relative, text] : files) {
            const std::filesystem::path path = assets / relative;
            if (check) {
                std::ifstream in(path, std::ios::binary);
                const std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (current != text) {
                    std::printf("differs: %s\n", relative.c_str());
                    ++differing;
                }
                continue;
            }
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        }
        if (!check) std::printf("%zu files written under %s\n", files.size(), assets.string().c_str());
        return differing > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "battle_content: %s\n", e.what());
        return 1;
    }
}
