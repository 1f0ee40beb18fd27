#!/usr/bin/python3
"""Walks through Tintrex from the keyboard and checks what Orca speaks (see scripts/check-orca.sh).

Usage: walk.py TINTREX ORCA_PREFS_DIR LOG_COPY

Starts Orca on its preferences folder, then Tintrex as a user would. Orca writes its debug log
line by line only to a terminal, so it gets one, and the walk reads what Orca writes there as it
comes (and keeps a copy in LOG_COPY).

Each step sends its keys with xdotool and waits for Orca to have handled each of them. Then it
waits for what must be heard, and for a barrier: a lone Shift, which reaches Orca only after every
event Tintrex sent before it, followed by Orca working off its queue. What Orca spoke from the
first key to the barrier belongs to the step. Prints the whole walk as a table and ends with
status 1 when any step failed; every wait is bounded.

The desktop's language is LANG's: C and English hear the texts of each step's hear, never and
once; another language those of its heard_in.
"""
import os
import re
import subprocess
import sys
import threading
import time
import tty
from dataclasses import dataclass, field

WAIT_SECONDS = 10


@dataclass
class Step:
    what: str
    keys: list  # xdotool key names, one chord each
    hear: list = field(default_factory=list)  # each must be in what was spoken
    never: list = field(default_factory=list)  # none of these may be
    once: list = field(default_factory=list)  # each must be spoken exactly once
    # In a language Tintrex has a translation for, other than English: what must be heard instead,
    # Orca's own words in that language too. A step with none for the language is only listed.
    heard_in: dict = field(default_factory=dict)


