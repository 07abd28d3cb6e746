#!/usr/bin/python3
# The tray's panel as a screen reader sees it: a real tandreld with three paired devices, the tray
# attached as its front end on a private X server, a private session bus and the AT-SPI bus. Only
# AT-SPI is used to read the panel and to act on it; every effect is checked with tandrelctl, the
# settings files and the clipboard.
#
# usage: panel_atspi_test.py BIN_DIR
# Exits 0 when every check passed, 1 when one failed, 77 (skipped) when AT-SPI cannot start here.
import datetime
import importlib.util
import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Guards against a hang only: every wait ends as soon as what it waits for is there.
DEADLINE = 120.0

bin_dir = sys.argv[1]
failures = []
processes = []


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def start(argv, env, **kwargs):
    process = subprocess.Popen(argv, env=env, **kwargs)
    processes.append(process)
    return process


def wait_for(condition, pump=lambda: None):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        pump()
        try:
            if condition():
                return True
        except Exception:  # an object that went away while it was read: read again
            pass
        time.sleep(0.02)
    return False


for tool in ("Xvfb", "dbus-daemon", "dbus-send", "xclip"):
    if not shutil.which(tool):
        skip(tool + " is not installed")
if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
    skip("at-spi-bus-launcher is not installed (at-spi2-core)")
try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
except (ImportError, ValueError) as e:
    skip("the AT-SPI client library is missing: %s" % e)
if importlib.util.find_spec("pyatspi") is None:
    skip("pyatspi is not installed (python3-pyatspi)")

top = tempfile.mkdtemp(prefix="tandrel-atspi-")
home = os.path.join(top, "home")
config = os.path.join(top, "config")
runtime = os.path.join(top, "run")
for folder in (home, config, runtime):
    os.makedirs(folder, mode=0o700)
env = dict(os.environ)
for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
    env.pop(name, None)
env.update(HOME=home, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", LANG="C.UTF-8")


def cleanup():
    for process in reversed(processes):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    shutil.rmtree(top, ignore_errors=True)


def ctl(*arguments):
    result = subprocess.run([os.path.join(bin_dir, "tandrelctl"), *arguments], env=env,
                            capture_output=True, text=True)
    return result


def ctl_json(*arguments):
    return json.loads(ctl("--json", *arguments).stdout)


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def setup_session():
    # The X server says its display number once it accepts clients.
    read_end, write_end = os.pipe()
    start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp"], env, pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    if not display:
        skip("Xvfb did not start")
    env["DISPLAY"] = ":" + display
    # Answering clients may come a little after the number: a client is let in first.
    probe = ["xclip", "-selection", "clipboard", "-o"]
    if not wait_for(lambda: "Can't open display" not in
                    subprocess.run(probe, env=env, capture_output=True, text=True).stderr):
        skip("Xvfb does not accept clients")
    bus = start(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" +
                 os.path.join(runtime, "bus"), "--print-address=1"], env,
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        skip("the private session bus did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env,
          stderr=subprocess.DEVNULL)
    asked = ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"]
    replies = []
    if not wait_for(lambda: replies.append(subprocess.run(asked, env=env, capture_output=True,
                                                          text=True)) or
                    replies[-1].returncode == 0):
        skip("the AT-SPI bus did not start")
    # The registry is started before any client asks for it: clients racing to start it can
    # start two, and a client's first call may go to the one that then leaves. One that could not
    # open the display leaves at once, and is started again.
    registry = ["dbus-send", "--bus=" + replies[-1].stdout.strip(), "--print-reply=literal",
                "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus"]
    owned = registry + ["org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"]

    def registry_runs():
        if "true" in subprocess.run(owned, env=env, capture_output=True, text=True).stdout:
            return True
        subprocess.run(registry + ["org.freedesktop.DBus.StartServiceByName",
                                   "string:org.a11y.atspi.Registry", "uint32:0"],
                       env=env, capture_output=True)
        time.sleep(0.2)
        return "true" in subprocess.run(owned, env=env, capture_output=True, text=True).stdout
    if not wait_for(registry_runs):
        skip("the AT-SPI registry did not start")
    # The client library finds the buses through the environment when it is first loaded.
    os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})


