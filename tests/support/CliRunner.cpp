#include "CliRunner.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace lootforge::test {

namespace {

// Runs the command with its output going to files in `dir`, and collects them.
CliRun runCaught(const std::string& command, const TempDir& dir) {
    const std::string out = dir.file("cli-stdout.txt"), err = dir.file("cli-stderr.txt");
    const std::string line = command + " >" + quoted(out) + " 2>" + quoted(err);
    const int status = std::system(line.c_str());
#if defined(_WIN32)
    const int code = status;
#else
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return {code, readFile(out), readFile(err)};
}

}  // namespace

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

CliRun runCli(const std::string& program, const std::string& arguments, const TempDir& dir) {
    return runCaught(quoted(program) + " " + arguments, dir);
}

CliRun runShell(const std::string& commandLine, const TempDir& dir) {
    return runCaught("{ " + commandLine + "\n}", dir);
}

}  // namespace lootforge::test
