#include "check/SignatureCheck.h"

#include "check/PeSignature.h"

namespace {

const wchar_t kLauncher[] = L"launcher.exe";
// A signature is appended to the program: the whole of a launcher is read.
constexpr std::size_t kProgramLimit = 64u * 1024 * 1024;

const wchar_t kWhereItStops[] =
    L": Windows' SmartScreen warns before starting an unsigned program that came from the Internet (a downloaded "
    L"image, a copied folder) and names no publisher, and application control (AppLocker or App Control "
    L"publisher rules, Smart App Control) blocks it where only signed programs may run; sign launcher.exe and "
    L"launcher-check.exe (the release builds sign them when given a certificate)";

}  // namespace

void CheckLauncherSignature(IFileProbe& probe, const std::wstring& folder, MenuReport& report) {
  const std::wstring path = folder + kLauncher;
  const FoundKind kind = probe.Find(path);
  if (kind != FoundKind::File && kind != FoundKind::FileOutsideDates) return;
  const std::optional<std::string> bytes = probe.ReadBytes(path, kProgramLimit + 1);
  if (!bytes) return;  // unreadable here: nothing to say about its signature
  const bool whole = bytes->size() <= kProgramLimit;
  switch (ReadPeSignature(*bytes, whole)) {
    case PeSignature::Signed:
      return;
    case PeSignature::Unsigned:
      report.warnings.push_back({"launcher-unsigned", std::wstring(kLauncher) + L" carries no signature" + kWhereItStops});
      return;
    case PeSignature::Damaged:
      report.warnings.push_back({"launcher-unsigned", std::wstring(kLauncher) + L"'s certificate table holds no "
                                 L"signature (it points outside the file, or to something else)" + kWhereItStops});
      return;
    case PeSignature::NotProgram:
      report.warnings.push_back({"launcher-unsigned", std::wstring(kLauncher) + L" is not a Windows program (no PE "
                                 L"header): it will not start, and carries no signature"});
      return;
  }
}
