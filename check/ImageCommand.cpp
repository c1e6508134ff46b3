#include "check/ImageCommand.h"

#include "check/AutorunFile.h"
#include "check/ImageLabel.h"
#include "check/Quoted.h"

const wchar_t kImageUsage[] =
    L"  --image OUT.iso      when the menus pass, an ISO 9660 image of the launcher folder (Joliet and Rock\n"
    L"                       Ridge names), read back and compared with the folder (the Linux launcher-check)\n"
    L"  --label NAME         the image's volume label (default: the menu's title), cut to 16 characters\n"
    L"  --autorun            an autorun.inf for launcher.exe in the image, when the folder has none\n";

namespace {

const wchar_t kNoMaker[] =
    L"disc images are made by the Linux launcher-check (the release's linux tarball, with libisofs inside); "
    L"this one checks the medium only: run it without --image, then make the image on a Linux machine or "
    L"runner";

// Digits in groups of three, for sizes people read.
std::wstring Grouped(std::uint64_t n) {
  std::wstring digits = std::to_wstring(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, L',');
  return digits;
}

std::wstring Count(std::uint64_t n, const wchar_t* word) {
  return Grouped(n) + L" " + word + (n == 1 ? L"" : L"s");
}

std::wstring FolderName(const std::wstring& folder) {
  std::wstring name = folder;
  while (!name.empty() && (name.back() == L'/' || name.back() == L'\\')) name.pop_back();
  const std::size_t last = name.find_last_of(L"/\\:");
  return last == std::wstring::npos ? name : name.substr(last + 1);
}

std::wstring Line(const wchar_t* head, const std::wstring& value) {
  std::wstring line = head;
  line.resize(20, L' ');
  return line + value + L"\n";
}

}  // namespace

bool TakeImageArgument(const std::vector<std::wstring>& args, std::size_t& i, ImageArguments& image,
                       std::wstring& problem) {
  const std::wstring& arg = args[i];
  if (arg == L"--autorun") {
    image.autorun = true;
    return true;
  }
  for (const auto& [name, slot] : {std::pair{L"--image", &image.output}, std::pair{L"--label", &image.label}}) {
    const std::wstring option = name, joined = option + L"=";
    if (arg != option && arg.rfind(joined, 0) != 0) continue;
    if (arg == option && i + 1 == args.size()) {
      problem = option + (slot == &image.output ? L" needs the image file to write" : L" needs a name");
      return true;
    }
    const std::wstring value = arg == option ? args[++i] : arg.substr(joined.size());
    if (value.empty()) problem = option + L": the value is empty";
    else if (slot->has_value()) problem = option + L" is given twice";
    *slot = value;
    return true;
  }
  return false;
}

std::optional<std::wstring> ImageUsageProblem(const ImageArguments& image) {
  if (image.Requested()) return std::nullopt;
  if (image.label) return L"--label names the label of an image: give --image OUT.iso too";
  if (image.autorun) return L"--autorun writes into an image: give --image OUT.iso too";
  return std::nullopt;
}

std::optional<std::wstring> ImageRefusal(const ImageArguments& image, const MenuLocation& where, IImageMaker* maker) {
  if (!image.Requested()) return std::nullopt;
  if (maker == nullptr) return std::wstring(kNoMaker);
  return maker->Refusal(where.folder, *image.output);
}

ImageStepOutput RunImageStep(const ImageArguments& image, const MenuTree& tree, const MenuLocation& where,
                             bool strict, IFileProbe& probe, IImageMaker& maker) {
  const MenuReport& start = tree.menus.front().report;
  ImageStepOutput out;
  out.text = L"\n" + Line(L"Image:", *image.output);
  if (!tree.Passes(strict)) {
    out.status = 1;
    out.text += L"Image NOT written: the menus do not pass the check" +
                std::wstring(strict ? L" (--strict: warnings count)" : L"") + L"; nothing was written\n";
    return out;
  }

  const ImageLabel label = ChooseImageLabel(image.label, start.title, FolderName(where.folder));
  out.text += Line(L"Label:", Quoted(label.text) + L" (" + label.from +
                                  (label.cut ? L", cut to the " + std::to_wstring(kJolietLabelUnits) +
                                                   L" characters a Joliet label holds)"
                                             : L")"));
  ImageRequest request{where.folder, *image.output, label.text, std::nullopt};
  const FoundKind found = probe.Find(where.folder + kAutorunName);
  const bool own = found == FoundKind::File || found == FoundKind::FileOutsideDates;
  bool warned = false;
  if (own) {
    out.text += Line(L"autorun.inf:", image.autorun ? L"the folder's own (kept; --autorun adds none)" : L"the folder's own");
  } else if (image.autorun) {
    request.autorun = AutorunFileBytes(label.text);
    out.text += Line(L"autorun.inf:", L"added to the image by --autorun (open and icon launcher.exe, label " +
                                          Quoted(label.text) + L"); the folder is left as it is");
  } else {
    warned = true;
    out.text += Line(L"autorun.inf:", L"NONE") +
                L"warning [autorun-missing]: the folder has no autorun.inf: the disc gets no icon or name of its own "
                L"in Explorer and AutoPlay offers nothing to run; give --autorun to add one to the image, or put "
                L"one in the folder\n";
  }
  if (warned && strict) {
    out.status = 1;
    out.text += L"Image NOT written: --strict counts the warning as an error; nothing was written\n";
    return out;
  }

  const ImageResult made = maker.Make(request);
  if (!made.isoLabel.empty()) out.text += Line(L"ISO 9660 label:", Quoted(made.isoLabel) + L" (what readers without Joliet show)");
  for (const std::wstring& note : made.notes) out.text += L"note: " + note + L"\n";
  if (!made.written) {
    out.status = 3;
    out.text += L"Image NOT written: " + made.problem + L"\n";
    return out;
  }
  out.text += Line(L"Contents:", Count(made.files, L"file") + L" in " + Count(made.folders, L"folder") + L", " +
                                     Count(made.bytes, L"byte") + L"; the image " + Count(made.imageBytes, L"byte"));
  out.text += Line(L"Read back:", L"the Joliet and Rock Ridge trees match the folder: every name, size and date");
  out.text += L"Image written: " + *image.output + L"\n";
  return out;
}
