#include "CliRunner.h"

#include <algorithm>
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
#if defined(_WIN32)
    // cmd /c drops the first and the last quote of a line that starts with
    // one; the outer pair is there to be dropped.
    const int code = std::system(quoted(line).c_str());
#else
    const int status = std::system(line.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return {code, readFile(out), readFile(err)};
}

}  // namespace

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

CliRun runCli(const std::string& program, const std::string& arguments, const TempDir& dir) {
#if defined(_WIN32)
    std::string path = program;
    std::replace(path.begin(), path.end(), '/', '\\');
    // Named in full: for a string that is not const, std::quoted (found
    // through the argument) would be the better match.
    const std::string line = test::quoted(path) + " " + arguments;
    // Under Wine, cmd now and then fails to start a program that is there
    // ("Can't recognize ... as an internal or external command", exit code
    // 9009, the code of a missing command); the program itself never exits
    // with it, so such a run is tried again.
    CliRun run = runCaught(line, dir);
    for (int attempt = 1; run.exitCode == 9009 && attempt < 3; ++attempt) run = runCaught(line, dir);
    return run;
#else
    return runCaught(quoted(program) + " " + arguments, dir);
#endif
}

CliRun runShell(const std::string& commandLine, const TempDir& dir) {
    return runCaught("{ " + commandLine + "\n}", dir);
}

}  // namespace lootforge::test
