// launcher-check following Menu keys: a three-level tree with loops, a
// missing menu file, Menu beside an Action, a skin in a menu opened from
// another, one file under two names, an entry without a row; the text and
// the JSON reports of the whole tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/CheckCommand.h"
#include "check/MenuTree.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"
#include "check/Utf8.h"

namespace {

using Json = nlohmann::ordered_json;

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kStart = kFolder + L"start.ini";
const std::wstring kPilotes = kFolder + L"menus\\pilotes.ini";
const std::wstring kReseau = kFolder + L"menus\\reseau.ini";
const std::wstring kOutils = kFolder + L"outils.ini";

std::string Entries(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n)
    out += "[Programme_" + std::to_string(n) + "]\r\nTitre=Programme " + std::to_string(n) +
           "\r\nAction=setup\\setup.exe\r\n";
  return out;
}

class MenuTreeCheck : public ::testing::Test {
protected:
  void SetUp() override {
    probe.File(kStart, "[Application]\r\nTitre=D\xe9part\r\nNbProgs=11\r\n"
                       "[Programme_1]\r\nTitre=Pilotes\r\nMenu=menus\\pilotes.ini\r\n"
                       "[Programme_2]\r\nTitre=Installer\r\nAction=setup\\setup.exe /S\r\n"
                       "[Programme_3]\r\nTitre=Absent\r\nMenu=absent.ini\r\n"
                       "[Programme_4]\r\nTitre=Outils\r\nMenu=outils.ini\r\nAction=setup\\setup.exe\r\n"
                       "[Programme_5]\r\nTitre=Encore\r\nMenu=.\\MENUS\\Pilotes.INI\r\n" +
                           Entries(6, 10) + "[Programme_11]\r\nTitre=Onze\r\nMenu=onze.ini\r\n");
    probe.File(kPilotes, "[Application]\r\nTitre=Pilotes\r\nNbProgs=2\r\nSkin=autre.bmp\r\nCouleurLigne=#FF00FF\r\n"
                         "[Programme_1]\r\nTitre=Reseau\r\nMenu=menus\\reseau.ini\r\n"
                         "[Programme_2]\r\nTitre=Retour au depart\r\nMenu=start.ini\r\n");
    probe.File(kReseau, "[Application]\r\nTitre=Reseau\r\nNbProgs=2\r\n"
                        "[Programme_1]\r\nTitre=Carte\r\nAction=setup\\setup.exe\r\n"
                        "[Programme_2]\r\nTitre=Pilotes\r\nMenu=menus\\pilotes.ini\r\n");
    probe.File(kOutils, "[Application]\r\nTitre=Outils\r\nNbProgs=1\r\n"
                        "[Programme_1]\r\nTitre=Absent\r\nAction=absent\\outil.exe\r\n");
    probe.File(kFolder + L"setup\\setup.exe");
    probe.File(kFolder + L"autre.bmp", Bmp(648, 739));
    tree = CheckMenuTree(probe, kStart, kFolder);
  }

  const EntryReport& EntryOf(std::size_t menu, int number) const { return tree.menus[menu].report.entries[number - 1]; }

  FakeProbe probe{kFolder};
  MenuTree tree;
};

