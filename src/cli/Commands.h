#pragma once
// The sub-commands of lootforge-cli, listed in main.cpp's command table. Each
// parses the arguments after its own name with a CommandLine and returns the
// process exit code.

namespace lootforge::cli {

int runCheck(int argc, char** argv);
int runResave(int argc, char** argv);
int runTree(int argc, char** argv);
int runPalette(int argc, char** argv);
int runExport(int argc, char** argv);
int runOdds(int argc, char** argv);

}  // namespace lootforge::cli
