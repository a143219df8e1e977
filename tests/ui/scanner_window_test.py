#!/usr/bin/env python3
"""The serial scanner in the real window program: a stray carriage return before the first
code, in the same batch, must not put the scans one code behind. Scans two films, takes each
over from its preview, and checks with cinaro-cli that both films were stored.

Usage (under an X server, e.g. xvfb-run):
  scanner_window_test.py --program P --cli C --server S --data D --artifacts DIR
"""
import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_test import SampleServer, Scanner  # noqa: E402
from x_session import XSession, poll, run  # noqa: E402

FIRST = ("4010232050134", "Eisenherz und Feuerfaust")
SECOND = ("4006680010017", "Die lange Nacht am Hafen")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--program", "--cli", "--server", "--data", "--artifacts"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="cinaro-scanner-")
    for sub in ("daten", "bilder", "xxl", "handbuch"):
        os.makedirs(os.path.join(folder, sub))
    shutil.rmtree(args.artifacts, ignore_errors=True)
    server = SampleServer(args.server, args.data)
    scanner = Scanner()
    x = XSession(args.program, folder, args.artifacts)

    def titles():
        rows = json.loads(run([args.cli, "--dir", folder, "list", "--mode", "all", "--format", "json",
                               "--columns", "Filmtitel"]).stdout)
        return sorted(r["Filmtitel"] for r in rows)

    def take_over_preview():
        """The single hit's preview comes up over the scan dialog: Enter takes the film
        over, and a new scan dialog waits for the next code."""
        x.wait_window("Details")
        scan = x.windows("^Barcode einlesen$")
        assert len(scan) == 1, scan
        x.key("Return")
        x.wait_gone("Details")
        return x.wait_replaced("Barcode einlesen", scan[0])

    try:
        with open(os.path.join(folder, "daten", "cinaro.ini"), "w", encoding="cp1252") as f:
            f.write(f"[GLOBAL]\nOnlineDB={server.url()}\nShopLink={server.url()}\n")
            f.write(f"Barcode=1\nBarcodeDevice={scanner.path}\n")
        x.start()
        # A stray carriage return and the first code arrive as one batch.
        os.write(scanner.master, b"\r" + FIRST[0].encode() + b"\r")
        take_over_preview()
        poll("the first film in the files", lambda: titles() == [FIRST[1]])
        scanner.scan(SECOND[0])
        take_over_preview()
        poll("both films in the files", lambda: titles() == sorted([FIRST[1], SECOND[1]]))
        x.key("Escape")
        x.wait_gone("Barcode einlesen")
        x.wait_main()
        x.shot("two-films-scanned")
        assert titles() == sorted([FIRST[1], SECOND[1]]), titles()
        code = x.quit()
        assert code == 0, f"exit code {code}"
    except Exception:
        x.shot("failure")
        raise
    finally:
        x.kill()
        server.stop()
        scanner.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
