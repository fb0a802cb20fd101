#!/usr/bin/python3
"""What a screen reader finds in qxClient, read off the accessibility bus (AT-SPI, as
Orca reads it): the main window on both tabs and each dialog opened from its menus
have every interactive control named in words, and moving the music grid's cursor
announces the cell with its column's title and its record's place in the library.

Runs inside a D-Bus session of its own (dbus-run-session), under a private X server,
with the program's folder given by QXCLIENT_HOME (already holding a library of
SONGS songs, whose text file is SONG_FILE).
Usage: screen_reader_walk.py QXCLIENT SONGS SONG_FILE
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

QXCLIENT, SONGS, SONG_FILE = sys.argv[1], int(sys.argv[2]), sys.argv[3]
MAIN_CAPTION = "Qvordex Database Client"
failures = []

# Roles of the controls a user works; a table's, list's, tree's or combo box's items
# are its data and are not walked.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TREE, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_MENU,
    pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_PASSWORD_TEXT,
}
DATA = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE,
        pyatspi.ROLE_COMBO_BOX}
WORD = re.compile(r"[^\W\d_]{2}")


def fail(text):
    print("FAIL: " + text)
    failures.append(text)


def pump(seconds=0.0):
    """Lets the bus deliver what it has (events to the listeners)."""
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while True:
        while ctx.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("FAIL: gave up waiting for " + what)


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def is_control(acc, role):
    # A text counts when it can be typed in or takes the focus (a text to read).
    if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
        state = acc.getState()
        return state.contains(pyatspi.STATE_EDITABLE) or state.contains(pyatspi.STATE_FOCUSABLE)
    return role in INTERACTIVE


def unnamed_controls(root):
    """Lines naming each interactive control under root without a word in its name."""
    found, counted = [], [0]

    def walk(acc, path):
        if acc is None:
            return
        role = acc.getRole()
        name = acc.name or ""
        here = path + [acc.getRoleName() + (" '%s'" % name if name else "")]
        if is_control(acc, role):
            counted[0] += 1
            if not WORD.search(name):
                found.append(" > ".join(here))
        if role in DATA:
            return
        for child in children(acc):
            walk(child, here)

    walk(root, [])
    return found, counted[0]


def check_window(label, window):
    found, counted = unnamed_controls(window)
    print("%s: %d controls" % (label, counted))
    for line in found:
        fail("%s: no name in words: %s" % (label, line))


def find(root, role, name=None, depth=0):
    """The first accessible under root of the role (and name)."""
    if root is None or depth > 30:
        return None
    if root.getRole() == role and (name is None or root.name == name):
        return root
    for child in children(root):
        hit = find(child, role, name, depth + 1)
        if hit is not None:
            return hit
    return None


def click(acc, button=1):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)], check=True)
    pump(0.3)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)
    pump(0.3)


def app_windows(app):
    return [w for w in children(app) if w is not None]


# --- listeners: what a screen reader hears ---------------------------------------
heard = []


def on_event(event):
    try:
        heard.append((event.type, event.source, event.detail1, event.source.name))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:focused", "focus:",
    "object:property-change:accessible-name", "object:property-change:accessible-description",
    "object:active-descendant-changed")

desktop = pyatspi.Registry.getDesktop(0)  # starts the accessibility bus and its registry
env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           QT_ACCESSIBILITY="1")
program = subprocess.Popen([QXCLIENT], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
try:
    app = wait_for("qxClient on the accessibility bus", lambda: next(
        (a for a in children(desktop) if a is not None and a.name == "qxClient"), None), 20)
    main = wait_for("the main window", lambda: next(
        (w for w in app_windows(app) if w.name == MAIN_CAPTION), None), 20)
    pump(1.0)

    # --- the main window on both tabs --------------------------------------------
    tabs = find(main, pyatspi.ROLE_PAGE_TAB_LIST)
    for tab in [t for t in children(tabs) if t.getRole() == pyatspi.ROLE_PAGE_TAB]:
        click(tab)
        pump(0.3)
        check_window("main window, tab " + tab.name, main)

    # --- each dialog, opened from the menus as a person opens it ---------------------
    menus = [("File", "Import Music"), ("File", "Export Music Data"),
             ("File", "Empty Music Database"), ("Edit", "Search for Music"),
             ("Edit", "Locate Music"), ("Edit", "History..."), ("Edit", "Preferences"),
             ("Options", "Proper-Case Exceptions..."),
             ("Maintenance", "Library History..."), ("Help", "View Event Log"),
             ("Help", "About")]
    menubar = find(main, pyatspi.ROLE_MENU_BAR)

    def open_menu_item(menu_name, item_name):
        menu = next(m for m in children(menubar) if m.name == menu_name)
        click(menu)
        click(wait_for(item_name, lambda: next(
            (i for i in children(children(menu)[0]) if i.name == item_name and
             i.getState().contains(pyatspi.STATE_SHOWING)), None)))

    for menu_name, item_name in menus:
        open_menu_item(menu_name, item_name)
        dialog = wait_for("the window of " + item_name, lambda: next(
            (w for w in app_windows(app) if w.name != MAIN_CAPTION and
             w.getState().contains(pyatspi.STATE_ACTIVE)), None))
        pump(0.3)
        check_window("%s > %s (%s)" % (menu_name, item_name, dialog.name), dialog)
        key("Escape")
        wait_for("the window of %s to close" % item_name, lambda: not any(
            w.name == dialog.name and w.getState().contains(pyatspi.STATE_SHOWING)
            for w in app_windows(app) if w.name != MAIN_CAPTION))

    def active_window():
        return next((w for w in app_windows(app) if w.name != MAIN_CAPTION and
                     w.getState().contains(pyatspi.STATE_ACTIVE)), None)

    # The text import's preview: Import Music, the text system (typing its first letters
    # picks it), its file typed into the file dialog.
    open_menu_item("File", "Import Music")
    selection = wait_for("the music system selection", active_window)
    subprocess.run(["xdotool", "type", "--delay", "60", "Generic"], check=True)
    key("Return")
    wait_for("the file dialog", lambda: (active_window() or selection).name != selection.name)
    subprocess.run(["xdotool", "type", "--delay", "10", SONG_FILE], check=True)
    key("Return")
    preview = wait_for("the text import's preview", lambda: next(
        (w for w in [active_window()] if w is not None and
         w.name not in (selection.name, "Select Music File to Import")), None))
    check_window("File > Import Music > %s (%s)" % (os.path.basename(SONG_FILE), preview.name),
                 preview)
    key("Escape")
    wait_for("the preview to close", lambda: active_window() is None)

    # The text prompt, from the preferences' Add Server.
    open_menu_item("Edit", "Preferences")
    prefs = wait_for("the preferences", active_window)
    click(find(prefs, pyatspi.ROLE_PUSH_BUTTON, "Add Server"))
    prompt = wait_for("the server name prompt", lambda: next(
        (w for w in [active_window()] if w is not None and w.name != prefs.name), None))
    check_window("Preferences > Add Server (%s)" % prompt.name, prompt)
    click(find(prompt, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
    wait_for("the prompt to close", lambda: not any(
        w.name == prompt.name and w.getState().contains(pyatspi.STATE_SHOWING)
        for w in app_windows(app)))
    click(find(prefs, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
    wait_for("the preferences to close", lambda: active_window() is None)

    # --- the music grid: what moving its cursor announces ------------------------
    music_tab = next(t for t in children(tabs) if t.name == "Music Data")
    click(music_tab)
    grid = wait_for("the music grid", lambda: find(main, pyatspi.ROLE_TABLE, "Music library"))
    table = grid.queryTable()

    # The fields to display, from the grid's own menu: a popup, which a screen reader
    # meets by the focus of its items.
    del heard[:]
    click(table.getAccessibleAt(0, 0), button=3)
    key("Down")
    wait_for("Select Fields to Display", lambda: any(
        k.startswith("object:state-changed:focused") and d == 1 and
        n == "Select Fields to Display" for k, src, d, n in heard))
    key("Return")
    fields = wait_for("the fields to display", active_window)
    check_window("grid menu > Select Fields to Display (%s)" % fields.name, fields)
    key("Escape")
    wait_for("the fields to display to close", lambda: active_window() is None)
    if table.nRows != SONGS:
        fail("the music grid has %d rows for a screen reader, the library %d songs"
             % (table.nRows, SONGS))
    title_column = next(c for c in range(table.nColumns)
                        if table.getColumnHeader(c).name == "Title")
    # A click on the second record's title, then Down: the third record.
    click(table.getAccessibleAt(1, title_column))
    del heard[:]
    key("Down")

    def announced_cell():
        for kind, source, detail, name in reversed(heard):
            if kind.startswith("object:state-changed:focused") and detail == 1 and \
                    source.getRole() == pyatspi.ROLE_TABLE_CELL:
                return source
        return None

    cell = wait_for("the cell announced after Down", announced_cell)

    def announcement(cell):
        parent = cell.parent
        t = parent.queryTable()
        index = cell.getIndexInParent()
        row, column = t.getRowAtIndex(index), t.getColumnAtIndex(index)
        return "%s, %s, row %d of %d" % (t.getColumnHeader(column).name, cell.name, row + 1,
                                         t.nRows)

    said = announcement(cell)
    print("after Down the screen reader says: " + said)
    if said != "Title, Song 0002, row 3 of %d" % SONGS:
        fail("after Down: %r" % said)
    del heard[:]
    key("ctrl+End")
    cell = wait_for("the cell announced after Ctrl+End", announced_cell)
    said = announcement(cell)
    print("after Ctrl+End the screen reader says: " + said)
    if said != "Title, Song %04d, row %d of %d" % (SONGS - 1, SONGS, SONGS):
        fail("after Ctrl+End: %r" % said)

    # A click on a title sorts by it; the table tells its new description.
    del heard[:]
    click(table.getColumnHeader(title_column))
    wait_for("the new sort order told", lambda: any(
        k.startswith("object:property-change:accessible-description") and
        "Sort order: Title" in (s.description or "") for k, s, d, n in heard))
    print("after sorting the grid says: " + grid.description)

    # Deleting a record: the record count tells its new text.
    del heard[:]
    count_label = find(main, pyatspi.ROLE_LABEL, "%d Records" % SONGS)
    if count_label is None:
        fail("no label reads %d Records" % SONGS)
    key("ctrl+Delete")
    question = wait_for("the delete question", lambda: next(
        (w for w in app_windows(app) if w.name != MAIN_CAPTION and
         w.getState().contains(pyatspi.STATE_ACTIVE)), None))
    click(find(question, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the new record count told", lambda: any(
        k.startswith("object:property-change:accessible-name") and
        n == "%d Records" % (SONGS - 1) for k, s, d, n in heard))
    print("after the delete the record count says: %d Records" % (SONGS - 1))
finally:
    program.terminate()
    try:
        program.wait(8)
    except subprocess.TimeoutExpired:
        program.kill()

if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("every control named in words; the grid's moves announced")
