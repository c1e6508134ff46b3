"""Libraries planted beside launcher.exe. A medium or a downloads folder may hold
a DLL named after a library the launcher loads late (oleacc at a screen
reader's first question, comctl32 at the first tip, shell32 at the first
document): the launcher loads those from the system folder only. Wine is told
to prefer a native DLL for each of them, so it searches as Windows does and a
load by bare name would take the planted one; the planted DLL writes a record
when it is loaded. The menu still reads, tips and opens as usual."""

import ntpath
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = r"C:\menu"
RECORD = r"C:\records\planted.jsonl"      # the planted DLLs' records
OPENED = r"C:\records\opened.jsonl"       # the probe's, as the documents' handler
HANDLER = r"C:\handler\probe.exe"
# Not ole32: Wine's own imm32 loads it by name at the first window, before any
# code of the launcher's asks for it (on Windows it is a known DLL, never
# searched for).
PLANTED = ["oleacc", "oleaut32", "comctl32", "shell32"]
ENTRIES = [
    {"Titre": "Lire le &guide", "Action": r".\docs\guide.pelorindoc", "Hint": "Le guide"},
    {"Titre": "Installer", "Action": "probe.exe /S"},
]
ROW_TOPS = [288, 408]  # two entries: a step of 120
SYSTEM_FOLDERS = (r"c:\windows\system32", r"c:\windows\syswow64")


class PlantedLibraries(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        s = SESSION
        s.make_folder(ntpath.dirname(RECORD))
        for name in PLANTED:
            s.copy_in(h.CONFIG.planted, f"{MENU}\\{name}.dll")
        s.copy_in(h.CONFIG.probe, HANDLER)
        s.write_file(MENU + r"\docs\guide.pelorindoc", b"document\r\n")
        s.register_extension(".pelorindoc", "Pelorin.PlantedDocument", f'"{HANDLER}" "%1"')
        overrides = "mscoree,mshtml=;" + ",".join(PLANTED) + "=n,b"
        cls.start_menu(s, MENU, h.menu_ini(ENTRIES, title="Menu du support"),
                       env={"WINEDLLOVERRIDES": overrides, "PLANTED_RECORD": RECORD, "PROBE_RECORD": OPENED})

    def planted_loads(self):
        return [r for r in SESSION.records(RECORD) if ntpath.basename(r["process"]).lower() == "launcher.exe"]

    def loaded_from(self, name):
        """The folder the launcher's `name` was loaded from, or None when it is not loaded."""
        code, answers = SESSION.winspy("modules", "launcher.exe")
        self.assertEqual(code, 0)
        for path in answers[0]["paths"]:
            if ntpath.basename(path) == name:
                return ntpath.dirname(path)
        return None

    def test_1_a_screen_reader_reads_the_menu_through_the_systems_oleacc(self):
        self.assertIsNone(self.loaded_from("oleacc.dll"), "oleacc before the first question")
        code, answers = SESSION.accclient("tree")
        self.assertEqual(code, 0, answers)
        self.assertEqual([answers[0]["name"]] + [c["name"] for c in answers[1:]],
                         ["Menu du support", "Menu du support", "Lire le guide", "Installer", "R\u00e9duire", "Fermer"])
        self.assertEqual(answers[2]["shortcut"], "Alt+G")
        self.assertIn(self.loaded_from("oleacc.dll"), SYSTEM_FOLDERS)
        self.assertIn(self.loaded_from("oleaut32.dll"), SYSTEM_FOLDERS)
        self.assertEqual(self.planted_loads(), [])

    def test_2_a_tip_through_the_systems_comctl32(self):
        SESSION.move(*self.at(324, ROW_TOPS[0] + 11))

        def shown():
            code, tips = SESSION.winspy("tips")
            return code == 0 and [t for t in tips if t["text"] == "Le guide"]
        h.wait_for(shown, 10, interval=0.1, what="the row's tip")
        self.assertNotIn(self.loaded_from("comctl32.dll"), (None, MENU.lower()))
        self.assertEqual(self.planted_loads(), [])

    def test_3_a_document_through_the_systems_shell32(self):
        SESSION.click(*self.at(324, ROW_TOPS[0] + 11))
        record = SESSION.wait_records(OPENED, 1)[0]
        self.assertEqual(record["exe"], HANDLER)
        self.assertEqual(record["argv"][1], MENU + r"\docs\guide.pelorindoc")
        self.assertIn(self.loaded_from("shell32.dll"), SYSTEM_FOLDERS)
        self.assertEqual(self.planted_loads(), [])

    def test_4_closes_as_usual(self):
        self.assertEqual(SESSION.winspy("close")[0], 0)
        self.assertEqual(self.menu.wait(15), h.EXIT_OK, self.menu.log())
        self.assertEqual(self.planted_loads(), [])


h.session_module(globals(), "planted_libraries")
