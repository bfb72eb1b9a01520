# Writes OUTPUT, a C++ source holding the bytes of INPUT as SYMBOL; the file is
# rewritten only when its content changes, so unchanged texts do not rebuild.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" bytes "${bytes}")
set(content "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n")
string(APPEND content "extern const unsigned char ${SYMBOL}[];\n")
string(APPEND content "extern const std::size_t ${SYMBOL}_size;\n")
string(APPEND content "const unsigned char ${SYMBOL}[] = {\n${bytes}0x00\n};\n")
string(APPEND content "const std::size_t ${SYMBOL}_size = ${size};\n")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
