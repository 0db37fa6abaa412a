// The scenario runner: the whole program on the headless kit, driven line by line by a
// script, printing what a person would see.
#pragma once

#include "kit/headless/headlesskit.h"
#include "program/program.h"
#include "services/scripted/scripted.h"
#include "tools/script/arguments.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>

namespace vantrel::script {

class Runner {
  public:
    // dir is the program directory and the current directory.
    Runner(std::istream& script, std::ostream& out, std::filesystem::path dir);
    // Runs the script to its end; 0, or 2 after an error.
    int run();

  private:
    // Carries out the next command; false at the end of the script.
    bool next();
    void execute(const std::vector<Word>& words);
    struct Command;
    static const std::vector<Command>& commands();
    void start();
    // A new kit and program, as at a process's start.
    void fresh();

    // Set-up and inspection that need no window.
    void makelib();
    void addword(const Text& word, const Text& count);
    void sql(const std::string& statement);
    void write(const std::string& path, const Text& bytes);
    void dump(const std::string& path);
    void text(const std::string& path);
    void state(const std::string& name);
    // A key pressed in the window, named as Qt names keys without Key_.
    void key(const std::string& window, const std::string& name);

    // W.C names.
    HeadlessWindow& window(const std::string& name);
    std::pair<HeadlessWindow*, std::string> control(const std::string& name);
    std::filesystem::path resolve(const std::string& path) const;

    std::istream& script_;
    std::ostream& out_;
    std::filesystem::path dir_;
    int line_ = 0;
    bool started_ = false;
    bool running_ = false;
    ScriptedServices services_;
    std::unique_ptr<HeadlessKit> kit_;
    std::unique_ptr<Program> program_;
};

} // namespace vantrel::script
