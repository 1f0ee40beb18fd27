#!/usr/bin/python3
"""Uses Tintrex as a screen reader does, over the AT-SPI bus (see scripts/check-atspi.sh).

Prints what a screen reader hears at each step (the focused object's role, name and
description) and ends with status 1 when any check failed. Every wait is bounded.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

WAIT_SECONDS = 10
# Under the C locale the eye sees Russian, and a screen reader, speaking English, hears English.
PROMPT_LABEL = "Enter the HTML colour code, for example ACAC96"
BAD_CODE_MESSAGE = "Invalid colour code!"

failures = []
focus_events = []  # (role, name, description) of each object the bus said took the focus, in order
focused = []  # ... and the objects themselves
menus_shown = []  # the popup menus the bus said were shown


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe):
    """The first true value of probe() within WAIT_SECONDS; a failure and None otherwise."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        pump()
        try:
            result = probe()
        except GLib.Error:
            result = None  # the object went away or is not there yet
        if result:
            return result
        if time.monotonic() > deadline:
            check(False, "within %d s: %s" % (WAIT_SECONDS, what))
            return None
        time.sleep(0.05)


def on_showing(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
        menus_shown.append(event.source)


def describe(obj):
    return (obj.getRoleName(), obj.name, obj.description)


def on_focus(event):
    if event.detail1:
        focus_events.append(describe(event.source))
        focused.append(event.source)


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda o: o.getRole() == role and (name is None or o.name == name), breadth_first=True
    )


def has_state(obj, state):
    return obj.getState().contains(state)


def do_action(obj, name):
    action = obj.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if not check(name in names, "%s %r offers %r (has %s)" % (obj.getRoleName(), obj.name, name, names)):
        return
    action.doAction(names.index(name))


def focused_now(app):
    """The innermost focused object in the active top-level window, as the bus reports it now;
    Qt also calls focused a container whose focus is handed to a child."""
    def innermost(obj):
        inner = next((c for c in obj if c is not None and has_state(c, pyatspi.STATE_FOCUSED)), None)
        return innermost(inner) if inner else obj

    for window in app:
        if window is not None and has_state(window, pyatspi.STATE_ACTIVE):
            outer = pyatspi.findDescendant(window, lambda o: has_state(o, pyatspi.STATE_FOCUSED), breadth_first=True)
            return innermost(outer) if outer else None
    return None


def heard(app, step):
    """Prints what a screen reader would say of the focused object after a step."""
    pump()
    obj = focused_now(app)
    role, name, description = describe(obj) if obj else ("(nothing focused)", "", "")
    print("HEARD %-26s %s | %s | %s" % (step + ":", role, name, description), flush=True)


def press_keys(keysym, modifiers=0):
    """A key as the keyboard gives it, with modifiers (an X modifier mask) held down."""
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def text_of(obj):
    return obj.queryText().getText(0, -1)


def top_level(app, role, name=None):
    for child in app:
        if child is not None and child.getRole() == role and (name is None or child.name == name):
            return child
    return None


