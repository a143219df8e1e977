#!/usr/bin/env python3
"""The real window program through X key events only: "&Hilfe" / "&Info über Cinaro...",
the About box comes up and goes with Escape, "&Programm" / "&Beenden" ends the program
with exit code 0.

Usage (under an X server, e.g. xvfb-run): about_box_test.py --program P --artifacts DIR
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import XSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="cinaro-about-")
    for sub in ("daten", "bilder", "xxl", "handbuch"):
        os.makedirs(os.path.join(folder, sub))
    shutil.rmtree(args.artifacts, ignore_errors=True)
    x = XSession(args.program, folder, args.artifacts)
    try:
        x.start()
        x.menu("alt+h", "i")
        x.wait_window("Info")
        x.shot("about-box")
        x.key("Escape")
        x.wait_gone("Info")
        code = x.quit()
        assert code == 0, f"exit code {code}"
    except Exception:
        x.shot("failure")
        raise
    finally:
        x.kill()
        shutil.rmtree(folder, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
