// The committed assets/ folder, for the tests that read what launcher.exe
// embeds beside the pictures and texts it is made from.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::filesystem::path AssetsFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadAsset(const std::string& name) {
  std::ifstream in(AssetsFolder() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
