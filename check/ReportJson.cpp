#include "check/ReportJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "check/ColorCheck.h"
#include "check/Utf8.h"

namespace {

using Json = nlohmann::ordered_json;

Json Text(std::wstring_view s) { return ToUtf8(s); }

Json Findings(const std::vector<Finding>& findings) {
  Json out = Json::array();
  for (const Finding& f : findings) out.push_back({{"code", f.code}, {"message", Text(f.message)}});
  return out;
}

// The existence test: true when it finds the target, false when it does not
// (a click shows the missing-file message), null when the checker cannot
// tell (a web address is never tested; a path not reachable here).
Json Exists(const CommandReport& c) {
  if (c.state == TargetState::NotChecked) return nullptr;
  return c.state == TargetState::Found;
}

// The start: true when the script or the shell finds what it is handed,
// false when nothing can start, null when the checker cannot tell.
Json Starts(const CommandReport& c) {
  if (c.state != TargetState::Found && c.state != TargetState::NotChecked) return false;
  if (c.start == StartState::Unknown) return nullptr;
  return c.start == StartState::Starts;
}

Json Method(const CommandReport& c) { return c.method == LaunchMethod::Script ? "script" : "shell"; }

Json Entry(const EntryReport& e) {
  return {{"number", e.number},
          {"title", Text(e.title)},
          {"hint", Text(e.hint)},
          {"action", Text(e.action)},
          {"action64", Text(e.action64)},
          {"target32", Text(e.command32.target)},
          {"parameters32", Text(e.command32.parameters)},
          {"target64", Text(e.command64.target)},
          {"parameters64", Text(e.command64.parameters)},
          {"exists", Exists(e.command32)},
          {"method", Method(e.command32)},
          {"exists64", Exists(e.command64)},
          {"method64", Method(e.command64)},
          {"checked32", Text(e.command32.checked)},
          {"launched32", Text(e.command32.launched)},
          {"starts", Starts(e.command32)},
          {"checked64", Text(e.command64.checked)},
          {"launched64", Text(e.command64.launched)},
          {"starts64", Starts(e.command64)},
          {"row", e.hasRow},
          {"warnings", Findings(e.warnings)},
          {"errors", Findings(e.errors)}};
}

Json Encoding(const MenuReport& r) {
  if (!r.read) return nullptr;
  switch (r.encoding) {
    case ProfileEncoding::Utf16Bom: return "utf-16";
    case ProfileEncoding::Utf8Bom: return "utf-8-bom";
    case ProfileEncoding::Utf8: return "utf-8";
    case ProfileEncoding::Ansi: break;
  }
  return "ansi";
}

Json Skin(const MenuReport& r) {
  if (!r.skin) return nullptr;
  Json skin = {{"file", Text(r.skin->value)}, {"usable", r.skin->usable}};
  if (r.skin->usable) {
    skin["width"] = r.skin->width;
    skin["height"] = r.skin->height;
  }
  return skin;
}

Json Colors(const MenuReport& r) {
  Json colors = Json::array();
  for (const ColorReport& c : r.colors)
    colors.push_back({{"key", Text(c.key)},
                      {"colour", Text(ColorText(c.color))},
                      {"configured", c.configured},
                      {"background", Text(ColorText(c.background))},
                      {"contrast", std::round(c.contrast * 100) / 100}});
  return colors;
}

Json Document(const MenuReport& r, bool strict) {
  Json entries = Json::array();
  for (const EntryReport& e : r.entries) entries.push_back(Entry(e));
  return {{"file", Text(r.file)},
          {"folder", Text(r.folder)},
          {"launcher_folder", Text(r.launcherFolder)},
          {"encoding", Encoding(r)},
          {"title", r.read ? Text(r.title) : Json(nullptr)},
          {"count", r.count ? Json(*r.count) : Json(nullptr)},
          {"skin", Skin(r)},
          {"colours", Colors(r)},
          {"entries", entries},
          {"warnings", Findings(r.warnings)},
          {"errors", Findings(r.errors)},
          {"strict", strict},
          {"ok", r.Passes(strict)}};
}

// A value on one line, with a blank after each ":" and ",".
std::string OneLine(const Json& value) {
  const bool object = value.is_object();
  if (!object && !value.is_array()) return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string out = object ? "{" : "[";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += first ? "" : ", ";
    if (object) out += Json(it.key()).dump() + ": ";
    out += OneLine(*it);
    first = false;
  }
  return out + (object ? "}" : "]");
}

// The document's fields one to a line, and each entry on a line of its own,
// so that a diff of two reports shows which entry changed.
std::string Layout(const Json& document) {
  std::string out = "{\n";
  bool first = true;
  for (auto it = document.begin(); it != document.end(); ++it) {
    out += first ? "" : ",\n";
    out += "  " + Json(it.key()).dump() + ": ";
    if (it->is_array() && it.key() == "entries" && !it->empty()) {
      out += "[";
      for (std::size_t i = 0; i < it->size(); ++i) out += (i ? ",\n    " : "\n    ") + OneLine((*it)[i]);
      out += "\n  ]";
    } else {
      out += OneLine(*it);
    }
    first = false;
  }
  return out + "\n}\n";
}

}  // namespace

std::wstring ReportJson(const MenuReport& report, bool strict) { return FromUtf8(Layout(Document(report, strict))); }
