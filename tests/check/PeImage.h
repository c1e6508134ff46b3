// Windows program headers for the signature tests: a PE32 or PE32+ file with
// its certificate table entry set, and a WIN_CERTIFICATE where it points.
#pragma once

#include <cstdint>
#include <string>

struct PeShape {
  bool plus = false;              // PE32+ (64-bit) instead of PE32
  std::uint32_t directories = 16;  // NumberOfRvaAndSizes
  std::uint32_t tableOffset = 0, tableSize = 0;  // the security directory entry
  std::uint16_t certificateType = 2;  // at the table, when it lies in the file
  std::size_t fileSize = 1024;
};

inline std::string PeBytes(const PeShape& shape) {
  std::string b(shape.fileSize, '\0');
  auto put = [&b](std::size_t at, std::uint64_t v, int size) {
    for (int i = 0; i < size && at + i < b.size(); ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  b[0] = 'M', b[1] = 'Z';
  const std::size_t pe = 0x80, optional = pe + 24;
  put(0x3c, pe, 4);
  b.replace(pe, 4, std::string("PE\0\0", 4));
  put(pe + 20, shape.plus ? 240 : 224, 2);  // SizeOfOptionalHeader
  put(optional, shape.plus ? 0x20b : 0x10b, 2);
  const std::size_t count = optional + (shape.plus ? 108 : 92);
  put(count, shape.directories, 4);
  put(count + 4 + 8 * 4, shape.tableOffset, 4);
  put(count + 4 + 8 * 4 + 4, shape.tableSize, 4);
  if (shape.tableSize >= 8 && shape.tableOffset + 8 <= b.size()) {
    put(shape.tableOffset, shape.tableSize, 4);  // dwLength
    put(shape.tableOffset + 4, 0x0200, 2);       // wRevision
    put(shape.tableOffset + 6, shape.certificateType, 2);
  }
  return b;
}
