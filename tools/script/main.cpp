// vantrel-script [--dir DIR] [FILE]: runs the program on the headless kit from a script.
#include "services/platform.h"
#include "tools/script/runner.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = vantrel::commandline(argc, argv);
    vantrel::rawstandardoutput();
    std::filesystem::path dir = std::filesystem::current_path();
    const std::string* file = nullptr;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --dir as the last argument has nothing to take and falls through to the usage error.
        if (argument == "--dir" && i + 1 < arguments.size()) {
            dir = vantrel::hostpath(arguments[++i]);
        } else if (!file && argument.rfind("--", 0) != 0) {
            file = &arguments[i];
        } else {
            std::cerr << "usage: vantrel-script [--dir DIR] [FILE]\n";
            return 2;
        }
    }
    std::ifstream input;
    if (file) {
        input.open(vantrel::hostpath(*file));
        if (!input) {
            std::cerr << "vantrel-script: cannot read " << *file << '\n';
            return 2;
        }
    }
    // The folder is checked in its absolute, normalised form. If programpath gives nothing for it,
    // or its name has characters GBK lacks, the run stops before the program starts.
    const std::filesystem::path folder = std::filesystem::absolute(dir).lexically_normal();
    if (vantrel::programpath(folder).empty() ||
        !vantrel::gbkrepresentable(vantrel::pathtoutf8(folder))) {
        std::cerr << "vantrel-script: the folder " << vantrel::pathtoutf8(folder)
                  << " has characters GBK lacks\n";
        return 2;
    }
    // Without FILE the script comes from standard input. The runner gets dir as given and makes it
    // absolute itself.
    vantrel::script::Runner runner(file ? input : std::cin, std::cout, dir);
    return runner.run();
}