RIGHT, LEFT = ["Right"], ["Left"]
STEPS = [
    Step("window opens", [], hear=["Tintrex v2.0 frame", "#000000 background", "Contrast 21:1, AAA"],
         heard_in={"ru": ["Tintrex v2.0", "Фон #000000", "Контраст 21:1, AAA"]}),
    Step("preview: Ctrl+Z, nothing to undo", ["ctrl+z"], hear=["Nothing to undo"], never=["Red", "#000000"]),
    Step("to the red bar", ["Tab"], hear=["Red scroll bar 0"], heard_in={"ru": ["Красный", "Красный канал, от 0 до 255"]}),
    Step("red bar: Right", RIGHT, hear=["Red 1", "#010000 background", "Contrast 20.9:1, AAA"], never=["#000000"]),
    Step("preview: Right", RIGHT, hear=["Red 2", "#020000"]),
    Step("preview: Right", RIGHT, hear=["Red 3", "#030000"]),
    Step("preview: Right", RIGHT, hear=["Red 4", "#040000"]),
    Step("preview: Right", RIGHT, hear=["Red 5", "#050000"]),
    Step("preview: Left", LEFT, hear=["Red 4", "#040000"]),
    Step("preview: Up, as on the bar", ["Up"], hear=["Red 3", "#030000"]),
    Step("preview: Down", ["Down"], hear=["Red 4", "#040000"]),
    Step("preview: Page Up", ["Page_Up"], hear=["Red 3", "#030000"]),
    Step("preview: Page Down", ["Page_Down"], hear=["Red 4", "#040000"]),
    Step("preview: Home", ["Home"], hear=["Red 0", "#000000"]),
    Step("preview: End", ["End"], hear=["Red 255", "#FF0000", "Contrast 3.9:1, fail"]),
    Step("preview: Shift+F1", ["shift+F1"], hear=["#FF0000", "3.9:1, fail", "APCA"]),
    Step("preview: Tab", ["Tab"], hear=["Red scroll bar 255"]),
    Step("red bar: Shift+F1, as on the preview", ["shift+F1"], hear=["#FF0000", "3.9:1, fail", "APCA"]),
    Step("to the green bar", ["Tab"], hear=["Green scroll bar 0"]),
    Step("green bar: Page Down", ["Page_Down"], hear=["Green 1", "#FF0100"]),
    Step("preview: End moves green", ["End"], hear=["Green 255", "#FFFF00"]),
    # The menu is a menu inside the window, not a window of its own: Orca then took the window's
    # activation behind it for a return to the window, and said its title. Orca 43 says no name
    # and no "menu" for a popup menu around its entry (it has no speech for one as an ancestor).
    Step("preview: Shift+F10", ["shift+F10"], hear=["#FFFF00"], never=["frame"]),
    Step("menu: Escape", ["Escape"], hear=["#FFFF00 background"]),
    Step("preview: Shift+F10 again", ["shift+F10"], hear=["#FFFF00"], never=["frame"]),
    Step("menu: Enter copies", ["Return"], once=["Copied #FFFF00"]),
    Step("preview: Tab", ["Tab"], hear=["Red scroll bar 255"]),
    Step("to the green bar", ["Tab"], hear=["Green scroll bar 255"]),
    Step("to the blue bar", ["Tab"], hear=["Blue scroll bar 0"]),
    # The field's code is selected, for copying, and Orca must say so.
    Step("to the code field", ["Tab"], hear=["HTML code", "#FFFF00 selected"], once=["#FFFF00"]),
    Step("to the check box", ["Tab"], hear=["Text check box not checked"], never=["unselected"]),
    Step("check box: Space ticks", ["space"], hear=["checked"], once=["Text: the next move colours the word"]),
    Step("check box: Space unticks", ["space"], hear=["not checked"],
         once=["Text off: the next move colours the background"]),
    Step("back to the code field", ["shift+Tab"], hear=["HTML code", "#FFFF00 selected"], once=["#FFFF00"]),
    Step("code field: Menu key", ["Menu"], hear=["Copy"], never=["frame"]),
    Step("menu: Escape", ["Escape"], hear=["HTML code", "#FFFF00 selected"]),
    Step("to the check box again", ["Tab"], hear=["Text check box not checked"], never=["unselected"]),
    Step("to the first button", ["Tab"], hear=["Color to HTML push button"], never=["->"]),
    Step("to the second button", ["Tab"], hear=["HTML to Color push button"], never=["->"]),
    # Orca writes the prefilled 000000 as "6 0 characters"; it said one zero short when the
    # field gave it empty attribute runs. Typing replaces it, and Orca must say it is selected.
    Step("code prompt opens", ["space"],
         hear=["HTML to Color dialog", "Enter the HTML colour code, for example ACAC96", "6 0 characters selected"],
         heard_in={"ru": ["HTML в цвет", "Введите HTML-код цвета, например ACAC96"]},
         once=["6 0 characters"], never=[" 5 0 characters", "Введите"]),
    Step("types 1e88e5", list("1e88e5")),
    Step("prompt: Enter", ["Return"], hear=["Contrast 3.6:1, fail"], once=["#1E88E5 background"]),
    Step("preview: Ctrl+Z", ["ctrl+z"], hear=["#FFFF00 background"], never=["#1E88E5"]),
    Step("preview: Ctrl+Y", ["ctrl+y"], hear=["#1E88E5 background"], never=["#FFFF00"]),
    Step("preview: Ctrl+Y, nothing to redo", ["ctrl+y"], hear=["Nothing to redo"], never=["#FFFF00"]),
    Step("preview: Ctrl+C", ["ctrl+c"], once=["Copied #1E88E5"]),
    Step("preview: Ctrl+Shift+C", ["ctrl+shift+c"], once=["Copied 1E88E5"], never=["Copied #"]),
    Step("preview: Ctrl+V of the colour shown", ["ctrl+v"], once=["Already #1E88E5"], never=["Green"]),
    Step("preview: Ctrl+Z back to yellow", ["ctrl+z"], hear=["#FFFF00 background"]),
    Step("preview: Shift+F10 with a recent colour", ["shift+F10"], hear=["#FFFF00"], never=["frame"]),
    # Up wraps round to the last entry, the recent colour: heard as what it does, not as a form.
    Step("menu: Up to the recent colour", ["Up"], once=["Apply #1E88E5"]),
    Step("menu: Up, over the heading", ["Up"], hear=["Colour vision views"], never=["Recent colours"]),
    Step("menu: Up to the harmonies", ["Up"], hear=["Apply a harmony"]),
    Step("menu: Up to the shades", ["Up"], hear=["Apply a shade"]),
    # A shade is heard as what choosing it does.
    Step("menu: Right opens the shades", ["Right"], hear=["Apply #040400, Lightness 10%"],
         heard_in={"ru": ["Взять #040400, Светлота 10%"]}),
    Step("shades: Down", ["Down"], hear=["Lightness 20%"]),
    Step("shades: Left closes them", ["Left"], never=["Lightness"]),
    Step("menu: Down, Down to the colour-vision views", ["Down", "Down"], hear=["Colour vision views"]),
    Step("menu: Enter opens them", ["Return"],
         hear=["Colour vision", "Protanopia: Word #FFFFFF on #FFE600, 1.2:1, fail"],
         heard_in={"ru": ["Цветовое зрение", "Протанопия: Слово #FFFFFF на #FFE600, 1.2:1, не проходит"]}),
    Step("vision: Tab to the next tile", ["Tab"], hear=["Deuteranopia: Word #FFFFFF on #FFF308, 1.1:1, fail"]),
    Step("vision: Escape closes it", ["Escape"], hear=["#FFFF00 background"]),
    Step("preview: Shift+Tab", ["shift+Tab"], hear=["HTML to Color push button"]),
    Step("code prompt again", ["space"], hear=["Enter the HTML colour code, for example ACAC96"]),
    Step("types 12345", list("12345")),
    # OK by Space, which clicks on the release: Enter opens the message on its press, and the
    # message's modal loop keeps the release from Orca, which the walk would wait for.
    Step("prompt: to OK", ["Tab"], hear=["OK push button"]),
    Step("OK on five digits", ["space"], hear=["Invalid colour code!"], never=["Неверный"],
         heard_in={"ru": ["Неверный код цвета!"]}),
    Step("message: Return", ["Return"], hear=["HTML to Color push button"]),
    Step("back to the first button", ["shift+Tab"], hear=["Color to HTML push button"]),
    Step("colour dialog opens", ["space"], hear=["Select Color dialog", "Basic colors"], never=["Screen color picking"]),
    # The grids' cells are heard as they become current, by code and name; Orca heard nothing.
    Step("basic colours: Left", ["Left"], hear=["#55FF00 ≈ lime"]),
    Step("basic colours: Down", ["Down"], hear=["#55FF7F ≈ springgreen"]),
    Step("basic colours: Space picks the cell", ["space"], hear=["selected"]),
    Step("dialog: Tab", ["Tab"], hear=["Pick Screen Color push button"]),
    # Qt's picker label, whose changes Orca never speaks, and the colour under the pointer, as a
    # notification of the dialog's (Orca sometimes reads the label with the dialog too).
    Step("Pick Screen Color: Space", ["space"], hear=["notification Cursor at", "Press ESC to cancel. #55FF7F"]),
    Step("picking: Escape cancels it", ["Escape"], never=["Color to HTML"]),
    Step("dialog: Tab back to the picker", ["Tab"], hear=["Pick Screen Color push button"]),
    Step("dialog: Tab to the custom colours", ["Tab"], hear=["Custom colors", "List with 16 items"]),
    Step("custom colours: Right", ["Right"], hear=["#FFFFFF = white"]),
    Step("dialog: Tab", ["Tab"], hear=["Add to Custom Colors push button"]),
    Step("Add to Custom Colors: Space", ["space"], once=["Added #55FF7F to the custom colours"]),
    # Past the six spin boxes to the HTML field, heard whole: Qt's interface gave "#fefff" for #feffff.
    Step("dialog: Tab to the HTML field", ["Tab"] * 7, hear=["HTML: text", "#55ff7f selected"]),
    Step("dialog: Escape", ["Escape"], hear=["Color to HTML push button"]),
]

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{[^{}]*\})?\s*$")
PRUNED = re.compile(r"EVENT MANAGER: (\d+) events pruned")
KEY_BLOCK = re.compile(r"^(vvvvv|\^\^\^\^\^) PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT: '(.*)' \(\d+\)")


