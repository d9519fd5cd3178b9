"""Runs the built kidcare program as a player meets it: in a window on a
virtual X display, its sound written to a file by SDL's disk driver, links
caught by a stand-in opener, and real pointer and key input sent through the
X server.

Every wait is on something the program itself says: a line of its --trace
output, or a file it writes. No sleep stands in for synchronisation.
"""

import array
import atexit
import math
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = os.environ.get("KIDCARE", os.path.join(ROOT, "build", "kidcare"))
CONTENT = os.path.join(ROOT, "content")

# How long a step may take before the test gives up: generous, since CI
# machines are slow and shared. A passing test never waits this long.
PATIENCE = float(os.environ.get("KIDCARE_PROGRAM_PATIENCE", "60"))

# SDL's disk driver writes what the mixer makes: 44.1 kHz, 16-bit, stereo.
AUDIO_RATE = 44100
AUDIO_CHANNELS = 2


def _cache_folder():
    """The program keeps the sprites it rasterises between launches in the
    user's cache folder. Every program started from here keeps them beside the
    program under test instead (its build folder: one launch's serve the next,
    as they would in the user's), or in a temporary folder removed at the end
    when that cannot be written, so the tests leave nothing in the home folder
    of whoever runs them."""
    beside = os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "test-cache")
    try:
        os.makedirs(beside, exist_ok=True)
        if os.access(beside, os.W_OK):
            return beside
    except OSError:
        pass
    scratch = tempfile.mkdtemp(prefix="kidcare-cache-")
    atexit.register(shutil.rmtree, scratch, True)
    return scratch


os.environ["XDG_CACHE_HOME"] = _cache_folder()


class ProgramFailed(AssertionError):
    pass


class Display:
    """A virtual X display of its own (Xvfb picks a free number and says it)."""

    def __init__(self, width=1920, height=1200):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    raise ProgramFailed("Xvfb stopped before it was ready")
                number += chunk
        self.name = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=PATIENCE)


class WindowTest(unittest.TestCase):
    """Tests sharing one virtual display, started for the class."""

    @classmethod
    def setUpClass(cls):
        cls.display = Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()


