#pragma once
// Cross-file checks of the shipped content that no single loader can make: every id a record names
// exists, every asset path resolves, the shoe models ask only for catalogue colours, levels start
// with a guided design, the constants' default ids name records, ids are safe inside file names and
// every localisation key has an English text. CI runs it over assets/ so a typo fails the build
// instead of a player's session.

#include <set>
#include <string>
#include <vector>

namespace Vantorra::Tools {

class ContentCheck {
public:
    /// One fault: the file it is in (relative to the assets folder) and what is wrong, with the
    /// member's path inside the file.
    struct Problem {
        std::string file;
        std::string message;
    };

    struct Options {
        /// The assets folder to check.
        std::string assetsRoot;
        /// Prefab names built in code (the registry's names at check time).
        std::set<std::string> registeredPrefabs;
        /// Asset paths whose builders are not written yet: reported as notes, not faults.
        std::set<std::string> pendingAssets;
    };

    struct Report {
        std::vector<Problem> problems;
        /// Pending asset paths that were referenced (for the log).
        std::vector<std::string> notes;
        bool Passed() const { return problems.empty(); }
    };

    /// Runs every check. Files that do not parse are reported as problems, never thrown.
    static Report Run(const Options& options);

    /// Reads a pending list: one asset path per line, '#' starts a comment, blank lines ignored.
    static std::set<std::string> ReadPendingList(const std::string& filePath);
};

} // namespace Vantorra::Tools