class OrcaLog:
    """What Orca's debug log says, read as it grows: speech, keys handled and its event queue."""

    def __init__(self, copy_path):
        self.master, self.terminal = os.openpty()
        tty.setraw(self.terminal)
        self.copy_path = copy_path
        self.copy = open(copy_path, "wb")
        self.lock = threading.Lock()
        self.received = b""
        self.partial = ""
        self.records = []  # (kind, value): speech, press-start, press-end, release-end, queued, dequeued
        threading.Thread(target=self._drain, daemon=True).start()

    def copy_of(self, what):
        return open("%s.%s" % (self.copy_path, what), "wb")

    def path(self):
        return os.ttyname(self.terminal)

    def _drain(self):
        """Keeps Orca from blocking on a full terminal."""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.copy.write(data)
            self.copy.flush()
            with self.lock:
                self.received += data

    def read(self):
        with self.lock:
            data, self.received = self.received, b""
        self.partial += data.decode("utf-8", errors="replace")
        *lines, self.partial = self.partial.split("\n")
        for line in lines:
            if "SPEECH OUTPUT: '" in line:
                match = SPEECH.search(line)
                self.records.append(("speech", match.group(1) if match else line))
            elif "EVENT MANAGER: Queueing " in line:
                self.records.append(("queued", None))
            elif "EVENT MANAGER: Dequeued " in line:
                self.records.append(("dequeued", 1))
            elif PRUNED.search(line):  # dropped unhandled in a flood of events
                self.records.append(("dequeued", int(PRUNED.search(line).group(1))))
            else:
                match = KEY_BLOCK.match(line)
                if match:
                    edge = "start" if match.group(1) == "vvvvv" else "end"
                    kind = "press" if match.group(2) == "PRESSED" else "release"
                    self.records.append(("%s-%s" % (kind, edge), match.group(3)))
        return self.records

    def count(self, kind, end=None):
        return sum(value if kind == "dequeued" else 1 for k, value in self.records[:end] if k == kind)