def reference_seconds(day):
    # Paired dates are stored as seconds since 2001-01-01 UTC.
    reference = datetime.datetime(2001, 1, 1, tzinfo=datetime.timezone.utc)
    return (day - reference).total_seconds()


def free_pair_candidate():
    return random.randrange(20000, 32766, 2)


def start_daemon():
    noon = datetime.datetime(2025, 12, 18, 12, tzinfo=datetime.timezone.utc)
    devices = [{"clientId": "dev-1", "name": "Work Phone", "kind": "iphone",
                "createdAt": reference_seconds(noon)},
               {"clientId": "dev-2", "name": "Kitchen iPad", "kind": "ipad",
                "createdAt": reference_seconds(noon)},
               {"clientId": "dev-3", "name": "Studio Mac", "kind": "mac",
                "createdAt": reference_seconds(noon)}]
    os.makedirs(os.path.join(config, "tandrel"), exist_ok=True)
    # A port pair picked at random may be taken by then: another is tried, as the C++ tests do.
    # Below the kernel's ephemeral range, where no outgoing connection takes it meanwhile.
    for attempt in range(20):
        port = free_pair_candidate()
        with open(os.path.join(config, "tandrel", "settings.json"), "w") as f:
            json.dump({"port": port, "pairedClients": {"data": json.dumps(devices)}}, f)
        err = open(os.path.join(top, "tandreld.err"), "w")
        daemon = start([os.path.join(bin_dir, "tandreld")], env, stdout=subprocess.DEVNULL,
                       stderr=err)
        if not wait_for(lambda: daemon.poll() is not None or ctl("status").returncode == 0):
            return False
        if daemon.poll() is None and ctl_json("status").get("sharing"):
            return True
        daemon.send_signal(signal.SIGTERM)
        daemon.wait()
    return False


