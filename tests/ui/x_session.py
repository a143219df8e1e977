"""Drives the real window program on an X display through xdotool, as a user would.

Shared by the window tests: starting the program in a program folder, finding its
windows by title, keys and text, waiting by polling (never by long fixed sleeps),
screenshots and a look at the pixels of a window's region.
"""
import os
import re
import shutil
import subprocess
import tempfile
import time


class DriveError(AssertionError):
    pass


def run(args, check=True, **kw):
    done = subprocess.run(args, capture_output=True, text=True, **kw)
    if check and done.returncode != 0:
        raise DriveError(f"{' '.join(map(str, args))} failed ({done.returncode}): {done.stderr.strip()}")
    return done


def poll(what, test, timeout=15.0, step=0.1):
    """Calls test() until it returns something true; raises with `what` on time-out."""
    start = time.monotonic()
    end = start + timeout
    while True:
        result = test()
        if result:
            if time.monotonic() - start > 3:
                print(f"  (waited {time.monotonic() - start:.1f}s for {what})", flush=True)
            return result
        if time.monotonic() > end:
            raise DriveError(f"timed out waiting for {what}")
        time.sleep(step)


class Image:
    """A screenshot as RGB bytes (from a binary PPM)."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise DriveError("not a binary PPM picture")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def dark_pixels(self, x0, y0, x1, y1, below=128):
        """Counts pixels of the rectangle whose brightest channel is below `below` (text, lines)."""
        count = 0
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                if max(self.pixel(x, y)) < below:
                    count += 1
        return count


class XSession:
    def __init__(self, program, folder, artifacts, log=print):
        self.program = program
        self.folder = folder
        self.artifacts = artifacts
        self.log = log
        self.process = None
        self.main = None
        os.makedirs(artifacts, exist_ok=True)
        # The program's own home and runtime folder: Qt keeps dialog history and settings
        # there, not in the home of whoever runs the tests.
        self.home = tempfile.mkdtemp(prefix="cinaro-home-")

    # --- xdotool --------------------------------------------------------------------------
    def xdo(self, *args, check=True):
        return run(["xdotool", *map(str, args)], check=check).stdout.strip()

    def windows(self, title):
        """Visible windows of the program whose title matches the regular expression."""
        if not self.process:
            return []
        out = self.xdo("search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name", title, check=False)
        return [w for w in out.split() if w]

    def title(self, window):
        return self.xdo("getwindowname", window, check=False)

    def focused_title(self):
        done = run(["xdotool", "getwindowfocus", "getwindowname"], check=False)
        return done.stdout.strip() if done.returncode == 0 else ""

    def wait_window(self, title, timeout=15):
        """Waits for a visible window titled exactly `title` and makes sure it has the focus.

        A dialog that opens while another one closes may lose the focus to the root
        window when there is no window manager; the user would click on it."""
        pattern = "^" + re.escape(title) + "$"

        def up():
            found = self.windows(pattern)
            if found and self.focused_title() == "":
                self.xdo("windowfocus", "--sync", found[0], check=False)
            return found and self.focused_title() == title and found[0]

        return poll(f'window "{title}" with the focus (focus: "{self.focused_title()}")', up, timeout)

    def wait_replaced(self, title, old, timeout=15):
        """Waits until the window `old` has closed and another one titled `title` has the focus."""
        self.wait_gone(title, old, timeout)
        pattern = "^" + re.escape(title) + "$"
        poll(f'another window "{title}"', lambda: [w for w in self.windows(pattern) if w != old], timeout)
        return self.wait_window(title, timeout)

    def wait_gone(self, title, window=None, timeout=15):
        """Waits until no window titled `title` is shown; with `window`, until that one is not."""
        pattern = "^" + re.escape(title) + "$"
        poll(f'window "{title}" to close',
             lambda: window not in self.windows(pattern) if window else not self.windows(pattern), timeout)

    def wait_main(self, title="Cinaro", timeout=15):
        """Waits until the main window carries `title` and has the focus.

        Without a window manager nobody hands the focus back to the main window when a
        dialog closes; the user would click on it, the test gives it the focus."""

        def back():
            if self.title(self.main) != title or self.windows("^(?!" + re.escape(title) + "$)"):
                return False
            if self.focused_title() != title:
                self.xdo("windowfocus", "--sync", self.main, check=False)
            return self.focused_title() == title

        poll(f'main window titled "{title}" alone (now "{self.title(self.main)}", focus "{self.focused_title()}")',
             back, timeout)

    def menu(self, bar_key, *item_keys):
        """Opens a menu of the main window by its access key, then sends the keys that pick the item.

        The popup is a window of its own that is not always named or marked with the program's
        process id when it first shows: it is told by being new on this test's own display."""
        shown = lambda: set(self.xdo("search", "--onlyvisible", "--name", "", check=False).split())
        before = shown()
        self.key(bar_key)
        popups = poll(f"the menu of {bar_key}", lambda: shown() - before, timeout=10)
        self.key(*item_keys)
        poll(f"the menu of {bar_key} to close", lambda: not (shown() & popups), timeout=10)

    def key(self, *keys, delay=60):
        self.xdo("key", "--delay", delay, *keys)

    def type(self, text, delay=25):
        self.xdo("type", "--delay", delay, text)

    def click(self, x, y):
        # (mousemove --sync waits for a motion that never comes when the pointer is already there)
        self.xdo("mousemove", x, y, "click", 1)

    def geometry(self, window):
        values = dict(line.split("=") for line in self.xdo("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # --- pictures ----------------------------------------------------------------------------
    def screen(self):
        return Image(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                    capture_output=True, check=True).stdout)

    def shot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        run(["import", "-window", "root", path])
        self.log(f"  screenshot {path}")
        return path

    # --- the program -------------------------------------------------------------------------
    def start(self, timeout=30):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)  # the real X server, through the xcb platform
        env.pop("XDG_CONFIG_HOME", None)
        env["HOME"] = self.home
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(dir=self.home)  # private (0700), as Qt wants it
        self.output = open(os.path.join(self.artifacts, "program.log"), "a")
        self.process = subprocess.Popen([self.program], cwd=self.folder, env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT)
        self.main = poll("the main window", lambda: (self.windows("^Cinaro$") or [None])[0], timeout)
        self.wait_main()
        return self.main

    def exit_code(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriveError("the program did not end")

    def quit(self, timeout=20):
        """Closes the program through "&Programm" / "&Beenden" and returns its exit code."""
        self.wait_main(self.title(self.main))
        self.menu("alt+p", "b")
        code = self.exit_code(timeout)
        self.process = None
        return code

    def kill(self):
        """Ends the program if it still runs and removes its home."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)
