#pragma once
// The argument parser of one lootforge-cli command, built on CLI11: the
// command declares its options and positional arguments on app(), and
// parse() turns --help and usage errors into the tool's outputs and exit
// codes.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace lootforge::cli {

class CommandLine {
public:
    // `name` is the program and command ("lootforge-cli tree"); `usage` is the
    // line shown after "Usage: " in the help and after a usage error.
    CommandLine(std::string name, std::string description, std::string usage);

    CLI::App& app() { return app_; }

    // Parses the arguments that follow the command's name. Returns the exit
    // code when the command ends here: 0 after printing the help on stdout,
    // 1 after printing a usage error and the usage line on stderr. Returns
    // nothing when the command should run.
    std::optional<int> parse(int argc, char** argv);

private:
    CLI::App app_;
    std::string usage_;
};

}  // namespace lootforge::cli
