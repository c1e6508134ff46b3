#include "check/ReportJson.h"

namespace {

std::wstring String(std::wstring_view s) {
  std::wstring out = L"\"";
  for (const wchar_t c : s) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (static_cast<unsigned>(c) < 0x20) {
          const wchar_t* hex = L"0123456789abcdef";
          out += L"\\u00";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + L"\"";
}

std::wstring String(const std::string& ascii) { return String(std::wstring(ascii.begin(), ascii.end())); }

std::wstring Bool(bool b) { return b ? L"true" : L"false"; }

std::wstring Findings(const std::vector<Finding>& findings) {
  std::wstring out = L"[";
  for (std::size_t i = 0; i < findings.size(); ++i)
    out += (i ? L", " : L"") + std::wstring(L"{\"code\": ") + String(findings[i].code) +
           L", \"message\": " + String(findings[i].message) + L"}";
  return out + L"]";
}

// true or false when the target was looked for, null when it was not.
std::wstring Exists(const CommandReport& c) {
  if (c.web || c.absolute || c.command.empty()) return L"null";
  return Bool(c.state == TargetState::Found);
}

std::wstring Method(const CommandReport& c) {
  return c.method == LaunchMethod::Script ? L"\"script\"" : L"\"shell\"";
}

std::wstring Entry(const EntryReport& e) {
  std::wstring out = L"    {";
  out += L"\"number\": " + std::to_wstring(e.number);
  out += L", \"title\": " + String(e.title);
  out += L", \"hint\": " + String(e.hint);
  out += L", \"action\": " + String(e.action);
  out += L", \"action64\": " + String(e.action64);
  out += L", \"target32\": " + String(e.command32.target);
  out += L", \"parameters32\": " + String(e.command32.parameters);
  out += L", \"target64\": " + String(e.command64.target);
  out += L", \"parameters64\": " + String(e.command64.parameters);
  out += L", \"exists\": " + Exists(e.command32);
  out += L", \"method\": " + Method(e.command32);
  out += L", \"exists64\": " + Exists(e.command64);
  out += L", \"method64\": " + Method(e.command64);
  out += L", \"row\": " + Bool(e.hasRow);
  out += L", \"warnings\": " + Findings(e.warnings);
  out += L", \"errors\": " + Findings(e.errors);
  return out + L"}";
}

std::wstring Encoding(const MenuReport& r) {
  if (!r.read) return L"null";
  switch (r.encoding) {
    case ProfileEncoding::Utf16Bom: return L"\"utf-16\"";
    case ProfileEncoding::Utf8Bom: return L"\"utf-8-bom\"";
    case ProfileEncoding::Utf8: return L"\"utf-8\"";
    case ProfileEncoding::Ansi: break;
  }
  return L"\"ansi\"";
}

std::wstring Skin(const MenuReport& r) {
  if (!r.skin) return L"null";
  std::wstring out = L"{\"file\": " + String(r.skin->value) + L", \"usable\": " + Bool(r.skin->usable);
  if (r.skin->usable)
    out += L", \"width\": " + std::to_wstring(r.skin->width) + L", \"height\": " + std::to_wstring(r.skin->height);
  return out + L"}";
}

}  // namespace

std::wstring ReportJson(const MenuReport& r) {
  std::wstring out = L"{\n";
  out += L"  \"file\": " + String(r.file) + L",\n";
  out += L"  \"folder\": " + String(r.folder) + L",\n";
  out += L"  \"encoding\": " + Encoding(r) + L",\n";
  out += L"  \"title\": " + (r.read ? String(r.title) : std::wstring(L"null")) + L",\n";
  out += L"  \"count\": " + (r.count ? std::to_wstring(*r.count) : std::wstring(L"null")) + L",\n";
  out += L"  \"skin\": " + Skin(r) + L",\n";
  out += L"  \"entries\": [";
  for (std::size_t i = 0; i < r.entries.size(); ++i) out += (i ? L",\n" : L"\n") + Entry(r.entries[i]);
  out += r.entries.empty() ? L"],\n" : L"\n  ],\n";
  out += L"  \"warnings\": " + Findings(r.warnings) + L",\n";
  out += L"  \"errors\": " + Findings(r.errors) + L",\n";
  out += L"  \"ok\": " + Bool(!r.HasErrors()) + L"\n";
  return out + L"}\n";
}