TEST_F(MenuTreeCheck, EachMenuReachedIsCheckedOnceWithTheEntriesThatOpenIt) {
  std::vector<std::wstring> files;
  for (const ReachedMenu& m : tree.menus) files.push_back(m.report.file);
  EXPECT_EQ(files, (std::vector<std::wstring>{kStart, kPilotes, kOutils, kReseau}));

  auto openers = [&](std::size_t menu) {
    std::vector<std::wstring> out;
    for (const MenuOpener& o : tree.menus[menu].openedBy) out.push_back(o.file + L"#" + std::to_wstring(o.entry));
    return out;
  };
  EXPECT_EQ(openers(0), (std::vector<std::wstring>{kPilotes + L"#2"}));
  EXPECT_EQ(openers(1), (std::vector<std::wstring>{kStart + L"#1", kStart + L"#5", kReseau + L"#2"}));
  EXPECT_EQ(openers(2), (std::vector<std::wstring>{kStart + L"#4"}));
  EXPECT_EQ(openers(3), (std::vector<std::wstring>{kPilotes + L"#1"}));

  const struct {
    std::size_t menu;
    int entry;
    TargetState state;
    bool followed, loop;
    Codes errors, warnings;
  } cases[] = {
      {0, 1, TargetState::Found, true, false, {}, {}},
      {0, 3, TargetState::Missing, false, false, {"menu-missing"}, {}},
      {0, 4, TargetState::Found, true, false, {}, {"menu-and-action"}},
      {0, 5, TargetState::Found, false, false, {}, {}},  // the same file as entry 1, under another name
      {0, 11, TargetState::Missing, false, false, {}, {"no-row"}},  // never opened
      {1, 1, TargetState::Found, true, false, {}, {}},
      {1, 2, TargetState::Found, false, true, {}, {}},  // back to the start: a loop
      {3, 2, TargetState::Found, false, true, {}, {}},  // back to the menu it is opened from
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.menu) + " entry " + std::to_string(c.entry));
    const EntryReport& e = EntryOf(c.menu, c.entry);
    ASSERT_TRUE(e.menu.has_value());
    EXPECT_EQ(e.menu->state, c.state);
    EXPECT_EQ(e.menu->followed, c.followed);
    EXPECT_EQ(e.menu->loop, c.loop);
    EXPECT_FALSE(e.judged) << "Menu wins: the commands are not judged";
    EXPECT_EQ(CodesOf(e.errors), c.errors);
    EXPECT_EQ(CodesOf(e.warnings), c.warnings);
  }
  EXPECT_EQ(EntryOf(0, 3).menu->launcherPath, kFolder + L"absent.ini");
  EXPECT_NE(EntryOf(0, 3).errors[0].message.find(L"\"Le fichier [D:\\menu\\absent.ini] n'existe pas.\""),
            std::wstring::npos);
  EXPECT_FALSE(EntryOf(0, 2).menu.has_value());

  // A menu opened from another keeps the starting menu's artwork and colours.
  const MenuReport& pilotes = tree.menus[1].report;
  EXPECT_EQ(pilotes.role, MenuRole::Opened);
  EXPECT_EQ(CodesOf(pilotes.warnings), (Codes{"skin-in-submenu"}));
  EXPECT_FALSE(pilotes.skin.has_value());
  EXPECT_TRUE(pilotes.colors.empty());
  // Its own entries are judged as the starting menu's are.
  EXPECT_EQ(CodesOf(EntryOf(2, 1).errors), (Codes{"target-missing"}));
  EXPECT_EQ(tree.ErrorCount(), 2u);
  EXPECT_FALSE(tree.Passes(false));
}

TEST_F(MenuTreeCheck, TheTextReportFollowsTheMenus) {
  const CheckOutput result = RunCheck({kStart}, probe, L'\\');
  EXPECT_EQ(result.status, 1);
  const std::wstring& out = result.out;
  for (const std::wstring& line : std::vector<std::wstring>{
           L"  Menu:      menus\\pilotes.ini\n"
           L"  Action:    (none)\n"
           L"  Action64:  (not set)\n"
           L"  Opens:     the menu \"menus\\pilotes.ini\" (D:\\menu\\menus\\pilotes.ini), reported below\n",
           std::wstring(L"  Opens:     the menu \"absent.ini\": MISSING, nothing is opened\n"),
           std::wstring(L"  Opens:     the menu \".\\MENUS\\Pilotes.INI\" (D:\\menu\\.\\MENUS\\Pilotes.INI), reported "
                        L"once, for an earlier entry\n"),
           std::wstring(L"  Opens:     the menu \"start.ini\" (D:\\menu\\start.ini) again: a loop"),
           std::wstring(L"\n--- Menu opened by entry 1 of D:\\menu\\start.ini, entry 5 of D:\\menu\\start.ini, entry 2 "
                        L"of D:\\menu\\menus\\reseau.ini\nConfiguration file: D:\\menu\\menus\\pilotes.ini\n"),
           std::wstring(L"Skin:               (the starting menu's artwork and text colours)\n"),
           std::wstring(L"warning [skin-in-submenu]: skin \"autre.bmp\" is not used"),
           std::wstring(L"\n--- Menu opened by entry 1 of D:\\menu\\menus\\pilotes.ini\nConfiguration file: "
                        L"D:\\menu\\menus\\reseau.ini\n"),
           std::wstring(L"Result: 2 errors, "),
       })
    EXPECT_NE(out.find(line), std::wstring::npos) << "missing: " << ToUtf8(line) << "\nin:\n" << ToUtf8(out);
  EXPECT_EQ(out.find(L"Result:"), out.rfind(L"Result:")) << "one result line for all the menus";
  EXPECT_LT(out.find(L"Configuration file: " + kOutils), out.find(L"Configuration file: " + kReseau));
}

