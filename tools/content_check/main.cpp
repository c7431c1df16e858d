// content_check [--assets <folder>] [--pending <file>]: checks the shipped content and prints one line
// per fault ("<file>: <what>"); exits 1 when there is any, 2 on bad arguments.

#include "content/boxes/ShoeBoxPrefab.h"
#include "content/brushes/BrushPrefabs.h"
#include "content/scene/EnvironmentDecorations.h"
#include "engine/assets/Resources.h"
#include "engine/core/Prefabs.h"
#include "tools/content_check/ContentCheck.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    Vantorra::Tools::ContentCheck::Options options;
    std::string pendingFile;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--assets" || argument == "--pending") && i + 1 < argc) {
            (argument == "--assets" ? options.assetsRoot : pendingFile) = argv[++i];
        } else {
            std::cerr << "usage: content_check [--assets <folder>] [--pending <file>]\n";
            return 2;
        }
    }
    if (options.assetsRoot.empty()) options.assetsRoot = engine::Resources::AssetsRoot();
    if (!pendingFile.empty()) options.pendingAssets = Vantorra::Tools::ContentCheck::ReadPendingList(pendingFile);

    // Prefabs built in code count as resolved; register every builder this tool links.
    Vantorra::Content::ShoeBoxPrefab::Register();
    Vantorra::Content::BrushPrefabs::Register();
    Vantorra::Content::EnvironmentDecorations::Register();
    for (const auto& name : engine::Prefabs::Names()) options.registeredPrefabs.insert(name);

    const auto report = Vantorra::Tools::ContentCheck::Run(options);
    for (const auto& note : report.notes) std::cout << "pending (not built yet): " << note << "\n";
    for (const auto& problem : report.problems) std::cerr << problem.file << ": " << problem.message << "\n";
    if (!report.Passed()) {
        std::cerr << report.problems.size() << " content problem(s) in " << options.assetsRoot << "\n";
        return 1;
    }
    std::cout << "content check passed: " << options.assetsRoot << "\n";
    return 0;
}
