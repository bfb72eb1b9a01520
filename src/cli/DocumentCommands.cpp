#include <cstdio>

#include "cli/Commands.h"

namespace lootforge::cli {

int runCheck(int, char**) { std::fputs("not available yet\n", stderr); return 1; }
int runResave(int, char**) { std::fputs("not available yet\n", stderr); return 1; }
int runTree(int, char**) { std::fputs("not available yet\n", stderr); return 1; }

}  // namespace lootforge::cli
