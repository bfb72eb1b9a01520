# lootforge_embed(<target> <symbol> <file>): compiles <file> into <target> as
#   extern const unsigned char <symbol>[]; extern const std::size_t <symbol>_size;
# The bytes are copied exactly, so line ends in the file are what the program
# writes. The source is generated while configuring, and a change of <file>
# makes the build configure again.
function(lootforge_embed target symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${abs}")
  set(INPUT "${abs}")
  set(OUTPUT "${out}")
  set(SYMBOL "${symbol}")
  include("${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake")
  target_sources(${target} PRIVATE "${out}")
endfunction()
