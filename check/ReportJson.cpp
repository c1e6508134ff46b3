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

// Where the hand-off script goes; null for a command it does not start.
Json Script(const CommandReport& c) {
  const ScriptReport& s = c.script;
  const char* place = nullptr;
  switch (s.place) {
    case ScriptPlace::None: return nullptr;
    case ScriptPlace::Beside: place = "beside"; break;
    case ScriptPlace::Temp: place = "temp"; break;
    case ScriptPlace::BesideIfFixed: place = "beside-if-fixed"; break;
  }
  Json reason = nullptr;
  switch (s.reason) {
    case TempReason::None: break;
    case TempReason::NotFixedDisk: reason = "not-fixed-disk"; break;
    case TempReason::NoDrive: reason = "no-drive"; break;
    case TempReason::PathTooLong: reason = "path-too-long"; break;
    case TempReason::FolderNotWritable: reason = "folder-not-writable"; break;
  }
  return {{"place", place}, {"reason", reason}, {"beside", s.beside.empty() ? Json(nullptr) : Text(s.beside)}};
}

// Where an entry's Menu leads; null for an entry without one.
Json MenuOf(const EntryReport& e) {
  if (!e.menu) return nullptr;
  const MenuLink& m = *e.menu;
  return {{"name", Text(m.name)},
          {"file", m.here ? Text(*m.here) : Json(nullptr)},
          {"exists", m.state == TargetState::NotChecked ? Json(nullptr) : Json(m.state == TargetState::Found)},
          {"followed", m.followed},
          {"loop", m.loop}};
}

// {"name", "value"}: the value on the machine that ran the check, null when
// it is not set there or not known (Linux).
Json Variables(const CommandReport& c) {
  Json out = Json::array();
  for (std::size_t i = 0; i < c.variables.size(); ++i)
    out.push_back({{"name", Text(c.variables[i])},
                   {"value", i < c.values.size() && c.values[i] ? Json(Text(*c.values[i])) : Json(nullptr)}});
  return out;
}

// {"en": ["Titre", "Action"], ...}: the entry's language variants.
Json Variants(const EntryReport& e) {
  Json out = Json::object();
  for (const EntryReport::Variant& v : e.variants) {
    Json keys = Json::array();
    for (const std::wstring& key : v.keys) keys.push_back(Text(key));
    out[ToUtf8(v.tag)] = keys;
  }
  return out;
}

Json Languages(const MenuReport& r) {
  Json out = Json::array();
  for (const std::wstring& tag : r.languages) out.push_back(Text(tag));
  return out;
}

Json Entry(const EntryReport& e) {
  return {{"number", e.number},
          {"title", Text(e.title)},
          {"hint", Text(e.hint)},
          {"action", Text(e.actionWritten)},
          {"action64", Text(e.action64Written)},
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
          {"script32", Script(e.command32)},
          {"script64", Script(e.command64)},
          {"row", e.hasRow},
          {"menu", MenuOf(e)},
          {"suite", e.suite.empty() ? Json(nullptr) : Json(Text(e.suite))},
          {"variables32", Variables(e.command32)},
          {"variables64", Variables(e.command64)},
          {"warnings", Findings(e.warnings)},
          {"errors", Findings(e.errors)}};
}

Json Encoding(const MenuReport& r) {
  if (!r.read) return nullptr;
  if (r.utf16WithoutMark) return "utf-16-no-bom";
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

Json Colour(const ColorReport& c) {
  return {{"key", Text(c.key)},
          {"colour", Text(ColorText(c.color))},
          {"configured", c.configured},
          {"background", Text(ColorText(c.background))},
          {"contrast", std::round(c.contrast * 100) / 100}};
}

// The text colours, then the tool bar's glyphs.
Json Colors(const MenuReport& r) {
  Json colors = Json::array();
  for (const ColorReport& c : r.colors) colors.push_back(Colour(c));
  if (r.glyphs) colors.push_back(Colour(*r.glyphs));
  return colors;
}

// One menu's fields, as the starting menu's stand at the top of the document.
// A menu that offers languages, or is read in one, says which, and each
// entry its variants; the document of a menu without them is as before.
Json Document(const MenuReport& r) {
  const bool languages = !r.languages.empty() || !r.language.empty();
  Json entries = Json::array();
  for (const EntryReport& e : r.entries) {
    entries.push_back(Entry(e));
    if (languages) entries.back()["variants"] = Variants(e);
  }
  Json document = {{"file", Text(r.file)},
          {"folder", Text(r.folder)},
          {"launcher_folder", Text(r.launcherFolder)},
          {"encoding", Encoding(r)},
          {"title", r.read ? Text(r.title) : Json(nullptr)},
          {"count", r.count ? Json(*r.count) : Json(nullptr)},
          {"skin", Skin(r)},
          {"colours", Colors(r)},
          {"entries", entries},
          {"warnings", Findings(r.warnings)},
          {"errors", Findings(r.errors)}};
  if (languages) {
    document["language"] = r.language.empty() ? Json(nullptr) : Text(r.language);
    document["languages"] = Languages(r);
    document["words"] = r.wordsLanguage;
  }
  return document;
}

Json OpenedBy(const ReachedMenu& m) {
  Json by = Json::array();
  for (const MenuOpener& o : m.openedBy) by.push_back({{"file", Text(o.file)}, {"entry", o.entry}});
  return by;
}

Json TreeDocument(const MenuTree& tree, bool strict) {
  const ReachedMenu& start = tree.menus.front();
  Json document = Document(start.report);
  document["opened_by"] = OpenedBy(start);
  Json menus = Json::array();
  for (std::size_t i = 1; i < tree.menus.size(); ++i) {
    Json menu = Document(tree.menus[i].report);
    menu["opened_by"] = OpenedBy(tree.menus[i]);
    menu["ok"] = tree.menus[i].report.Passes(strict);
    menus.push_back(std::move(menu));
  }
  document["menus"] = std::move(menus);
  document["strict"] = strict;
  document["ok"] = tree.Passes(strict);
  return document;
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

// The document's fields one to a line, each entry on a line of its own, and
// each menu reached laid out the same way one step in, so that a diff of two
// reports shows which entry changed.
std::string Layout(const Json& document, const std::string& indent = "") {
  std::string out = "{\n";
  bool first = true;
  for (auto it = document.begin(); it != document.end(); ++it) {
    out += first ? "" : ",\n";
    out += indent + "  " + Json(it.key()).dump() + ": ";
    const bool nested = it.key() == "entries" || it.key() == "menus";
    if (it->is_array() && nested && !it->empty()) {
      out += "[";
      for (std::size_t i = 0; i < it->size(); ++i) {
        out += (i ? ",\n" : "\n") + indent + "    ";
        out += it.key() == "menus" ? Layout((*it)[i], indent + "    ") : OneLine((*it)[i]);
      }
      out += "\n" + indent + "  ]";
    } else {
      out += OneLine(*it);
    }
    first = false;
  }
  return out + "\n" + indent + "}" + (indent.empty() ? "\n" : "");
}

MenuTree Alone(const MenuReport& report) {
  MenuTree tree;
  tree.menus.push_back(ReachedMenu{report, {}, -1});
  return tree;
}

}  // namespace

std::wstring ReportJson(const MenuTree& tree, bool strict) { return FromUtf8(Layout(TreeDocument(tree, strict))); }

std::wstring ReportJson(const MenuReport& report, bool strict) { return ReportJson(Alone(report), strict); }
