#!/usr/bin/env python3
"""A collector's session with the real window program, driven through the X server.

Starts cinaro-program on an empty program folder with the sample film database on a free
loopback port and a serial scanner on a pseudo-terminal, then works through it as a user
would: films by title, by hand and by scanned code, lending, searching, sorting, printing
list and cover into PDF files, CSV export, backup, a change and the restore that undoes it.
After each step the files are checked with cinaro-cli, the CSV reader and pdftotext, and a
screenshot is kept in the artifact folder.

Usage (under an X server, e.g. xvfb-run):
  end_to_end_test.py --program P --cli C --server S --data D --artifacts DIR [--steps N]
"""
import argparse
import csv
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import DriveError, XSession, poll, run  # noqa: E402


def finished_pdf(path):
    """The text of a PDF once the program has written it whole (its last line is "%%EOF"),
    else None: a file still being written is not read, so a poll never fails on half a PDF."""
    try:
        with open(path, "rb") as f:
            if not f.read().rstrip().endswith(b"%%EOF"):
                return None
    except OSError:
        return None
    done = run(["pdftotext", "-layout", path, "-"], check=False)
    return done.stdout if done.returncode == 0 and done.stdout else None


def shown_titles(text):
    """The film titles of a printed list, top to bottom."""
    known = ["Sternenstaub", HAND_TITLE, SCANNED_TITLE]
    found = []
    for line in text.splitlines():
        found += [t for t in known if line.strip().startswith(t)]
    return found


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


HAND_TITLE = "Der Uhrmacher von Bremen"  # typed: xdotool may drop characters not on the keyboard map
BORROWER = "Erika Mustermann"
CHANGED_TITLE = "Sternenstaub Spezialfassung"
CAST = "Noah Brennan"  # plays in the films found by title and by scanner
SCANNED_EAN, SCANNED_TITLE = "4010232050134", "Eisenherz und Feuerfaust"


