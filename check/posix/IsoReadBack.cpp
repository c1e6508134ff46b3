#include "check/posix/IsoReadBack.h"

#include <fstream>

#include "check/Utf8.h"

namespace {

constexpr std::size_t kBlock = 2048;
constexpr std::size_t kFirstDescriptor = 16;

struct SourceUnref {
  void operator()(IsoDataSource* source) const { iso_data_source_unref(source); }
};
struct ReadOptsFree {
  void operator()(IsoReadOpts* opts) const { iso_read_opts_free(opts); }
};
struct FeaturesFree {
  void operator()(IsoReadImageFeatures* features) const { iso_read_image_features_destroy(features); }
};
struct IterFree {
  void operator()(IsoDirIter* iter) const { iso_dir_iter_free(iter); }
};

void Collect(IsoDir* dir, const std::string& prefix, std::vector<TreeEntry>& out) {
  IsoDirIter* raw = nullptr;
  if (iso_dir_get_children(dir, &raw) < 0) return;
  const std::unique_ptr<IsoDirIter, IterFree> iter(raw);
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(raw, &node) == 1) {
    const std::string path = prefix + iso_node_get_name(node);
    TreeEntry entry{path, ISO_NODE_IS_DIR(node), 0, static_cast<std::int64_t>(iso_node_get_mtime(node))};
    if (ISO_NODE_IS_FILE(node)) entry.size = static_cast<std::uint64_t>(iso_file_get_size(reinterpret_cast<IsoFile*>(node)));
    out.push_back(entry);
    if (entry.folder) Collect(reinterpret_cast<IsoDir*>(node), path + "/", out);
  }
}

// One tree of the image: Rock Ridge, or Joliet with Rock Ridge set aside.
std::wstring ReadTree(IsoDataSource* source, bool joliet, std::vector<TreeEntry>& out) {
  IsoImage* rawImage = nullptr;
  if (iso_image_new("", &rawImage) < 0) return L"libisofs: no image";
  const IsoImagePtr image(rawImage);
  IsoReadOpts* rawOpts = nullptr;
  if (iso_read_opts_new(&rawOpts, 0) < 0) return L"libisofs: no read options";
  const std::unique_ptr<IsoReadOpts, ReadOptsFree> opts(rawOpts);
  char utf8[] = "UTF-8";
  iso_read_opts_set_input_charset(rawOpts, utf8);
  if (joliet) {
    iso_read_opts_set_no_rockridge(rawOpts, 1);
    iso_read_opts_set_preferjoliet(rawOpts, 1);
  }
  IsoReadImageFeatures* rawFeatures = nullptr;
  const int result = iso_image_import(rawImage, source, rawOpts, &rawFeatures);
  if (result < 0) return L"the image cannot be read back: " + IsoError(result);
  const std::unique_ptr<IsoReadImageFeatures, FeaturesFree> features(rawFeatures);
  if (joliet ? !iso_read_image_features_has_joliet(rawFeatures) : !iso_read_image_features_has_rockridge(rawFeatures))
    return std::wstring(L"the image read back has no ") + (joliet ? L"Joliet" : L"Rock Ridge") + L" tree";
  Collect(iso_image_get_root(rawImage), "", out);
  return L"";
}

std::wstring Trimmed(std::wstring text) {
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\0')) text.pop_back();
  return text;
}

// The volume identifiers, the primary descriptor's in d-characters, the
// Joliet descriptor's in UCS-2 (big-endian); the volume's size in blocks
// and the block size (both little-endian halves of both-endian fields).
void ReadLabels(const std::string& path, IsoReadBack& back) {
  std::ifstream in(path, std::ios::binary);
  std::string block(kBlock, '\0');
  for (std::size_t n = kFirstDescriptor; n < kFirstDescriptor + 32; ++n) {
    in.seekg(static_cast<std::streamoff>(n * kBlock));
    if (!in.read(block.data(), kBlock) || block.compare(1, 5, "CD001") != 0) return;
    const auto type = static_cast<unsigned char>(block[0]);
    if (type == 255) return;
    if (type == 1) {
      back.isoLabel = Trimmed(FromUtf8(block.substr(40, 32)));
      auto at = [&block](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(block[i])); };
      const std::uint64_t blocks = at(80) | at(81) << 8 | at(82) << 16 | at(83) << 24;
      back.announcedBytes = blocks * (at(128) | at(129) << 8);
    }
    if (type == 2 && block[88] == '%' && block[89] == '/') {
      std::u16string units;
      for (std::size_t i = 40; i < 72; i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(block[i]) << 8 | static_cast<unsigned char>(block[i + 1]));
      std::wstring label;
      for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && sizeof(wchar_t) == 4)
          label += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        else
          label += static_cast<wchar_t>(u);
      }
      back.jolietLabel = Trimmed(label);
    }
  }
}

}  // namespace

IsoReadBack ReadIsoBack(IsoLibrary& library, const std::string& image) {
  IsoReadBack back;
  IsoDataSource* raw = nullptr;
  const int result = iso_data_source_new_from_file(image.c_str(), &raw);
  if (result < 0) {
    back.problem = L"the image cannot be opened again: " + IsoError(result);
    return back;
  }
  const std::unique_ptr<IsoDataSource, SourceUnref> source(raw);
  back.problem = ReadTree(raw, false, back.rockRidge);
  if (back.problem.empty()) back.problem = ReadTree(raw, true, back.joliet);
  library.TakeMessages();  // the reading side's remarks are not the image's faults
  ReadLabels(image, back);
  return back;
}
