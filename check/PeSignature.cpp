#include "check/PeSignature.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kPe32 = 0x10b, kPe32Plus = 0x20b;
constexpr std::uint32_t kSecurityDirectory = 4;
constexpr std::uint16_t kPkcsSignedData = 0x0002;  // WIN_CERT_TYPE_PKCS_SIGNED_DATA

// Little-endian fields; nothing when they lie past the bytes.
std::uint64_t Read(std::string_view bytes, std::uint64_t at, int size, bool& ok) {
  if (!ok || at + size > bytes.size()) {
    ok = false;
    return 0;
  }
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

PeSignature ReadPeSignature(std::string_view bytes, bool whole) {
  bool ok = bytes.substr(0, 2) == "MZ";
  const std::uint64_t pe = Read(bytes, 0x3c, 4, ok);
  ok = ok && bytes.substr(pe, 4) == std::string_view("PE\0\0", 4);
  const std::uint64_t optionalSize = Read(bytes, pe + 20, 2, ok);
  const std::uint64_t optional = pe + 24;
  const std::uint64_t magic = Read(bytes, optional, 2, ok);
  if (!ok || (magic != kPe32 && magic != kPe32Plus)) return PeSignature::NotProgram;
  // The directories follow the count of directories, 16 bytes further on in PE32+.
  const std::uint64_t count = optional + (magic == kPe32 ? 92 : 108);
  const std::uint64_t entry = count + 4 + 8 * kSecurityDirectory;
  if (Read(bytes, count, 4, ok) <= kSecurityDirectory || entry + 8 > optional + optionalSize)
    return ok ? PeSignature::Unsigned : PeSignature::NotProgram;
  const std::uint64_t offset = Read(bytes, entry, 4, ok), size = Read(bytes, entry + 4, 4, ok);
  if (!ok) return PeSignature::NotProgram;
  if (offset == 0 && size == 0) return PeSignature::Unsigned;
  if (size < 8) return PeSignature::Damaged;
  if (offset + size > bytes.size()) return whole ? PeSignature::Damaged : PeSignature::Signed;
  // WIN_CERTIFICATE: dwLength, wRevision, wCertificateType.
  const std::uint64_t length = Read(bytes, offset, 4, ok), type = Read(bytes, offset + 6, 2, ok);
  return length >= 8 && length <= size && type == kPkcsSignedData ? PeSignature::Signed : PeSignature::Damaged;
}