def main():
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("Tintrex on the bus", lambda: next((a for a in desktop if a and a.name == "Tintrex"), None))
    if not app:
        return
    frame = wait_for("the main window as a frame", lambda: top_level(app, pyatspi.ROLE_FRAME))
    if not frame:
        check(False, "top-level roles: %s" % [c.getRoleName() for c in app])
        return
    check(frame.name == "Tintrex v2.0", "window named %r" % frame.name)
    wait_for("the window active", lambda: has_state(frame, pyatspi.STATE_ACTIVE))

    preview = find(frame, pyatspi.ROLE_CANVAS)
    field = find(frame, pyatspi.ROLE_ENTRY, "HTML code") or find(frame, pyatspi.ROLE_TEXT, "HTML code")
    check(preview is not None and field is not None, "preview and code field (%s) found" % (field.getRoleName() if field else None))
    if preview is None or field is None:
        return
    wait_for("the focus on the preview at start", lambda: has_state(preview, pyatspi.STATE_FOCUSED))
    heard(app, "window opened")

    bars = {}
    for name in ("Red", "Green", "Blue"):
        bar = find(frame, pyatspi.ROLE_SCROLL_BAR, name)
        if not check(bar is not None, "scroll bar %r" % name):
            return
        value = bar.queryValue()
        check(
            (value.minimumValue, value.maximumValue, value.currentValue) == (0, 255, 0),
            "%s runs 0-255 from 0: %s" % (name, (value.minimumValue, value.maximumValue, value.currentValue)),
        )
        bars[name] = bar

    # A channel set through the Value interface refreshes everything and hands the focus
    # back to the preview, from the bar where the user had put it.
    do_action(bars["Red"], "setfocus")
    wait_for("the focus on the red bar", lambda: has_state(bars["Red"], pyatspi.STATE_FOCUSED))
    heard(app, "red bar focused")
    focus_events.clear()
    bars["Red"].queryValue().currentValue = 200
    wait_for("the code field showing #C80000", lambda: text_of(field) == "#C80000")
    wait_for("the preview saying #C80000", lambda: preview.name.startswith("#C80000 background"))
    check(text_of(field) == "#C80000", "code field reads %r" % text_of(field))
    check("Contrast" in preview.name, "preview gives the contrast: %r" % preview.name)
    wait_for("the focus on the preview after the change", lambda: has_state(preview, pyatspi.STATE_FOCUSED))
    wait_for("a focus event for the preview", lambda: focus_events and focus_events[-1][0] == "canvas")
    heard(app, "red set to 200")

    # The code field: readable, not editable, and every edit refused even when asked directly.
    check(not has_state(field, pyatspi.STATE_EDITABLE), "code field not editable")
    check(has_state(field, pyatspi.STATE_READ_ONLY), "code field read only")
    check("EditableText" not in Atspi.Accessible.get_interfaces(field), "code field offers no EditableText")
    # Qt's bridge routes these to the field whatever it offers, and answers true whatever happened.
    attempts = (
        ("set text", lambda: Atspi.EditableText.set_text_contents(field, "#123456")),
        ("insert", lambda: Atspi.EditableText.insert_text(field, 0, "12", 2)),
        ("delete", lambda: Atspi.EditableText.delete_text(field, 0, 3)),
        ("cut", lambda: Atspi.EditableText.cut_text(field, 0, 3)),
    )
    for what, attempt in attempts:
        try:
            attempt()
        except GLib.Error:
            pass  # refused outright: as good
        check(text_of(field) == "#C80000", "code field still #C80000 after %s: %r" % (what, text_of(field)))

    # The check box through its action, and back.
    box = find(frame, pyatspi.ROLE_CHECK_BOX, "Text")
    if check(box is not None, "check box 'Text'"):
        do_action(box, "toggle")
        wait_for("the check box ticked", lambda: has_state(box, pyatspi.STATE_CHECKED))
        do_action(box, "toggle")
        wait_for("the check box cleared", lambda: not has_state(box, pyatspi.STATE_CHECKED))
        heard(app, "check box toggled twice")

    link = find(frame, pyatspi.ROLE_LINK)
    if check(link is not None, "logo link"):
        check("https://korvane.example/tintrex/" in link.description, "logo gives its address: %r" % link.description)

    prompt_code(app, frame, field, preview)
    undo_and_recent(app, field, preview)


def open_prompt(app, frame):
    button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "HTML to Color")
    if not check(button is not None, "button 'HTML to Color'"):
        return None
    do_action(button, "press")
    prompt = wait_for("the code prompt", lambda: top_level(app, pyatspi.ROLE_DIALOG, "HTML to Color"))
    if prompt:
        check(find(prompt, pyatspi.ROLE_LABEL, PROMPT_LABEL) is not None, "prompt says %r" % PROMPT_LABEL)
    return prompt


