#!/usr/bin/env python3
"""The window's wiring through X key events on the real program: the list's tabs and
selection boxes by keyboard, a film added in the owner tab, lending from the context
menu, the detail view's context menu, the editor's pages by Ctrl+Tab, the menus' access
keys, and the list's choices written at the exit. Each step is checked in the files
(cinaro-cli, the settings file) and leaves a screenshot in the artifact folder.

Usage (under an X server, e.g. xvfb-run):
  window_wiring_test.py --program P --cli C --artifacts DIR
"""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import XSession, poll, run  # noqa: E402

TITLE = "Der Uhrmacher von Bremen"
BORROWER = "Erika Mustermann"
OWNER_SLOT, OWNER = 1, "Paul"
KINDERFILM = 12  # slot of the default genre list


class Session:
    def __init__(self, args):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="cinaro-wiring-")
        for sub in ("daten", "bilder", "xxl", "handbuch"):
            os.makedirs(os.path.join(self.folder, sub))
        # A second owner besides the default one (lines "symbol;name" by slot).
        with open(os.path.join(self.folder, "daten", "besitzer.txt"), "w", encoding="cp1252") as f:
            f.write("6;Ich\r\n6;" + OWNER + "\r\n")
        shutil.rmtree(args.artifacts, ignore_errors=True)
        self.x = XSession(args.program, self.folder, args.artifacts, log=self.log)
        self.started = time.monotonic()
        self.step_no = 0

    def log(self, text):
        print(f"[{time.monotonic() - self.started:5.1f}s] {text}", flush=True)

    def step(self, name):
        self.step_no += 1
        self.name = f"{self.step_no:02d}-{name}"
        self.log(f"step {self.name}")

    def done(self):
        self.x.shot(self.name)

    def film(self):
        rows = json.loads(run([self.args.cli, "--dir", self.folder, "list", "--format", "json", "--columns",
                               "Filmtitel,Genre,Besitzer,Verliehen an"]).stdout)
        return rows[0] if len(rows) == 1 else None

    def wait_film(self, what, test):
        poll(what + f" (film now {self.film()})", lambda: (lambda f: f and test(f))(self.film()))

    def menu(self, *keys, dialog=None):
        self.x.wait_main(self.x.title(self.x.main))
        self.x.menu(*keys)
        return self.x.wait_window(dialog) if dialog else None

    def settings(self):
        path = os.path.join(self.folder, "daten", "cinaro.ini")
        with open(path, encoding="cp1252") as f:
            return dict(line.strip().split("=", 1) for line in f if "=" in line)

    # --- the steps ------------------------------------------------------------------------------
    def owner_tab_and_new_film(self):
        self.step("owner-tab-new-film")
        # The list has the focus: Ctrl+Tab three times to "Besitzer", Shift+Tab back to its box,
        # "p" picks the owner (the list follows the box).
        self.x.key("ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "shift+Tab", "p", "Tab")
        # "&Film" / "&Neuer Film", then "Film manuell eingeben" past "Suchen" and the hits.
        self.menu("alt+f", "n", dialog="Neuen Film eintragen")
        self.x.key("Tab", "Tab", "Tab", "space")
        self.x.wait_window("Filmdaten")
        self.x.key("Tab")
        self.x.type(TITLE)
        self.x.key("Return")
        self.x.wait_gone("Filmdaten")
        self.wait_film("the film of the owner shown", lambda f: f["Filmtitel"] == TITLE and f["Besitzer"] == OWNER)
        self.x.wait_main()
        self.done()

    def lend_from_context_menu(self):
        self.step("lend-from-context-menu")
        # The new film is selected in the list, which has the focus: the menu key, "Fil&m(e) verleihen".
        self.menu("Menu", "m", dialog="Filmverleih")
        self.x.type(BORROWER)
        self.x.key("Return")
        self.x.wait_gone("Filmverleih")
        self.wait_film("the lent film", lambda f: f["Verliehen an"] == BORROWER)
        assert self.x.process.poll() is None, "the program ended"
        self.x.wait_main()
        self.done()

    def detail_context_menu(self):
        self.step("detail-context-menu")
        self.menu("alt+f", "d")  # "&Details anzeigen"
        self.x.wait_main("Cinaro - [Details]")
        # The data list has the focus: the menu key opens menu 161, "&Cover drucken" answers
        # that the film has no cover.
        self.menu("Menu", "c", dialog="Hinweis")
        self.done()
        self.x.key("Return")
        self.x.wait_gone("Hinweis")
        self.x.wait_main("Cinaro - [Details]")
        self.menu("alt+p", "z")  # "&Zurück zur Liste"
        self.x.wait_main()

    def editor_pages_by_keyboard(self):
        self.step("editor-pages")
        self.menu("alt+f", "f", dialog="Filmdaten")  # "&Filmdaten ändern"
        # Ctrl+Tab to "Genre": the focus goes to its check list; Space ticks the first genre.
        self.x.key("ctrl+Tab", "space")
        self.done()
        self.x.key("ctrl+Next", "ctrl+Prior", "Return")  # there and back, then OK
        self.x.wait_gone("Filmdaten")
        self.wait_film("the film with its first genre", lambda f: f["Genre"] == "Abenteuer")
        self.x.wait_main()

    def access_keys(self):
        self.step("access-keys")
        self.menu("alt+a", "f", dialog="Listenfelder")  # "&Ansicht" / "Listen&felder"
        self.x.key("Escape")
        self.x.wait_gone("Listenfelder")
        self.menu("alt+p", "o")  # "&Programm" / "&Optionen"
        self.x.wait_main("Cinaro - [Einstellungen]")
        self.done()
        self.menu("alt+p", "z")
        self.x.wait_main()

    def choices_survive(self):
        self.step("choices-survive")
        # "&Verliehen", then "&Filmliste": back on the owner tab with its owner.
        self.menu("alt+p", "v")
        self.menu("alt+p", "f")
        # To "Genre" with Ctrl+PgUp twice; its box takes "k" (Kinderfilm), the list follows.
        self.x.key("ctrl+Prior", "ctrl+Prior", "shift+Tab", "k", "Tab")
        self.done()
        self.step("quit")
        code = self.x.quit()
        assert code == 0, f"exit code {code}"
        s = self.settings()
        expected = {"ListePage": "1", "ListeNormalPage": "1", "ListeGenre": str(KINDERFILM),
                    "ListeBesitzer": str(OWNER_SLOT)}
        got = {k: s.get(k) for k in expected}
        assert got == expected, f"settings {got}, expected {expected}"

    def run(self):
        try:
            self.step("start")
            self.x.start()
            self.done()
            for s in (self.owner_tab_and_new_film, self.lend_from_context_menu, self.detail_context_menu,
                      self.editor_pages_by_keyboard, self.access_keys, self.choices_survive):
                s()
        except Exception:
            self.x.shot("failure")
            raise
        finally:
            self.x.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    Session(args).run()
    print("ok")


if __name__ == "__main__":
    main()
