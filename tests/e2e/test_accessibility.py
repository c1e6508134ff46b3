"""The menu as a screen reader sees it, through oleacc from another process:
the client object and its children (names with the "&" resolved, roles,
states, descriptions, shortcuts, default actions, places), hit tests,
navigation in the eight directions, the keyboard's focus and the pointer's
hot row, the default action launching a row exactly as a click does, and a
launched row read as traversed. oleacc is loaded by the launcher only when
the first question comes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness as h  # noqa: E402

SESSION = None
RECORD = r"C:\records\accessibility.jsonl"
ENTRIES = [
    {"Titre": "&Installer && configurer", "Action": "probe.exe /un", "Hint": "Installation silencieuse"},
    {"Titre": "Lire le &guide", "Action": "probe.exe /deux"},
    {"Titre": "Site du projet", "Action": "probe.exe /trois", "Hint": "Ouvre le site"},
]
ROW_TOPS = [288, 378, 468]  # three entries: a step of 90

ROLE_CLIENT, ROLE_STATIC_TEXT, ROLE_PUSH_BUTTON = 0x0A, 0x29, 0x2B
FOCUSED, READ_ONLY, HOT_TRACKED, TRAVERSED, FOCUSABLE = 0x4, 0x40, 0x80, 0x800000, 0x100000
E_INVALIDARG = -2147024809  # 0x80070057 as a signed HRESULT


class ScreenReader(h.MenuSteps):
    """One launcher run; the steps build on each other."""

    @classmethod
    def setUpClass(cls):
        cls.start_menu(SESSION, r"C:\menu", h.menu_ini(ENTRIES, title="Menu &d'essai"), env={"PROBE_RECORD": RECORD})

    def ask(self, *args):
        code, answers = SESSION.accclient(*args)
        self.assertEqual(code, 0, f"accclient {args}: {answers}")
        return answers

    def tree(self):
        answers = self.ask("tree")
        return answers[0], answers[1:]

    def modules(self):
        code, answers = SESSION.winspy("modules")
        self.assertEqual(code, 0)
        return answers[0]["modules"]

    def test_1_oleacc_waits_for_the_first_question(self):
        self.assertNotIn("oleacc.dll", self.modules())
        self.tree()
        self.assertIn("oleacc.dll", self.modules())

    def test_2_the_client_and_its_children(self):
        client, children = self.tree()
        self.assertEqual(client["role"], ROLE_CLIENT)
        self.assertEqual(client["name"], "Menu d'essai")
        self.assertEqual(client["location"], [self.x0, self.y0, h.WINDOW_W, h.WINDOW_H])
        expected = [
            # role, name, description, shortcut, action, client rectangle
            (ROLE_STATIC_TEXT, "Menu d'essai", None, None, None, (24, 200, 601, 29)),
            (ROLE_PUSH_BUTTON, "Installer & configurer", "Installation silencieuse", "Alt+I", "Appuyer",
             (24, ROW_TOPS[0], 601, 22)),
            (ROLE_PUSH_BUTTON, "Lire le guide", None, "Alt+G", "Appuyer", (24, ROW_TOPS[1], 601, 22)),
            (ROLE_PUSH_BUTTON, "Site du projet", "Ouvre le site", None, "Appuyer", (24, ROW_TOPS[2], 601, 22)),
            (ROLE_PUSH_BUTTON, "R\u00e9duire", None, None, "Appuyer", (560, 184, 25, 24)),
            (ROLE_PUSH_BUTTON, "Fermer", None, None, "Appuyer", (585, 184, 25, 24)),
        ]
        self.assertEqual([c["id"] for c in children], list(range(1, len(expected) + 1)))
        for child, (role, name, description, shortcut, action, (x, y, w, hh)) in zip(children, expected):
            with self.subTest(child=name):
                self.assertEqual((child["role"], child["name"], child["description"], child["shortcut"],
                                  child["action"]), (role, name, description, shortcut, action))
                self.assertEqual(child["location"], [self.x0 + x, self.y0 + y, w, hh])
                if role == ROLE_PUSH_BUTTON:
                    self.assertEqual(child["state"] & (FOCUSABLE | FOCUSED | HOT_TRACKED | TRAVERSED), FOCUSABLE)
                else:
                    self.assertEqual(child["state"], READ_ONLY)

    def test_3_hit_tests_at_what_is_drawn(self):
        for (x, y), expected in [((324, ROW_TOPS[1] + 11), 3), ((30, ROW_TOPS[0] + 2), 2), ((572, 196), 5),
                                 ((597, 203), 6), ((100, 210), 1), ((324, 258), 0)]:
            with self.subTest(point=(x, y)):
                self.assertEqual(self.ask("hit", str(self.x0 + x), str(self.y0 + y)), [{"id": expected, "hr": 0}])

    def test_4_the_keyboards_focus_and_the_pointers_hot_row(self):
        SESSION.keys("Down", "Down")
        self.assertEqual(self.ask("focus")[0]["id"], 3)
        SESSION.move(*(self.x0 + 324, self.y0 + ROW_TOPS[2] + 11))
        SESSION.wait_screen(lambda im: im.count(self.x0 + 24, self.y0 + ROW_TOPS[2], 601, 22, h.WHITE) >= 5, 10,
                            what="row 3 under the pointer", save_as="01-row3-hot")
        _, children = self.tree()
        self.assertEqual(children[3]["state"] & (HOT_TRACKED | FOCUSED), HOT_TRACKED)
        self.assertEqual(children[2]["state"] & (HOT_TRACKED | FOCUSED), 0, "the pointer took the hot row")
        self.assertEqual(self.ask("focus")[0]["id"], 0, "the client itself has the focus again")
        self.assertEqual(self.ask("navigate", "0", "first")[0]["id"], 1)
        self.assertEqual(self.ask("navigate", "2", "next")[0]["id"], 3)

    def test_4b_navigation_in_the_eight_directions(self):
        # The title, the three rows, "R\u00e9duire" and "Fermer" stand in one column for a reader.
        for start, direction, expected in [("3", "up", 2), ("3", "down", 4), ("3", "left", 2), ("3", "right", 4),
                                           ("3", "next", 4), ("3", "previous", 2), ("3", "first", None),
                                           ("3", "last", None), ("0", "first", 1), ("0", "last", 6),
                                           ("1", "up", None), ("6", "down", None)]:
            with self.subTest(start=start, direction=direction):
                self.assertEqual(self.ask("navigate", start, direction), [{"id": expected, "hr": 0 if expected else 1}])
        for direction in ("0", "9"):
            with self.subTest(direction=direction):
                self.assertEqual(SESSION.accclient("navigate", "3", direction), (3, [{"id": None, "hr": E_INVALIDARG}]))

    def test_5_the_default_action_launches_as_a_click_does(self):
        listening = SESSION.listen_events(3000)
        SESSION.move(*(self.x0 + 324, self.y0 + 258))
        self.assertEqual(self.ask("do", "2"), [{"done": 2, "hr": 0}])
        by_reader = SESSION.wait_records(RECORD, 1)[0]
        # The click's script takes the same name only once the reader's has erased itself; while it
        # is still there the launcher rightly writes launcher-2.bat beside it.
        for script in by_reader["scripts"]:
            h.wait_for(lambda: not SESSION.exists(script["path"]), 10, what=f"{script['path']} to be erased")
        SESSION.click(self.x0 + 324, self.y0 + ROW_TOPS[0] + 11)
        by_click = SESSION.wait_records(RECORD, 2)[1]
        self.assertEqual(by_reader["argv"][1:], ["/un"])
        for key in ("command_line", "argv", "cwd", "scripts"):
            self.assertEqual(by_reader[key], by_click[key], key)
        # A reader hears that row 1 became traversed, once: the click finds it launched already.
        self.assertEqual([e for e in listening.events() if e[0] == "statechange"], [("statechange", 2)])

    def test_5b_readers_hear_the_keyboards_focus(self):
        listening = SESSION.listen_events(2500)
        SESSION.keys("End", "Up", "Escape")
        self.assertEqual([e for e in listening.events() if e[0] == "focus"],
                         [("focus", 4), ("focus", 3), ("focus", 0)])

    def test_6_a_launched_row_reads_as_traversed(self):
        _, children = self.tree()
        self.assertEqual([bool(c["state"] & TRAVERSED) for c in children], [False, True, False, False, False, False])

    def test_7_fermer_by_its_default_action(self):
        self.assertEqual(self.ask("do", "6"), [{"done": 6, "hr": 0}])
        self.assertEqual(self.menu.wait(10), h.EXIT_OK, self.menu.log())
        self.assertEqual(len(SESSION.records(RECORD)), 2, "something more was started")


h.session_module(globals(), "accessibility")
