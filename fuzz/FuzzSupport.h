#pragma once
// Helpers shared by the fuzz targets: splitting one input into two files'
// bytes, and a scratch folder for targets whose readers open files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lootforge::fuzz {

// An input that carries two files: a u32 (little-endian) length of the first,
// the first file's bytes, then the second's. A length beyond the input takes
// everything that is left for the first file.
std::pair<std::string_view, std::string_view> splitInput(const std::uint8_t* data, std::size_t size);

// The same layout, for writing seeds.
std::string joinInput(std::string_view first, std::string_view second);

// A folder of this process's own under the system's temporary folder,
// created on first use and removed at exit.
const std::string& scratchFolder();

// Writes bytes to scratchFolder() + "/" + name (creating its folders) and
// returns the path.
std::string writeScratch(const std::string& name, std::string_view bytes);

}  // namespace lootforge::fuzz
