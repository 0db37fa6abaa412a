// Where the Linux program keeps its files. A portable build (play.sh) works beside itself, as
// the Windows program does; an installed one cannot write beside itself, so it works in the
// player's data folder, made on first start and given the starter library installed with it.
#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

struct Workfolder {
    std::filesystem::path path;
    // The starter library to put there when it holds none; empty when working beside itself.
    std::filesystem::path starter;
};

// The folder the program in programfolder works in. An installed program (with its starter
// library in ../share/vantrel) or one in a folder it cannot write works in
// $XDG_DATA_HOME/vantrel, by default ~/.local/share/vantrel. False, with a message, when
// neither variable names a home.
bool chooseworkfolder(const std::filesystem::path& programfolder, Workfolder& folder,
                      std::string& message);

// Makes the data folder and puts the starter library in it when it has none. False, with a
// message that names the folder, when the folder cannot be made or written.
bool prepareworkfolder(const Workfolder& folder, std::string& message);

} // namespace vantrel