TEST_F(MenuTreeCheck, TheJsonDocumentKeepsTheStartAtTheTopAndListsTheMenus) {
  const CheckOutput result = RunCheck({L"--json", kStart}, probe, L'\\');
  EXPECT_EQ(result.status, 1);
  const Json doc = Json::parse(ToUtf8(result.out));
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"file", "folder", "launcher_folder", "encoding", "title", "count", "skin",
                                            "colours", "entries", "warnings", "errors", "opened_by", "menus", "strict",
                                            "ok"}));
  EXPECT_EQ(doc["file"], "D:\\menu\\start.ini");
  EXPECT_EQ(doc["title"], "D\u00e9part");
  EXPECT_EQ(doc["ok"], false);
  EXPECT_EQ(doc["opened_by"], Json::parse(R"([{"file": "D:\\menu\\menus\\pilotes.ini", "entry": 2}])"));
  EXPECT_EQ(doc["entries"][0]["menu"],
            Json::parse(R"({"name": "menus\\pilotes.ini", "file": "D:\\menu\\menus\\pilotes.ini",
                                      "exists": true, "followed": true, "loop": false})"));
  EXPECT_EQ(doc["entries"][2]["menu"]["exists"], false);
  EXPECT_EQ(doc["entries"][2]["errors"][0]["code"], "menu-missing");
  EXPECT_TRUE(doc["entries"][1]["menu"].is_null());

  ASSERT_EQ(doc["menus"].size(), 3u);
  const Json& pilotes = doc["menus"][0];
  EXPECT_EQ(pilotes["file"], "D:\\menu\\menus\\pilotes.ini");
  EXPECT_EQ(pilotes["title"], "Pilotes");
  EXPECT_EQ(pilotes["opened_by"].size(), 3u);
  EXPECT_TRUE(pilotes["skin"].is_null());
  EXPECT_EQ(pilotes["warnings"][0]["code"], "skin-in-submenu");
  EXPECT_EQ(pilotes["entries"][1]["menu"]["loop"], true);
  EXPECT_EQ(pilotes["ok"], true);
  EXPECT_FALSE(pilotes.contains("strict"));
  EXPECT_EQ(doc["menus"][1]["ok"], false) << "outils.ini has a missing target";
  EXPECT_EQ(doc["menus"][2]["file"], "D:\\menu\\menus\\reseau.ini");

  const Json strict = Json::parse(ToUtf8(RunCheck({L"--json", L"--strict", kStart}, probe, L'\\').out));
  EXPECT_EQ(strict["menus"][0]["ok"], false) << "with --strict its warning counts";
}

TEST(MenuTree, AMenuWithoutMenuKeysReportsAsBefore) {
  FakeProbe probe{kFolder};
  probe.File(kStart, "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Un\r\nAction=setup.exe\r\n");
  probe.File(kFolder + L"setup.exe");
  const MenuTree tree = CheckMenuTree(probe, kStart, kFolder);
  ASSERT_EQ(tree.menus.size(), 1u);
  const MenuReport report = CheckMenu(probe, kStart, kFolder);
  EXPECT_EQ(ReportText(tree), ReportText(report));
  EXPECT_EQ(ReportJson(tree), ReportJson(report));
  EXPECT_NE(ReportJson(tree).find(L"  \"opened_by\": [],\n  \"menus\": [],\n  \"strict\": false,\n  \"ok\": true\n}"),
            std::wstring::npos)
      << ToUtf8(ReportJson(tree));
}

}  // namespace