def answer_prompt(app, prompt, code):
    entry = find(prompt, pyatspi.ROLE_ENTRY) or find(prompt, pyatspi.ROLE_TEXT)
    ok = find(prompt, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if not check(entry is not None and ok is not None, "prompt has its field and OK"):
        return
    wait_for("the focus in the prompt's field", lambda: has_state(entry, pyatspi.STATE_FOCUSED))
    heard(app, "prompt open")
    entry.queryEditableText().setTextContents(code)
    wait_for("the prompt's field reading %s" % code, lambda: text_of(entry) == code)
    do_action(ok, "press")


def prompt_code(app, frame, field, preview):
    focus_events.clear()
    prompt = open_prompt(app, frame)
    if not prompt:
        return
    answer_prompt(app, prompt, "1E88E5")
    wait_for("the prompt closed", lambda: top_level(app, pyatspi.ROLE_DIALOG, "HTML to Color") is None)
    wait_for("the code field showing #1E88E5", lambda: text_of(field) == "#1E88E5")
    check(
        preview.name == "#1E88E5 background ≈ dodgerblue (ΔE 4.2), #FFFFFF word. Contrast 3.6:1, fail, APCA Lc −69",
        "preview says #1E88E5: %r" % preview.name,
    )
    wait_for("the focus on the preview after the code", lambda: has_state(preview, pyatspi.STATE_FOCUSED))
    wait_for("a focus event for the preview", lambda: focus_events and focus_events[-1][0] == "canvas")
    heard(app, "code 1E88E5 applied")

    prompt = open_prompt(app, frame)
    if not prompt:
        return
    answer_prompt(app, prompt, "12345G")
    alert = wait_for("the bad code's message", lambda: top_level(app, pyatspi.ROLE_ALERT))
    if not alert:
        check(False, "top-level roles: %s" % [c.getRoleName() for c in app])
        return
    check(find(alert, pyatspi.ROLE_LABEL, BAD_CODE_MESSAGE) is not None, "alert says %r" % BAD_CODE_MESSAGE)
    ok = find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
    wait_for("the focus on the alert's OK", lambda: ok is not None and has_state(ok, pyatspi.STATE_FOCUSED))
    heard(app, "bad code 12345G")
    if ok:
        do_action(ok, "press")
    wait_for("the alert closed", lambda: top_level(app, pyatspi.ROLE_ALERT) is None)
    check(text_of(field) == "#1E88E5", "bad code changed nothing: %r" % text_of(field))
    wait_for("the window active again", lambda: has_state(frame, pyatspi.STATE_ACTIVE))
    heard(app, "message closed")


CONTROL = 4  # X modifier mask
KEY_Z, KEY_Y, KEY_MENU, KEY_DOWN, KEY_ESCAPE = 0x7A, 0x79, 0xFF67, 0xFF54, 0xFF1B


def undo_and_recent(app, field, preview):
    """Undo and redo are heard as any other move; the menu names its recent colours by their code."""
    focus_events.clear()
    press_keys(KEY_Z, CONTROL)
    wait_for("the code field back at #C80000 after Ctrl+Z", lambda: text_of(field) == "#C80000")
    check(preview.name.startswith("#C80000 background"), "preview says #C80000: %r" % preview.name)
    wait_for("the focus on the preview after the undo", lambda: has_state(preview, pyatspi.STATE_FOCUSED))
    heard(app, "Ctrl+Z")

    # A menu is no child of the application on the bus; a screen reader meets it through its entries' focus.
    focused.clear()
    menus_shown.clear()
    press_keys(KEY_MENU)
    wait_for("the forms menu shown", lambda: menus_shown)
    press_keys(KEY_DOWN)
    item = wait_for("an entry of the forms menu focused", lambda: next(
        (o for o in reversed(focused) if o.getRole() == pyatspi.ROLE_MENU_ITEM), None))
    menu = item.parent if item else None

    if menu:
        entries = [item.name for item in menu if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM]
        print("HEARD %-26s %s" % ("menu entries:", entries), flush=True)
        # Apart from the forms, which show the same codes: the recent colour as what choosing it does.
        check("Apply #1E88E5" in entries, "the menu names the typed colour by what choosing it does: %s" % entries)
        # A named menu inside the window, at its place among the window's children: reported as
        # the application's, which does not list it, Orca took it for a window of its own.
        window = menu.parent
        check(menu.name == "Copy as" and window is not None and window.getRole() == pyatspi.ROLE_FRAME
              and window[menu.getIndexInParent()] == menu,
              "the menu is named and a child of the window: %r in %r" % (menu.name, window))
        heading = next((i for i in menu if i is not None and i.name == "Recent colours"), None)
        check(heading is not None and not heading.getState().contains(pyatspi.STATE_FOCUSABLE)
              and not heading.getState().contains(pyatspi.STATE_ENABLED),
              "the recent colours' heading is there, and cannot be chosen or focused")
        check(entries.count("#C80000") == 1, "the current colour only as its written form: %s" % entries)
        press_keys(KEY_ESCAPE)
        wait_for("the menu closed", lambda: not has_state(menu, pyatspi.STATE_SHOWING))

    focus_events.clear()
    press_keys(KEY_Y, CONTROL)
    wait_for("the code field at #1E88E5 again after Ctrl+Y", lambda: text_of(field) == "#1E88E5")
    wait_for("the focus on the preview after the redo", lambda: has_state(preview, pyatspi.STATE_FOCUSED))
    heard(app, "Ctrl+Y")


if __name__ == "__main__":
    main()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)

