#pragma once
// Runs lootforge-cli as a user runs it, with its output caught in files.

#include <string>

#include "TempDir.h"

namespace lootforge::test {

struct CliRun {
    int exitCode;  // -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs `program arguments` through the shell; the arguments are passed as
// written, so paths in them must be quoted by the caller. Standard output
// and error go to files in `dir`.
CliRun runCli(const std::string& program, const std::string& arguments, const TempDir& dir);

// Runs a shell command line (POSIX shell) with its standard output and error
// caught as runCli catches them, unless the line redirects them itself.
// For limits and redirections around a run: "ulimit -v 30000; PROGRAM ...".
CliRun runShell(const std::string& commandLine, const TempDir& dir);

// A path quoted for the shell.
std::string quoted(const std::string& path);

}  // namespace lootforge::test