def main():
    setup_session()
    if not start_daemon():
        check(False, "tandreld starts and shares")
        return
    import pyatspi
    from gi.repository import Atspi

    tray = start([os.path.join(bin_dir, "tandrel")], env, stderr=subprocess.DEVNULL)
    frames = []

    def find_frame():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "tandrel":
                # Names and states are read anew each time, never from a cache.
                app.set_cache_mask(Atspi.Cache.NONE)
                for child in app:
                    if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                        frames[:] = [child]
                        return True
        return False

    if not check(wait_for(find_frame), "the panel's window is in the AT-SPI tree"):
        return
    frame = frames[0]
    shown.append(frame)

    def tree(node=None):
        node = node or frame
        for child in node:
            if child is None:
                continue
            yield child
            yield from tree(child)

    def states(node):
        return node.getState()

    def has(node, state):
        return states(node).contains(state)

    def find(role, name=None, under=None, prefix=False):
        for node in tree(under):
            if node.getRole() != role:
                continue
            if name is None or node.name == name or (prefix and node.name.startswith(name)):
                return node
        return None

    def appears(role, name, prefix=False):
        found = []
        wait_for(lambda: found.append(find(role, name, prefix=prefix)) or found[-1] is not None)
        return found[-1] if found else None

    def press(node, action="Press"):
        act = node.queryAction()
        for i in range(act.nActions):
            if act.getName(i) == action:
                return act.doAction(i)
        return False

    def focused():
        for node in tree():
            if has(node, pyatspi.STATE_FOCUSED):
                return node
        return None

    # Tab lands on the controls and on nothing else: a screen reader offers what is focusable.
    controls = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON,
                pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT,
                pyatspi.ROLE_ENTRY)
    read_only = (pyatspi.ROLE_LABEL, pyatspi.ROLE_HEADING, pyatspi.ROLE_IMAGE)

    def focus_stops(when):
        nodes = list(tree())
        missing = [n.name for n in nodes if n.getRole() in controls and
                   not has(n, pyatspi.STATE_FOCUSABLE)]
        check(not missing, "every control is focusable %s: %s" % (when, missing))
        extra = [n.name for n in nodes if n.getRole() in read_only and
                 has(n, pyatspi.STATE_FOCUSABLE)]
        check(not extra, "no label, heading or picture is focusable %s: %s" % (when, extra))

    # Events the screen reader would get, pumped while waiting.
    events = []

    def heard(event):
        try:
            # A showing event counts only when the object starts showing.
            kind = event.type if event.detail1 or "showing" not in event.type else "hidden"
            events.append((kind, event.source.getRole(), event.source.name))
        except Exception:  # gone before it could be read
            pass
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing",
                                           "object:property-change:accessible-name")
    context = GLib.MainContext.default()

    def pump():
        while context.iteration(False):
            pass

    # Reading: the state, the code digit by digit, the devices as a list, the headings.
    check(appears(pyatspi.ROLE_LABEL, "Sharing") is not None, "\"Sharing\" is read")
    code = ctl_json("code")["code"]
    check(appears(pyatspi.ROLE_LABEL, " ".join(code)) is not None,
          "the code is read digit by digit")
    device_list = appears(pyatspi.ROLE_LIST, "Paired devices")
    if check(device_list is not None, "the devices are a list"):
        items = [c for c in device_list if c is not None]
        names = [c.name for c in items]
        check(len(items) == 3 and all(c.getRole() == pyatspi.ROLE_LIST_ITEM for c in items),
              "three list items: %s" % names)
        check(names and names[0].startswith("Work Phone, phone, paired ") and
              "December" in names[0], "a device is named by name, kind and day: %s" % names[:1])
        check(len(names) == 3 and names[1].startswith("Kitchen iPad, tablet, paired ") and
              names[2].startswith("Studio Mac, computer, paired "), "every kind as a word")
    for title in ("Pairing code", "Paired devices", "Options"):
        check(find(pyatspi.ROLE_HEADING, title) is not None, "heading \"%s\"" % title)
    group = find(pyatspi.ROLE_PANEL, "Appearance")
    radios = [c for c in group if c is not None] if group else []
    check([r.getRole() for r in radios] == [pyatspi.ROLE_RADIO_BUTTON] * 3,
          "the appearance choice is three radio buttons in a group named \"Appearance\"")
    check([has(r, pyatspi.STATE_CHECKED) for r in radios] == [True, False, False],
          "\"System\" is the one checked")

    # Hidden things are not there: questions not asked, empty labels, a scroll bar not needed.
    every = list(tree())
    check(not any(n.getRole() == pyatspi.ROLE_DIALOG for n in every), "no question in the tree")
    check(not any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name in
                  ("Keep Sharing", "Quit", "Cancel", "Remove") for n in every),
          "no button of a hidden question in the tree")
    check(not any(n.getRole() == pyatspi.ROLE_LABEL and n.name == "" for n in every),
          "no label without a name")
    check(not any(n.getRole() == pyatspi.ROLE_SCROLL_BAR for n in every),
          "no scroll bar while nothing scrolls")
    check(all(has(n, pyatspi.STATE_SHOWING) for n in every if n.getRole() != pyatspi.ROLE_PANEL),
          "everything in the tree is on screen")
    focus_stops("on opening")
    strays = [n.name for n in every if n.parent is None or
              n.parent[n.getIndexInParent()] != n]
    check(not strays, "each object is where its parent lists it: %s" % strays)

    # Copying the code: the clipboard has it, the focused button is renamed "Copied".
    copy = find(pyatspi.ROLE_PUSH_BUTTON, "Copy pairing code")
    copy.queryComponent().grabFocus()
    check(press(copy), "Press on \"Copy pairing code\"")
    clip = ["xclip", "-selection", "clipboard", "-o"]
    check(wait_for(lambda: subprocess.run(clip, env=env, capture_output=True, text=True)
                   .stdout == code), "the clipboard holds the code")
    # "Copied" shows for 0.9 s: heard through the name's change event, however slowly this runs.
    check(wait_for(lambda: any(t == "object:property-change:accessible-name" and
                               r == pyatspi.ROLE_PUSH_BUTTON and n == "Copied"
                               for t, r, n in events), pump),
          "the copy button's new name \"Copied\" reaches the screen reader")
    check(wait_for(lambda: copy.name == "Copy pairing code"), "and is named back")
    check(has(copy, pyatspi.STATE_FOCUSED), "the copy button kept the focus throughout")

    # A wrong code from a phone: the notice is read, and a new code clears it.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "control"))
    from python_client_test import Client
    stranger = Client(ctl_json("status")["controlPort"])
    stranger.send({"t": "pair", "pin": "x" + code[1:], "clientId": "stranger",
                   "clientName": "Stranger", "clientKind": "iphone"})
    check(stranger.receive().get("t") == "pairFail", "a wrong code is refused")
    notice = ctl_json("code").get("notice")
    check(notice == "Wrong code attempts: 1/5 (4 left)", "tandrelctl shows the notice: %r" % notice)
    check(appears(pyatspi.ROLE_LABEL, "Wrong code attempts: 1/5 (4 left)") is not None,
          "the wrong-code notice is read")
    focus_stops("with the notice")

    # A new code.
    check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Generate a new pairing code")),
          "Press on \"Generate a new pairing code\"")
    check(wait_for(lambda: ctl_json("code")["code"] != code), "tandrelctl shows a new code")
    check(appears(pyatspi.ROLE_LABEL, " ".join(ctl_json("code")["code"])) is not None,
          "the panel reads the new code")
    check(wait_for(lambda: find(pyatspi.ROLE_LABEL, "Wrong code attempts", prefix=True) is None),
          "the notice has gone with the old code")

    # Removing a device: the question is a dialog, then the device is gone.
    check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Remove Work Phone")),
          "Press on \"Remove Work Phone\"")
    question = appears(pyatspi.ROLE_DIALOG, "Remove Work Phone? It will no longer see the folder.")
    if check(question is not None, "the question is a dialog named by its text"):
        cancel = find(pyatspi.ROLE_PUSH_BUTTON, "Cancel", under=question)
        check(cancel is not None and wait_for(lambda: has(cancel, pyatspi.STATE_FOCUSED)),
              "the focus is on Cancel")
        focus_stops("with the question")
        check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Remove", under=question)), "Press on Remove")
        check(wait_for(lambda: [d["name"] for d in ctl_json("devices")["devices"]] ==
                       ["Kitchen iPad", "Studio Mac"]), "tandrelctl devices lacks Work Phone")
        check(wait_for(lambda: (focused() or frame).name == "Remove Kitchen iPad"),
              "the focus is on the next device's remove button")
        check(wait_for(lambda: find(pyatspi.ROLE_DIALOG) is None), "the question has gone")
        # The last two: then "None yet" is read and the focus is back on the code.
        for name in ("Kitchen iPad", "Studio Mac"):
            check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Remove " + name)),
                  "Press on Remove " + name)
            question = appears(pyatspi.ROLE_DIALOG,
                               "Remove %s? It will no longer see the folder." % name)
            check(question is not None and press(find(pyatspi.ROLE_PUSH_BUTTON, "Remove",
                                                      under=question)), "Remove " + name)
        check(wait_for(lambda: ctl_json("devices")["devices"] == []), "tandrelctl devices: none")
        check(appears(pyatspi.ROLE_LABEL, "None yet") is not None, "\"None yet\" is read")
        check(find(pyatspi.ROLE_LIST, "Paired devices") is None, "no empty list in the tree")
        check(wait_for(lambda: (focused() or frame).name == "Copy pairing code"),
              "the focus is on the code once no device is left")

    # Every switch: the setting changes and the state reads back.
    interface = os.path.join(config, "tandrel", "interface.json")
    switch = find(pyatspi.ROLE_CHECK_BOX, "Show notifications")
    before = has(switch, pyatspi.STATE_CHECKED)
    for action in ("Toggle", "Press"):
        check(press(switch, action), "%s on \"Show notifications\"" % action)
        before = not before
        check(wait_for(lambda: read_json(interface).get("showNotifications") == before and
                       has(switch, pyatspi.STATE_CHECKED) == before),
              "showNotifications is %s in interface.json and in the switch" % before)
    entry = os.path.join(config, "autostart", "tandrel.desktop")
    login = find(pyatspi.ROLE_CHECK_BOX, "Open at login")
    check(press(login, "Toggle"), "Toggle on \"Open at login\"")
    check(wait_for(lambda: os.path.exists(entry) and has(login, pyatspi.STATE_CHECKED)),
          "the autostart entry is written and the switch reads on")
    check(press(login, "Toggle"), "Toggle on \"Open at login\" again")
    check(wait_for(lambda: not os.path.exists(entry) and not has(login, pyatspi.STATE_CHECKED)),
          "the autostart entry is removed and the switch reads off")
    # Where the entry cannot be written: the switch stays off and the error is read.
    shutil.rmtree(os.path.dirname(entry), ignore_errors=True)
    with open(os.path.dirname(entry), "w") as f:
        f.write("a file where the folder belongs")
    check(press(login, "Toggle"), "Toggle on \"Open at login\" where it cannot work")
    error = appears(pyatspi.ROLE_LABEL, "Could not create " + os.path.dirname(entry), prefix=True)
    check(error is not None, "the launch-at-login error is read")
    check(not has(login, pyatspi.STATE_CHECKED), "and the switch reads off")
    os.remove(os.path.dirname(entry))

    # The appearance, as a radio group.
    dark = find(pyatspi.ROLE_RADIO_BUTTON, "Dark")
    check(press(dark), "Press on \"Dark\"")
    check(wait_for(lambda: read_json(interface).get("appAppearance") == "dark"),
          "appAppearance is dark")
    check(wait_for(lambda: [has(r, pyatspi.STATE_CHECKED) for r in radios] ==
                   [False, False, True]), "only \"Dark\" reads checked")

    # Stopping and starting sharing.
    check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Stop Sharing")), "Press on \"Stop Sharing\"")
    check(wait_for(lambda: not ctl_json("status")["sharing"]), "tandrelctl: not sharing")
    check(appears(pyatspi.ROLE_LABEL, "Not sharing") is not None, "\"Not sharing\" is read")
    # Started again while another program holds the port: the failure is read.
    port = ctl_json("status")["controlPort"]
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    # The wrong code's connection may linger in TIME_WAIT on the port; a listener still holds it.
    holder.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    holder.bind(("0.0.0.0", port))
    holder.listen()
    check(press(appears(pyatspi.ROLE_PUSH_BUTTON, "Start Sharing")), "Press on \"Start Sharing\"")
    failure = appears(pyatspi.ROLE_LABEL, "Could not bind port %d" % port, prefix=True)
    check(failure is not None and not ctl_json("status")["sharing"],
          "the failure is read: %r" % (failure.name if failure else None))
    holder.close()
    check(press(appears(pyatspi.ROLE_PUSH_BUTTON, "Start Sharing")), "Press on \"Start Sharing\"")
    check(wait_for(lambda: ctl_json("status")["sharing"]), "tandrelctl: sharing")
    check(appears(pyatspi.ROLE_LABEL, "Sharing") is not None, "\"Sharing\" is read again")
    check(wait_for(lambda: find(pyatspi.ROLE_LABEL, "Could not bind port", prefix=True) is None),
          "the failure has left the tree")

    # Another port, typed into the field and changed with the button.
    spin = find(pyatspi.ROLE_SPIN_BUTTON, "Port")
    change = find(pyatspi.ROLE_PUSH_BUTTON, "Change the port")
    check(change is not None and change.description == "Type another port first",
          "the button says why it does nothing yet")
    for attempt in range(20):
        wanted = free_pair_candidate()
        if wanted == port:
            continue
        spin.queryValue().currentValue = wanted
        check(wait_for(lambda: change.description == ""), "the button can change the port now")
        check(press(change), "Press on \"Change the port\"")
        if not check(wait_for(lambda: ctl_json("status")["controlPort"] == wanted),
                     "tandrelctl: control port %d" % wanted):
            break
        if wait_for(lambda: ctl_json("status")["sharing"] or
                    ctl_json("status")["failure"] is not None) and ctl_json("status")["sharing"]:
            break
        # Taken meanwhile by something else on this machine: another pair.
    check(ctl_json("status")["sharing"], "sharing on the new port")
    check(wait_for(lambda: (focused() or frame).getRole() == pyatspi.ROLE_SPIN_BUTTON and
                   focused().name == "Port"), "the focus is on the port field")

    # A problem that appears while the panel is open is announced.
    events.clear()
    shutil.rmtree(os.path.join(home, "Tandrel"))
    ctl("doctor")

    def announced():
        return any(t == "object:state-changed:showing" and r == pyatspi.ROLE_NOTIFICATION and
                   "does not exist" in n for t, r, n in events)
    check(wait_for(announced, pump), "the folder's problem is announced: %s" %
          [e for e in events if e[1] == pyatspi.ROLE_NOTIFICATION])
    summary = appears(pyatspi.ROLE_LABEL, "Folder: ", prefix=True)
    check(summary is not None and "does not exist" in summary.name, "the problem is read")
    fix = find(pyatspi.ROLE_PUSH_BUTTON, "Copy the command that fixes the folder")
    if check(fix is not None, "its copy button says which problem it fixes"):
        command = ctl_json("doctor")
        command = [c["fix"] for c in command["checks"] if c["check"] == "folder"][0]
        check(press(fix), "Press on \"Copy the command that fixes the folder\"")
        check(wait_for(lambda: subprocess.run(clip, env=env, capture_output=True, text=True)
                       .stdout == command), "the clipboard holds the fix: %r" % command)

    # And when it clears.
    events.clear()
    os.makedirs(os.path.join(home, "Tandrel"))
    ctl("doctor")

    def solved():
        return any(t == "object:state-changed:showing" and r == pyatspi.ROLE_NOTIFICATION and
                   n.startswith("Solved: Folder: ") for t, r, n in events)
    check(wait_for(solved, pump), "the folder's problem is announced as solved: %s" %
          [e for e in events if e[1] == pyatspi.ROLE_NOTIFICATION])

    # Another folder, through the folder dialog.
    other = os.path.join(home, "Other")
    os.makedirs(other)
    check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Choose Folder…")),
          "Press on \"Choose Folder…\"")
    dialogs = []

    def folder_dialog():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tandrel":
                for window in app:
                    if window is not None and window.getRole() == pyatspi.ROLE_DIALOG:
                        dialogs[:] = [window]
                        return True
        return False
    if check(wait_for(folder_dialog), "the folder dialog opens"):
        field = find(pyatspi.ROLE_TEXT, "Directory:", under=dialogs[0])
        check(field is not None and field.queryEditableText().setTextContents(other),
              "the folder is typed")
        check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Choose", under=dialogs[0])), "Press on Choose")
        check(wait_for(lambda: ctl_json("status")["folder"] == other and
                       ctl_json("status")["sharing"]), "tandrelctl: sharing the other folder")

    # Quitting: the front end asks whether to stop sharing too; keeping it leaves the daemon on.
    check(press(find(pyatspi.ROLE_PUSH_BUTTON, "Quit Tandrel")), "Press on \"Quit Tandrel\"")
    keep = []

    def keep_button():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "tandrel":
                for window in app:
                    if window is not None and window != frame:
                        button = find(pyatspi.ROLE_PUSH_BUTTON, "Keep Sharing", under=window)
                        if button is not None:
                            keep[:] = [button, window]
                            return True
        return False
    if check(wait_for(keep_button), "the question about sharing is asked"):
        check(keep[1].getRole() == pyatspi.ROLE_ALERT and
              find(pyatspi.ROLE_LABEL, "Quit Tandrel. Stop sharing too?", under=keep[1])
              is not None, "the question is an alert that reads its text")
        check(press(keep[0]), "Press on \"Keep Sharing\"")
    check(wait_for(lambda: tray.poll() is not None), "the tray has quit")
    check(ctl("status").returncode == 0, "tandreld still answers")


def dump(node, depth=0):
    # What the panel looked like, for a failure's reader.
    try:
        print("  " * depth + "%s %r" % (node.getRoleName(), node.name))
        for child in node:
            if child is not None:
                dump(child, depth + 1)
    except Exception:
        pass


shown = []
try:
    main()
except Exception as e:
    check(False, "no error: %r" % e)
    raise
finally:
    if failures and shown:
        dump(shown[0])
    cleanup()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("every check passed")
