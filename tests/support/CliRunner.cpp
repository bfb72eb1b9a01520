#include "CliRunner.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace lootforge::test {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

CliRun runCli(const std::string& program, const std::string& arguments, const TempDir& dir) {
    const std::string out = dir.file("cli-stdout.txt"), err = dir.file("cli-stderr.txt");
    const std::string command = quoted(program) + " " + arguments + " >" + quoted(out) + " 2>" + quoted(err);
    const int status = std::system(command.c_str());
#if defined(_WIN32)
    const int code = status;
#else
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return {code, readFile(out), readFile(err)};
}

}  // namespace lootforge::test