class SampleServer:
    def __init__(self, binary, data):
        for _ in range(5):
            self.port = free_port()
            self.process = subprocess.Popen([binary, "--port", str(self.port), "--host", "127.0.0.1",
                                             "--data", data], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                poll("the sample server", self.answers, timeout=10)
                return
            except DriveError:
                self.stop()  # the port was taken meanwhile: another one
        raise DriveError("the sample server did not start")

    def answers(self):
        if self.process.poll() is not None:
            raise DriveError("sample server ended: " + self.process.stderr.read().decode(errors="replace"))
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def url(self):
        return f"http://127.0.0.1:{self.port}"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


class Scanner:
    """A serial barcode scanner: the program reads the slave side of a pseudo-terminal."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.path = os.ttyname(self.slave)

    def scan(self, code):
        os.write(self.master, (code + "\r").encode())

    def close(self):
        os.close(self.master)
        os.close(self.slave)


class Scenario:
    def __init__(self, args):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="cinaro-e2e-")
        for sub in ("daten", "bilder", "xxl", "handbuch"):
            os.makedirs(os.path.join(self.folder, sub))
        self.out = os.path.join(self.folder, "ausgabe")  # where the user saves PDF, CSV and backup
        os.makedirs(self.out)
        shutil.rmtree(args.artifacts, ignore_errors=True)
        self.x = XSession(args.program, self.folder, args.artifacts, log=self.log)
        self.started = time.monotonic()
        self.step_no = 0

    def log(self, text):
        print(f"[{time.monotonic() - self.started:6.1f}s] {text}", flush=True)

    def step(self, name):
        self.step_no += 1
        self.log(f"step {self.step_no:02d}: {name}")
        self.step_name = f"{self.step_no:02d}-{name}"

    def done(self):
        self.x.shot(self.step_name)

    # --- the files, read with the command-line tool -------------------------------------------------
    def cli(self, *args):
        return run([self.args.cli, "--dir", self.folder, *args]).stdout

    def films(self, *options):
        rows = json.loads(self.cli("list", "--format", "json", "--columns",
                                   "Filmtitel,Jahrgang,Darsteller,Verliehen an,Nummer", *options))
        return rows

    def titles(self, *options):
        return sorted(r["Filmtitel"] for r in self.films(*options))

    def wait_titles(self, expected, *options):
        """The program writes asynchronously to the user's keys: poll the files."""
        expected = sorted(expected)
        poll(f"films {expected} in the files (now {self.titles(*options)})",
             lambda: self.titles(*options) == expected, timeout=15)

    def film(self, title):
        found = [r for r in self.films() if r["Filmtitel"] == title]
        if len(found) != 1:
            raise DriveError(f"{len(found)} films titled {title!r}")
        return found[0]

    # --- keys --------------------------------------------------------------------------------------
    def menu(self, bar_key, item_key, dialog=None):
        """Opens a menu of the main window by its access key and picks an item by its access key."""
        self.x.wait_main(self.x.title(self.x.main))
        self.x.menu(bar_key, item_key)
        return self.x.wait_window(dialog) if dialog else None

    def replace_text(self, text):
        self.x.key("ctrl+a")
        self.x.type(text)

    # --- the session ----------------------------------------------------------------------------------
    def write_settings(self, server, scanner):
        with open(os.path.join(self.folder, "daten", "cinaro.ini"), "w", encoding="cp1252") as f:
            f.write("[GLOBAL]\n")
            f.write(f"OnlineDB={server.url()}\nShopLink={server.url()}\n")
            f.write(f"Barcode=1\nBarcodeDevice={scanner.path}\n")

    def film_by_title(self):
        self.step("film-by-title")
        self.menu("alt+f", "n", "Neuen Film eintragen")
        self.replace_text("Sternenstaub")
        self.x.key("Return")
        self.wait_hits("Neuen Film eintragen", (51, 82, 310, 113))
        # Past "Suchen" into the hit list, select the first hit, then "in meine Filme übernehmen".
        self.x.key("Tab", "Tab", "Home", "space", "Tab", "space")
        self.x.wait_window("Details")
        self.x.key("Return")  # its default button takes the film over
        self.x.wait_gone("Details")
        self.x.wait_gone("Neuen Film eintragen")
        self.wait_titles(["Sternenstaub"])
        film = self.film("Sternenstaub")
        assert film["Jahrgang"] == "2011", film
        self.x.wait_main()
        self.done()

    def film_by_hand(self):
        self.step("film-by-hand")
        self.menu("alt+f", "n", "Neuen Film eintragen")
        # Past "Suchen" and the empty hit list to "Film manuell eingeben".
        self.x.key("Tab", "Tab", "Tab", "space")
        self.x.wait_window("Filmdaten")
        # The editor opens in "Filmnummer"; on to "Filmtitel", past "FSK" to "Jahrgang".
        self.x.key("Tab")
        self.x.type(HAND_TITLE)
        self.x.key("Tab", "Tab", "ctrl+a")
        self.x.type("2015")
        self.x.key("Return")
        self.x.wait_gone("Filmdaten")
        self.wait_titles(["Sternenstaub", HAND_TITLE])
        film = self.film(HAND_TITLE)
        assert film["Jahrgang"] == "2015" and film["Darsteller"] == "", film
        self.x.wait_main()
        self.done()

    def film_by_scanner(self, scanner):
        self.step("film-by-scanner")
        self.x.wait_main()
        scanner.scan(SCANNED_EAN)
        # One hit: it is fetched and shown at once.
        self.x.wait_window("Details")
        first = self.x.windows("^Barcode einlesen$")
        assert len(first) == 1, first
        self.x.key("Return")
        self.x.wait_gone("Details")
        # A new scan dialog waits for the next film's code; "Schliessen" ends scanning.
        self.x.wait_replaced("Barcode einlesen", first[0])
        self.x.key("Escape")
        self.x.wait_gone("Barcode einlesen")
        self.wait_titles(["Sternenstaub", HAND_TITLE, SCANNED_TITLE])
        film = self.film(SCANNED_TITLE)
        assert film["Jahrgang"] == "2019" and "Noah Brennan" in film["Darsteller"], film
        self.x.wait_main()
        self.done()

    def select_film(self, title):
        """Clicks into the list below its rows, then picks the film by typing its title's first
        letter (the three titles start with different letters)."""
        x, y, w, h = self.x.geometry(self.x.main)
        self.x.click(x + w * 55 // 100, y + h * 80 // 100)
        self.x.type(title[:1])

    def lend_and_return(self):
        self.step("lend")
        self.select_film("Sternenstaub")
        self.menu("alt+f", "m", "Filmverleih")
        self.x.type(BORROWER)
        self.x.key("Return")
        self.x.wait_gone("Filmverleih")
        poll("the lent film in the files", lambda: self.film("Sternenstaub")["Verliehen an"] == BORROWER)
        assert [r["Filmtitel"] for r in self.films("--mode", "lent")] == ["Sternenstaub"]
        self.x.wait_main()
        self.done()

        self.step("return")
        self.menu("alt+f", "v", "Hinweis")  # asks first
        self.x.key("Return")
        self.x.wait_gone("Hinweis")
        poll("the returned film in the files", lambda: self.film("Sternenstaub")["Verliehen an"] == "")
        assert self.films("--mode", "lent") == []
        self.x.wait_main()
        self.done()

    def search_by_cast(self):
        self.step("search-by-cast")
        # "&Programm", then "Suchen" (no access key of its own): the third item.
        self.x.wait_main()
        self.x.menu("alt+p", "Down", "Down", "Return")
        self.x.wait_window("Suchen")
        # From the title field past "Auch in der Filmbeschreibung..." and "Film suchen" to the
        # cast name; Enter takes the proposed name, Enter again searches.
        self.x.key("Tab", "Tab", "Tab")
        self.x.type(CAST[:4])
        self.x.key("Return", "Return")
        self.x.wait_gone("Suchen")
        self.x.wait_main()
        self.done()

    def print_to_pdf(self, name, printers_before=0):
        """Answers the print dialog: "In PDF-Datei drucken" with "Ausgabe&datei" set to a file."""
        path = os.path.join(self.out, name)
        poll("the print dialog", lambda: len(self.x.windows("^Drucken$")) == printers_before + 1)
        self.x.wait_window("Drucken")
        self.x.key("alt+d", "ctrl+a")
        self.x.type(path)
        self.x.key("Return")
        poll("the print dialog to close", lambda: len(self.x.windows("^Drucken$")) <= printers_before)
        return poll(f"{path} written", lambda: finished_pdf(path))

    def print_search_list(self):
        self.step("print-search-list")
        self.menu("alt+u", "d")  # "A&usgabe" / "Liste &drucken"
        text = self.print_to_pdf("suche.pdf")
        assert f'Filme mit "{CAST}"' in text, text
        assert shown_titles(text) == [SCANNED_TITLE, "Sternenstaub"], text
        self.x.wait_main()
        self.done()

    def sort_by_year(self):
        self.step("sort-by-year")
        self.menu("alt+p", "f")  # "&Filmliste": all films again, in alphabetical order
        sections = self.header_sections()
        # Filmtitel, Laufzeit, FSK, Jahrgang, Bewertung: the default columns.
        assert len(sections) == 5, sections
        x0, x1, y = sections[3]
        self.x.click((x0 + x1) // 2, y)
        self.x.wait_main()
        self.done()

        self.step("print-sorted-list")
        self.menu("alt+u", "d")
        text = self.print_to_pdf("liste.pdf")
        assert "Alle Filme" in text, text
        assert shown_titles(text) == ["Sternenstaub", HAND_TITLE, SCANNED_TITLE], text
        self.x.wait_main()
        self.done()

    def header_sections(self):
        """Finds the film list's column headings on the screen: (left, right, middle y) each.

        The heading row is shaded from light to darker grey and ends in a grey line only as
        long as its sections; the sections are parted by short grey lines."""
        image = self.x.screen()
        mx, my, mw, mh = self.x.geometry(self.x.main)
        # Below the toolbar and the banner, right of the navigation bar.
        for y in range(my + mh // 5, my + mh - 1):
            for x in range(mx + mw // 8, mx + mw // 2):
                line = image.pixel(x, y)
                shade = image.pixel(x, y - 1)[0]
                if not (max(line) < 200 and image.pixel(x, y + 1) != line and 220 <= shade < 245
                        and image.pixel(x, y - 5)[0] > shade):
                    continue
                end = x
                while image.pixel(end, y) == line:
                    end += 1
                if end - x < 100:
                    continue
                # Between the top of the row and its text, only the parting lines are darker.
                def parting(sx):
                    return all(image.pixel(sx, ry)[0] < min(image.pixel(sx - 1, ry)[0], image.pixel(sx + 1, ry)[0]) - 20
                               for ry in range(y - 15, y - 12))
                parts = [x] + [sx for sx in range(x + 1, end - 1) if parting(sx)] + [end]
                return [(a, b, y - 8) for a, b in zip(parts, parts[1:])]
        raise DriveError("no column headings found")

    def print_cover(self):
        self.step("print-cover")
        self.select_film("Sternenstaub")
        self.menu("alt+f", "d")  # "&Details anzeigen"
        self.x.wait_main("Cinaro - [Details]")
        self.menu("alt+f", "c", "Drucken")  # "&Cover drucken": the cover's preview first
        self.x.key("Return")  # its "Drucken"
        # The shop's picture is too small for print: "Ja", fetch the large one.
        self.x.wait_window("Hinweis")
        self.x.key("Return")
        text = self.print_to_pdf("cover.pdf", printers_before=1)
        assert os.path.getsize(os.path.join(self.folder, "xxl", "xxl1002.jpg")) > 0
        self.x.wait_gone("Drucken")
        assert "Sternenstaub" in text and CAST in text, text
        self.x.wait_main("Cinaro - [Details]")
        self.done()
        self.menu("alt+p", "z")  # "&Zurück zur Liste"
        self.x.wait_main()

    def save_as(self, name, dialog="Speichern unter"):
        """Answers the file chooser with a path in the user's output folder."""
        path = os.path.join(self.out, name)
        self.x.wait_window(dialog)
        self.x.key("ctrl+a")  # the file name field has the focus
        self.x.type(path)
        self.x.key("Return")
        self.x.wait_gone(dialog)
        return path

    def confirm(self, title="Hinweis"):
        self.x.wait_window(title)
        self.x.key("Return")
        self.x.wait_gone(title)

    def export_csv(self):
        self.step("export-csv")
        self.menu("alt+u", "c")  # "A&usgabe" / "&CSV-Datei"
        path = self.save_as("liste.csv")
        self.confirm()
        with open(path, encoding="cp1252", newline="") as f:
            rows = list(csv.reader(f, delimiter=";"))
        assert rows[0] == ["Filmtitel", "Laufzeit", "FSK", "Jahrgang", "Bewertung"], rows
        assert [(r[0], r[3]) for r in rows[1:]] == [(HAND_TITLE, "2015"), (SCANNED_TITLE, "2019"),
                                                    ("Sternenstaub", "2011")], rows
        self.x.wait_main()
        self.done()

    def backup(self):
        self.step("backup")
        self.menu("alt+p", "s")  # "Daten &sichern"
        self.backup_path = self.save_as("cinaro.bkp")
        self.confirm()
        assert os.path.getsize(self.backup_path) > 0
        self.x.wait_main()
        self.done()

    def change_film(self):
        self.step("change-film")
        self.select_film("Sternenstaub")
        self.menu("alt+f", "f", "Filmdaten")  # "&Filmdaten ändern"
        self.x.key("Tab", "ctrl+a")
        self.x.type(CHANGED_TITLE)
        self.x.key("Tab", "Tab", "ctrl+a")
        self.x.type("1999")
        self.x.key("Return")
        self.x.wait_gone("Filmdaten")
        self.wait_titles([CHANGED_TITLE, HAND_TITLE, SCANNED_TITLE])
        assert self.film(CHANGED_TITLE)["Jahrgang"] == "1999"
        self.x.wait_main()
        self.done()

    def restore(self):
        self.step("restore")
        self.menu("alt+p", "w")  # "Daten &wiederherstellen"
        self.save_as("cinaro.bkp", dialog="Öffnen")
        # "Cancel" is the default of the question: over to "OK".
        question = self.x.wait_window("Hinweis")
        self.x.key("shift+Tab", "space")
        self.x.wait_replaced("Hinweis", question)  # restored; the program ends after this message
        self.done()
        self.x.key("Return")
        code = self.x.exit_code()
        assert code == 0, f"exit code {code}"
        self.wait_titles(["Sternenstaub", HAND_TITLE, SCANNED_TITLE])
        film = self.film("Sternenstaub")
        assert film["Jahrgang"] == "2011" and CAST in film["Darsteller"], film
        assert "Beschädigte Datensätze: 0" in self.cli("check")

        self.step("restart")
        self.x.start()
        self.menu("alt+u", "d")
        text = self.print_to_pdf("nach-der-wiederherstellung.pdf")
        assert shown_titles(text) == [HAND_TITLE, SCANNED_TITLE, "Sternenstaub"], text
        assert CHANGED_TITLE not in text, text
        self.x.wait_main()
        self.done()

    def wait_hits(self, dialog, hits_rect, template_size=None):
        """Waits until the dialog's hit list (a rectangle in dialog units) shows a row."""
        window = self.x.windows("^" + dialog + "$")[0]
        x, y, w, h = self.x.geometry(window)
        tw, th = template_size or (382, 241)
        left, top, width, height = hits_rect
        # Below the header row, across the title column.
        x0 = x + (left + 4) * w // tw
        x1 = x + (left + width // 2) * w // tw
        y0 = y + (top + 12) * h // th
        y1 = y + (top + 24) * h // th
        poll(f"hits in {dialog}", lambda: self.x.screen().dark_pixels(x0, y0, x1, y1) > 20, timeout=15, step=0.2)

    def run(self):
        server = SampleServer(self.args.server, self.args.data)
        scanner = Scanner()
        try:
            self.write_settings(server, scanner)
            self.step("start")
            self.x.start()
            assert self.titles() == [], self.titles()
            self.done()
            steps = [self.film_by_title, self.film_by_hand, lambda: self.film_by_scanner(scanner),
                     self.lend_and_return, self.search_by_cast,
                     self.print_search_list, self.sort_by_year, self.print_cover,
                     self.export_csv, self.backup, self.change_film, self.restore]
            for s in steps[:self.args.steps or len(steps)]:
                s()
            if self.args.steps is not None:
                raise DriveError("stopped after the steps asked for")
            self.step("quit")
            code = self.x.quit()
            assert code == 0, f"exit code {code}"
        except Exception:
            self.x.shot("failure")
            if self.args.keep:  # left running to be looked at
                traceback.print_exc()
                self.log(f"program {self.x.process.pid}, server {server.process.pid}, folder {self.folder}")
                os._exit(1)
            raise
        finally:
            self.x.kill()
            server.stop()
            scanner.close()
        if not self.args.keep:
            shutil.rmtree(self.folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--steps", type=int, help="stop after so many steps (with --keep: left running)")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    scenario = Scenario(args)
    scenario.run()
    scenario.log("ok")


if __name__ == "__main__":
    main()
