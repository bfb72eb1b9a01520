#include <cstdio>

#include "cli/Commands.h"

namespace lootforge::cli {

int runPalette(int, char**) {
    std::fputs("lootforge-cli: not available yet\n", stderr);
    return 1;
}

}  // namespace lootforge::cli