def wait_for(log, probe):
    """True once probe() holds, False after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        log.read()
        if probe():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)


def press(log, chord):
    """Sends one chord and waits until Orca has handled the release of each of its keys."""
    first, released = len(log.records), log.count("release-end")
    keys = chord.split("+")
    subprocess.run(["xdotool", "key", "--clearmodifiers", chord], check=True)
    if wait_for(log, lambda: log.count("release-end") >= released + len(keys)):
        return True
    # A key that closes a window is released where the focus goes next, which Orca may not hear
    # from yet, and then never hears of it (seen on a busy machine, for Return in the prompt and
    # Escape in the colour dialog); the press of its last key is then all there is to wait for.
    return key_record(log, "press-end", keys[-1], first) is not None


def key_record(log, kind, key, first):
    """Where, from first on, the records hold Orca's handling of that key (Orca names Shift
    "Shift_L"), or None."""
    return next((i for i in range(first, len(log.records))
                 if log.records[i][0] == kind and log.records[i][1].lower().startswith(key.lower())), None)


def barrier(log):
    """Sends a lone Shift and waits until Orca has worked off every event queued before it arrived.
    Gives the records' index where the barrier's own key began, and where it ended."""
    start = len(log.records)
    if not press(log, "shift"):
        return None
    begin = key_record(log, "press-start", "shift", start)
    end = None if begin is None else key_record(log, "press-end", "shift", begin)
    if end is None:
        return None
    queued = log.count("queued", begin)
    if not wait_for(log, lambda: log.count("dequeued") >= queued):
        return None
    return begin, end


def spoken(log, start, skip=None):
    return [
        value
        for i, (kind, value) in enumerate(log.records[start:], start)
        if kind == "speech" and not (skip and skip[0] <= i <= skip[1])
    ]


def heard_all(texts, wanted):
    joined = "\n".join(texts)
    return all(w in joined for w in wanted)


# C and English desktops hear the same; another language, its own texts.
LANGUAGE = re.split(r"[_.@]", os.environ.get("LANG", "C"))[0]
if LANGUAGE in ("C", "POSIX", "en"):
    LANGUAGE = None


def expected(step):
    """What the step must hear, must not and must once, in the desktop's language."""
    if LANGUAGE is None:
        return step.hear, step.never, step.once
    return step.heard_in.get(LANGUAGE, []), [], []


def run_step(log, step):
    """Runs one step; gives what Orca spoke and the list of what went wrong."""
    hear, never, once = expected(step)
    problems = []
    start = len(log.records)
    for chord in step.keys:
        if not press(log, chord):
            problems.append("Orca never handled %s" % chord)
            break
    wait_for(log, lambda: heard_all(spoken(log, start), hear + once))
    skip = barrier(log)
    if skip is None:
        problems.append("Orca did not work off its events within %d s" % WAIT_SECONDS)
    texts = spoken(log, start, skip)
    joined = "\n".join(texts)
    problems += ["not heard: %r" % w for w in hear if w not in joined]
    problems += ["heard, and should not be: %r" % w for w in never if w in joined]
    problems += ["heard %d times, not once: %r" % (joined.count(w), w) for w in once if joined.count(w) != 1]
    return texts, problems


def start(log, tintrex, prefs):
    """Orca, on its own empty preferences folder, then Tintrex once Orca speaks."""
    orca = subprocess.Popen(
        ["orca", "--user-prefs", prefs, "--debug-file", log.path()],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    deadline = time.monotonic() + 60
    # Its greeting, "Screen reader on." in English, in the desktop's language.
    while not any(kind == "speech" for kind, _ in log.read()):
        if time.monotonic() > deadline or orca.poll() is not None:
            print("FAIL Orca did not start speaking", flush=True)
            return orca, None
        time.sleep(0.05)
    # Qt's own complaints, apart from what Orca says.
    return orca, subprocess.Popen([tintrex], stdout=subprocess.DEVNULL, stderr=log.copy_of("tintrex"))


def main():
    tintrex, prefs, copy = sys.argv[1:4]
    log = OrcaLog(copy)
    orca, program = start(log, tintrex, prefs)
    try:
        return walk(log) if program else 1
    finally:
        for process in (program, orca):
            if process:
                process.terminate()
                process.wait()


def walk(log):
    failed = 0
    table = []
    for number, step in enumerate(STEPS, 1):
        texts, problems = run_step(log, step)
        keys = " ".join(step.keys) or "-"
        table.append("| %d | %s | %s | %s |" % (number, step.what, keys, " ".join('"%s"' % t for t in texts)))
        if problems:
            failed += 1
            print("FAIL %d %s (%s): %s" % (number, step.what, keys, "; ".join(problems)), flush=True)
            print("     Orca spoke: %s" % (texts or "nothing"), flush=True)
        else:
            print("ok   %d %s (%s)" % (number, step.what, keys), flush=True)
    print("\n| step | what | keys | Orca spoke |\n|---|---|---|---|")
    print("\n".join(table))
    print("%d of %d steps failed" % (failed, len(STEPS)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