class Game:
    """The program running with --trace; its output is read line by line."""

    def __init__(self, *args, display=None, settings=None, sound=False, env=None,
                 video="x11", start=True):
        """`settings`: text of a settings file already there when the game
        starts; `sound`: capture the sound in self.sound_file; `start`: False
        to prepare files in self.scratch first, then call start()."""
        self.scratch = tempfile.mkdtemp(prefix="kidcare-program-")
        self.data_dir = os.path.join(self.scratch, "data")
        os.makedirs(self.data_dir)
        self.settings_file = os.path.join(self.data_dir, "settings.json")
        if settings is not None:
            with open(self.settings_file, "w") as f:
                f.write(settings)
        self.sound_file = os.path.join(self.scratch, "sound.raw") if sound else None
        self.links_file = os.path.join(self.scratch, "links.txt")
        opener_dir = os.path.join(self.scratch, "bin")
        os.makedirs(opener_dir)
        # The stand-in for the desktop's opener: it writes down each address.
        opener = os.path.join(opener_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write('#!/bin/sh\nprintf "%s\\n" "$1" >> "$KIDCARE_LINKS"\n')
        os.chmod(opener, 0o755)

        e = dict(os.environ)
        e.update({
            "SDL_VIDEODRIVER": video,
            "SDL_AUDIODRIVER": "disk" if sound else "dummy",
            "PATH": opener_dir + os.pathsep + e.get("PATH", ""),
            "KIDCARE_LINKS": self.links_file,
        })
        if sound:
            e["SDL_DISKAUDIOFILE"] = self.sound_file
        if display:
            e["DISPLAY"] = display.name
        if env:
            e.update(env)
        self.display = display
        self.env = e
        self.args = args
        self.proc = None
        self.lines = []
        self.errors = []
        self.seen = 0  # lines before this index have been consumed by waits
        self._changed = threading.Condition()
        self._readers = []
        self._window = None
        if start:
            self.start()

    def start(self):
        cmd = [PROGRAM, "--content", CONTENT, "--data-dir", self.data_dir, "--trace", *self.args]
        self.proc = subprocess.Popen(cmd, env=self.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, cwd=self.scratch)
        self._readers = [
            threading.Thread(target=self._read, args=(self.proc.stdout, self.lines), daemon=True),
            threading.Thread(target=self._read, args=(self.proc.stderr, self.errors), daemon=True),
        ]
        for r in self._readers:
            r.start()

    def _read(self, stream, into):
        for line in stream:
            with self._changed:
                into.append(line.rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    def output(self):
        return "\n".join(self.lines) + "\n--- stderr ---\n" + "\n".join(self.errors)

    def wait_for(self, pattern, timeout=PATIENCE):
        """Waits for the next output line (after those already waited for)
        that matches; returns the match."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                while self.seen < len(self.lines):
                    line = self.lines[self.seen]
                    self.seen += 1
                    m = rx.search(line)
                    if m:
                        return m
                if self.proc.poll() is not None and not any(r.is_alive() for r in self._readers):
                    raise ProgramFailed(f"the program ended (code {self.proc.returncode}) "
                                        f"before printing /{pattern}/:\n{self.output()}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise ProgramFailed(f"no line /{pattern}/ within {timeout} s:\n"
                                        f"{self.output()}")
                self._changed.wait(min(left, 1.0))

    def wait_seconds(self, n):
        """Waits until at least `n` whole seconds of game time have passed
        from here, on the program's clock lines."""
        for _ in range(n + 1):
            self.wait_for(r"^trace: second \d+$")

    def lines_matching(self, pattern, since=0):
        rx = re.compile(pattern)
        with self._changed:
            return [l for l in self.lines[since:] if rx.search(l)]

    def mark(self):
        """Where the output stands now (for lines_matching)."""
        with self._changed:
            return len(self.lines)

    def wait_for_sound(self, seconds, timeout=PATIENCE):
        """Waits until the sound file has grown by `seconds` of sound from
        here: the disk driver writes at the pace a device would play."""
        frame = 2 * AUDIO_CHANNELS
        want = os.path.getsize(self.sound_file) + int(seconds * AUDIO_RATE) * frame
        deadline = time.monotonic() + timeout
        while os.path.getsize(self.sound_file) < want:
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise ProgramFailed(f"under {seconds} s more sound was written:\n" + self.output())
            time.sleep(0.05)  # polling a file the driver writes, not a guess at timing

    # --- input through the X server ---

    def _xdotool(self, *args):
        out = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                             timeout=PATIENCE)
        if out.returncode != 0:
            raise ProgramFailed(f"xdotool {' '.join(args)} failed: {out.stderr}")
        return out.stdout

    def window(self):
        if self._window is None:
            ids = self._xdotool("search", "--sync", "--pid", str(self.proc.pid)).split()
            self._window = ids[-1]
            self._xdotool("windowfocus", "--sync", self._window)
        return self._window

    def tap(self, *points):
        """Taps each point (window points from the top left) in one burst:
        press and release as fast as the X server takes them."""
        w = self.window()
        args = []
        for x, y in points:
            # Not "click", which waits between press and release.
            args += ["mousemove", "--window", w, str(int(x)), str(int(y)),
                     "mousedown", "1", "mouseup", "1"]
        self._xdotool(*args)

    def hide(self):
        """Takes the window off the screen, as going to the background does."""
        self._xdotool("windowunmap", "--sync", self.window())

    def show(self):
        self._xdotool("windowmap", "--sync", self.window())

    def resize(self, width, height):
        """Gives the window a new size, as turning a phone or tablet does."""
        self._xdotool("windowsize", "--sync", self.window(), str(width), str(height))

    def key(self, name):
        self.window()
        self._xdotool("key", name)

    # --- the end ---

    def quit(self):
        """Asks the program to close, as a window manager would, and waits."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
        return self.finish()

    def finish(self):
        try:
            self.proc.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise ProgramFailed("the program did not end:\n" + self.output())
        for r in self._readers:
            r.join(timeout=PATIENCE)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return self.proc.returncode

    def stored_settings(self):
        import json
        with open(self.settings_file) as f:
            return json.load(f)

    def links(self):
        if not os.path.exists(self.links_file):
            return []
        with open(self.links_file) as f:
            return [l.rstrip("\n") for l in f]

    def wait_for_link(self, timeout=PATIENCE):
        """The stand-in opener runs apart from the program: wait for its file."""
        deadline = time.monotonic() + timeout
        while not self.links():
            if time.monotonic() > deadline:
                raise ProgramFailed("the stand-in opener was never called:\n" + self.output())
            time.sleep(0.05)  # polling a file the opener writes, not a guess at timing
        return self.links()

    def close(self):
        if self.proc:
            if self.proc.poll() is None:
                self.proc.kill()
            self.finish()
        shutil.rmtree(self.scratch, ignore_errors=True)


def locate(scene, names, at, size=(1280, 720), extra=()):
    """Where objects are on the screen at a moment of game time (window
    points from the top left), from the program's own layout."""
    with tempfile.TemporaryDirectory(prefix="kidcare-locate-") as data:
        # Settings of its own: the user's are neither read nor written.
        cmd = [PROGRAM, "--content", CONTENT, "--data-dir", data, "--scene", scene,
               "--at", str(at), "--size", f"{size[0]}x{size[1]}", *extra]
        for n in names:
            cmd += ["--locate", n]
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=PATIENCE,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if out.returncode != 0:
        raise ProgramFailed(f"--locate failed: {out.stderr}")
    places = {}
    for line in out.stdout.splitlines():
        m = re.match(r"locate: (.+) (-?\d+) (-?\d+)$", line)
        if m:
            places[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return places


def sound_levels(path, window_seconds=0.5):
    """RMS of the captured sound over consecutive windows, in dBFS (-inf for
    digital silence)."""
    with open(path, "rb") as f:
        samples = array.array("h", f.read())
    per = int(AUDIO_RATE * window_seconds) * AUDIO_CHANNELS
    levels = []
    for start in range(0, len(samples) - per + 1, per):
        chunk = samples[start:start + per]
        rms = math.sqrt(sum(s * s for s in chunk) / len(chunk))
        levels.append(20 * math.log10(rms / 32768) if rms > 0 else float("-inf"))
    return levels


def read_png(path):
    """Decodes the program's own 8-bit RGB or RGBA PNG screenshots:
    returns (width, height, rows of (r, g, b) tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ProgramFailed(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width = int.from_bytes(body[0:4], "big")
            height = int.from_bytes(body[4:8], "big")
            depth, colour, interlace = body[8], body[9], body[12]
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ProgramFailed(f"{path}: only 8-bit RGB(A) PNGs are read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 0xFF
            elif filt == 2:
                line[i] = (line[i] + b) & 0xFF
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def write_recording(path, scene, size, frames, seed=1):
    """A recording in the program's --record format: `frames` is a list of
    (duration, [events]) with events like ("down", x, y) in screen pixels
    from the bottom left, as the program records them."""
    import json
    out = {"version": 1, "seed": seed, "scene": scene, "screen": list(size),
           "frames": [[dt, [list(e) for e in events]] for dt, events in frames]}
    with open(path, "w") as f:
        json.dump(out, f)
