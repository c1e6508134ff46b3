"""A menu in two languages with the real launcher.exe under Wine: the language is Windows' user interface
language, which Wine takes from LC_ALL (set here per run, to locales this machine need not have), else
Langue, else /lang= (before or after the entry number). A screen reader reads the English title, rows,
tips and actions, a click on a row starts the English installer; a missing file is told in English when
the menu has variants, and in today's French when it has none, whatever Windows' language."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
MENU = r"C:\bilingue"
ENTRIES = [
    {"Titre": "Installer", "Titre.en": "Install", "Hint": "Le poste complet", "Hint.en": "The whole computer",
     "Action": r"fr\setup.exe /fr", "Action.en": r"en\setup.exe /en"},
    {"Titre": "Lire le guide", "Titre.en": "Read the guide", "Action": "absent.pdf"},
]
BILINGUAL = h.menu_ini(ENTRIES, title="Installation du poste").replace(
    "NbProgs=2", "Titre.en=Computer setup\nNbProgs=2")
FRENCH_ONLY = h.menu_ini([{"Titre": "Lire le guide", "Action": "absent.pdf"}], title="Installation du poste")


def setUpModule():
    global SESSION
    SESSION = h.Session("languages").__enter__()
    SESSION.launcher_folder(MENU)
    SESSION.copy_in(h.CONFIG.probe, MENU + r"\fr\setup.exe")
    SESSION.copy_in(h.CONFIG.probe, MENU + r"\en\setup.exe")


def tearDownModule():
    if SESSION is not None:
        SESSION.__exit__(None, None, None)


class Languages(unittest.TestCase):
    serial = 0

    def run_menu(self, ini, args=(), locale="C.UTF-8"):
        """The menu started with Windows in the language of `locale` (C.UTF-8: en-US)."""
        Languages.serial += 1
        record = rf"C:\records\languages-{Languages.serial}.jsonl"
        SESSION.write_file(MENU + r"\start.ini", h.ini_bytes(ini))
        run = SESSION.start_launcher(MENU, list(args), env={"PROBE_RECORD": record, "LC_ALL": locale})
        self.addCleanup(run.stop)
        return run, record

    def tree(self):
        code, answers = SESSION.accclient("tree")
        self.assertEqual(code, 0, answers)
        return answers

    def test_a_reader_hears_the_english_menu_and_a_click_starts_the_english_installer(self):
        run, record = self.run_menu(BILINGUAL, locale="en_GB.UTF-8")
        SESSION.main_window(timeout=30)
        tree = h.wait_for(lambda: (lambda t: t if t[0]["name"] == "Computer setup" else None)(self.tree()), 20,
                          what="the English title")
        self.assertEqual([c["name"] for c in tree[1:]],
                         ["Computer setup", "Install", "Read the guide", "Minimize", "Close"])
        self.assertEqual(tree[2]["description"], "The whole computer")
        self.assertEqual({c["action"] for c in tree[2:]}, {"Press"})
        code, answers = SESSION.accclient("do", "2")  # the reader's default action on the first row
        self.assertEqual(code, 0, answers)
        rec = SESSION.wait_records(record, 1)[0]
        self.assertEqual(rec["exe"].lower(), (MENU + r"\en\setup.exe").lower())
        self.assertEqual(rec["argv"][1:], ["/en"])

    def test_windows_in_french_shows_the_plain_keys(self):
        run, record = self.run_menu(BILINGUAL, locale="fr_FR.UTF-8")
        SESSION.main_window(timeout=30)
        tree = h.wait_for(lambda: (lambda t: t if t[0]["name"] == "Installation du poste" else None)(self.tree()), 20,
                          what="the French title")
        self.assertEqual([c["name"] for c in tree[2:]], ["Installer", "Lire le guide", "R\u00e9duire", "Fermer"])
        self.assertEqual({c["action"] for c in tree[2:]}, {"Appuyer"})

    def test_a_missing_file_is_told_in_english_when_the_menu_has_variants(self):
        cases = [  # the menu, the arguments, Windows' locale, caption, message
            (BILINGUAL, ["start.ini", "2"], "en_US.UTF-8", "Error",
             f"The file [{MENU}\\absent.pdf] does not exist."),
            # Another language than the six: English.
            (BILINGUAL, ["start.ini", "2"], "ja_JP.UTF-8", "Error", f"The file [{MENU}\\absent.pdf] does not exist."),
            (BILINGUAL, ["start.ini", "2"], "de_DE.UTF-8", "Fehler",
             f"Die Datei [{MENU}\\absent.pdf] ist nicht vorhanden."),
            # /lang= before the entry number, over Windows' language.
            (BILINGUAL, ["start.ini", "/lang=de", "2"], "en_US.UTF-8", "Fehler",
             f"Die Datei [{MENU}\\absent.pdf] ist nicht vorhanden."),
            # Langue forces German on today's menu without variants.
            (FRENCH_ONLY.replace("NbProgs=1", "Langue=de\nNbProgs=1"), ["start.ini", "1"], "fr_FR.UTF-8", "Fehler",
             f"Die Datei [{MENU}\\absent.pdf] ist nicht vorhanden."),
            # Today's menu: French whatever Windows' language, and /lang= alone changes nothing.
            (FRENCH_ONLY, ["start.ini", "1"], "en_US.UTF-8", "Erreur", f"Le fichier [{MENU}\\absent.pdf] n'existe pas."),
            (FRENCH_ONLY, ["start.ini", "1", "/lang=en"], "de_DE.UTF-8", "Erreur",
             f"Le fichier [{MENU}\\absent.pdf] n'existe pas."),
        ]
        for ini, args, locale, caption, message in cases:
            with self.subTest(args=args, locale=locale, langue="Langue" in ini):
                run, record = self.run_menu(ini, args, locale)
                dialog = SESSION.wait_dialog(20)
                self.assertEqual(dialog["caption"], caption)
                self.assertIn(message, dialog["texts"])
                SESSION.press_ok()
                self.assertEqual(run.wait(10), h.EXIT_TARGET_MISSING, run.log())


if __name__ == "__main__":
    h.main()
