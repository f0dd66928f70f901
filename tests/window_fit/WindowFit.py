#!/usr/bin/python3
"""The configurator's window on a small screen with a real panel.

The real Gaming (it starts the real hid, simulated mouse) on Xvfb under openbox with the real
xfce4-panel, and on a headless sway with the real waybar. Where the panel leaves less than the
1200x700 window (1280x720, 1024x600) the whole window is shown scaled down to the free area,
inside it, and a click on a scaled page tab switches the page; at 1600x1000 it is 1200x700 as
ever. On X11 the accessibility tree is checked too: the page tab is found by its name, at the
scaled place, and its selected state follows the click. The macro editor, opened with a click on
the scaled New, must lie inside the area at the same scale; on X11 it must also take clicks and
Tab, keep the main window from taking clicks, and close with Cancel. A screenshot of each is left
in OUTPUT_DIR. Run it inside a private session bus:

    dbus-run-session -- /usr/bin/python3 WindowFit.py PROGRAM_DIR OUTPUT_DIR
"""

import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "accessibility"))
sys.path.insert(0, HERE)
import WaylandClick  # noqa: E402
from ScreenReaderView import end_processes, wait_for  # noqa: E402

WINDOW = (1200, 700)
TITLE = "Norvale Quillet"
EDITOR_TITLE = TITLE + "_Macro"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The page area of the window, in its own pixels: it shows another page after the click.
PAGE_AREA = (316, 200, 853, 497)
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return ok


def output(args, env):
    r = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.stdout if r.returncode == 0 else ""


def fit(area):
    """The window's size scaled to the free area, as the window does it; its own size where it fits."""
    scale = min(1.0, area[2] / WINDOW[0], area[3] / WINDOW[1])
    return scale, (int(WINDOW[0] * scale), int(WINDOW[1] * scale))


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


class Processes:
    def __init__(self):
        self.started = []
        self.homes = []

    def start(self, args, env, **kwargs):
        p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.started.append(p)
        return p

    def close(self):
        end_processes(self.started)
        self.started = []
        # The agent was started by Gaming, not here: it is ended by its pid, found by its home.
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environ = f.read().split(b"\0")
            except OSError:
                continue
            if any(("HOME=" + home).encode() in environ for home in self.homes):
                try:
                    os.kill(int(pid), 15)
                except OSError:
                    pass


def private_env(home, extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM", "DISPLAY", "SWAYSOCK")}
    env.update(HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache",
               XDG_STATE_HOME=home + "/state", QUILLET_DEVICE="simulated", QUILLET_DEVICE_STATE=home + "/mouse",
               LANG="C.UTF-8")
    env.update(extra)
    return env


# ---- X11: openbox and xfce4-panel -------------------------------------------------------------

def x11_window(env, title=TITLE):
    ids = output(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env).split()
    if len(ids) != 1:
        return None
    info = output(["xwininfo", "-id", ids[0]], env)
    values = [re.search(p + r":\s+(-?\d+)", info) for p in
              ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    pid = re.search(r"= (\d+)", output(["xprop", "-id", ids[0], "_NET_WM_PID"], env))
    if not all(values) or not pid:
        return None
    return tuple(int(v.group(1)) for v in values), int(pid.group(1))


def bus_name_owned(name, env):
    return "boolean true" in output(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     "string:" + name], env)


def work_area(env):
    m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", output(["xprop", "-root", "_NET_WORKAREA"], env))
    return tuple(int(v) for v in m.groups()) if m else None


def accessibles(depth=5):
    """Every accessible of Gaming's windows, a few levels down (tabs may sit in a tab list)."""
    import pyatspi

    def walk(node, level):
        for child in node:
            if child is None:
                continue
            yield child
            if level < depth:
                yield from walk(child, level + 1)
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Gaming":
            for frame in app:
                if frame is not None:
                    yield from walk(frame, 1)


def accessible_tab(name):
    import pyatspi
    return next((a for a in accessibles() if a.getRole() == pyatspi.ROLE_PAGE_TAB and a.name == name), None)


def focused_name():
    import pyatspi
    # The holding window's own view is focused too, and has no name.
    return next((a.name for a in accessibles() if a.name and a.getState().contains(pyatspi.STATE_FOCUSED)), None)


def keyboard_walk(env):
    """Where the focus starts, and where Shift+Tab then Tab take it: round the end of the chain."""
    walk = [wait_for(focused_name, 5)]
    for key in ("shift+Tab", "Tab"):
        subprocess.run(["xdotool", "key", key], env=env)
        time.sleep(0.3)
        walk.append(focused_name())
    return walk


def selected(tab):
    import pyatspi
    return tab.getState().contains(pyatspi.STATE_SELECTED)


def chosen(control):
    import pyatspi
    state = control.getState()
    return state.contains(pyatspi.STATE_SELECTED) or state.contains(pyatspi.STATE_CHECKED)


def showing_named(name):
    """The shown accessibles of that name, left to right."""
    import pyatspi
    found = [a for a in accessibles() if a.name == name and a.getState().contains(pyatspi.STATE_SHOWING)]
    return sorted(found, key=lambda a: a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)


def click_scaled(control, scale, env):
    """Clicks the middle of a control: the tree gives its place scaled, its size unscaled."""
    import pyatspi
    e = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(e.x + int(e.width * scale / 2)), str(e.y + int(e.height * scale / 2)),
                    "click", "1"], env=env)


def check_editor(env, out, screen, window, area, scale, size, unscaled_walk):
    """Opens the macro editor with a click on the scaled New button: it must open whole inside the
    area at the main window's scale, take clicks and keys, keep the main window from taking any,
    and close back to it. Returns its keyboard walk and New's place in the window's own pixels."""
    import pyatspi
    new = wait_for(lambda: showing_named("New"), 10)
    if not check(new, "%s: no New button in the accessibility tree" % screen):
        return None, None
    e = new[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    new_place = (round((e.x - window[0]) / scale), round((e.y - window[1]) / scale), e.width, e.height)
    click_scaled(new[0], scale, env)
    shown = wait_for(lambda: x11_window(env, EDITOR_TITLE), 10)
    if not check(shown, "%s: a click on New opened no macro editor" % screen):
        return None, new_place
    time.sleep(0.5)  # painted
    subprocess.run(["import", "-window", "root", os.path.join(out, "window-fit-x11-editor-%s.png" % screen)], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    (x, y, w, h), _ = shown
    print("%s: macro editor %dx%d at %d,%d" % (screen, w, h, x, y), flush=True)
    check(inside((x, y, w, h), area), "%s: the editor %dx%d at %d,%d is not inside the work area %s"
          % (screen, w, h, x, y, area))
    check((w, h) == size, "%s: the editor is %dx%d, not %dx%d" % ((screen, w, h) + size))

    # Round the end of the chain and back, as in the main window.
    walk = keyboard_walk(env)
    check(walk[0] and walk[1] != walk[0] and walk[2] == walk[0], "%s: Tab in the editor walks %s" % (screen, walk))
    if unscaled_walk:
        check(walk == unscaled_walk, "%s: Tab in the editor walks %s, unscaled %s" % (screen, walk, unscaled_walk))

    option = wait_for(lambda: showing_named("No delays"), 5)
    if check(option, "%s: no \"No delays\" option in the editor" % screen):
        check(not chosen(option[0]), "%s: \"No delays\" is chosen before the click" % screen)
        click_scaled(option[0], scale, env)
        check(wait_for(lambda: chosen(option[0]), 5), "%s: a click on \"No delays\" did not choose it" % screen)
    # The main window's Recoil list, beside the editor: no input while the editor is open.
    recoil = showing_named("Recoil")
    if check(recoil, "%s: no Recoil list button" % screen):
        click_scaled(recoil[0], scale, env)
        time.sleep(0.5)
        check(not chosen(recoil[0]), "%s: the main window took a click while the editor was open" % screen)
    # The editor's Cancel, right of the main window's.
    cancel = showing_named("Cancel")
    if check(len(cancel) == 2, "%s: not two Cancel buttons with the editor open (%d)" % (screen, len(cancel))):
        click_scaled(cancel[-1], scale, env)
        check(wait_for(lambda: not x11_window(env, EDITOR_TITLE), 5), "%s: Cancel did not close the editor" % screen)
        click_scaled(recoil[0], scale, env)
        check(wait_for(lambda: chosen(recoil[0]), 5), "%s: the main window takes no click after the editor" % screen)
    return walk, new_place


def run_x11(program, out, screen, panel, unscaled):
    """unscaled: what the unscaled run saw (the page tabs' rectangles in the window's own pixels,
    the keyboard walk); None for that run. Returns what this run saw."""
    tab_places, unscaled_walk, unscaled_editor_walk = unscaled or (None, None, None)
    width, height = (int(v) for v in screen.split("x"))
    home = tempfile.mkdtemp(prefix="quillet-fit-")
    os.chmod(home, 0o700)
    env = private_env(home, dict(XDG_RUNTIME_DIR=home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                                 NO_AT_BRIDGE="0"))
    procs = Processes()
    procs.homes.append(home)
    try:
        read, write = os.pipe()
        procs.start(["Xvfb", "-displayfd", str(write), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
                    env, pass_fds=(write,))
        os.close(write)
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip().decode()
        if not check(number, "%s: Xvfb did not start" % screen):
            return None
        env["DISPLAY"] = ":" + number
        procs.start(["openbox"], env)
        if panel:
            # The panel of the run before may hold its name on the bus while it goes, and a second
            # panel leaves at once when it finds one running.
            wait_for(lambda: not bus_name_owned("org.xfce.Panel", env), 15)
            procs.start(["xfce4-panel"], env)
            # The window manager takes the panel's strut off the work area.
            area = wait_for(lambda: (lambda a: a if a and a[3] < height else None)(work_area(env)), 30)
            if not check(area, "%s: no panel took its strip off the work area (%s)" % (screen, work_area(env))):
                return None
        else:
            area = wait_for(lambda: work_area(env), 10) or (0, 0, width, height)
        gaming = procs.start([program + "/Gaming"], env)
        shown = wait_for(lambda: x11_window(env), 30)
        if not check(shown, "%s: no configurator window" % screen):
            return None
        time.sleep(1)  # painted
        (x, y, w, h), pid = x11_window(env) or shown
        subprocess.run(["import", "-window", "root", os.path.join(out, "window-fit-x11-%s.png" % screen)], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        scale, size = fit(area)
        print("%s: work area %s, window %dx%d at %d,%d (scale %.3f)" % (screen, area, w, h, x, y, scale), flush=True)
        check(pid == gaming.pid, "%s: the window is pid %s's, not the started Gaming's %d" % (screen, pid, gaming.pid))
        check(inside((x, y, w, h), area), "%s: window %dx%d at %d,%d is not inside the work area %s"
              % (screen, w, h, x, y, area))
        check((w, h) == size, "%s: window %dx%d, not %dx%d" % ((screen, w, h) + size))

        walk = keyboard_walk(env)
        check(walk[0] and walk[-1] == walk[0], "%s: the keyboard did not come back round: %s" % (screen, walk))
        if unscaled_walk:
            check(walk == unscaled_walk, "%s: the keyboard walks %s, unscaled %s" % (screen, walk, unscaled_walk))
        # Both tabs: their place in the tree and the click's place on the screen, each scaled.
        import pyatspi
        places = {}
        for name in ("Sensitivity", "Lighting"):
            tab = wait_for(lambda: accessible_tab(name), 10)
            if not check(tab, "%s: no page tab named %s in the accessibility tree" % (screen, name)):
                return None
            e = tab.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            places[name] = (round((e.x - x) / scale), round((e.y - y) / scale), e.width, e.height)
            place = tab_places[name] if tab_places else places[name]
            check(abs(places[name][0] - place[0]) <= 3 and abs(places[name][1] - place[1]) <= 3,
                  "%s: the %s tab is read at %d,%d, not at the scaled place of %d,%d"
                  % (screen, name, e.x, e.y, x + place[0] * scale, y + place[1] * scale))
            check(abs(e.width - place[2] * scale) <= 2 and abs(e.height - place[3] * scale) <= 2,
                  "%s: the %s tab is read %dx%d, not at the scaled size of %.0fx%.0f"
                  % (screen, name, e.width, e.height, place[2] * scale, place[3] * scale))
            check(not selected(tab), "%s: %s is selected before the click" % (screen, name))
            cx, cy = x + int((place[0] + place[2] / 2) * scale), y + int((place[1] + place[3] / 2) * scale)
            subprocess.run(["xdotool", "mousemove", str(cx), str(cy), "click", "1"], env=env)
            check(wait_for(lambda: selected(tab), 5), "%s: a click at %d,%d on the %s tab did not select it"
                  % (screen, cx, cy, name))
        editor_walk, places["New"] = check_editor(env, out, screen, (x, y), area, scale, size, unscaled_editor_walk)
        return places, walk, editor_walk
    finally:
        procs.close()
        shutil.rmtree(home, ignore_errors=True)


# ---- sway and waybar -----------------------------------------------------------------------------

def sway_windows(env):
    tree = output(["swaymsg", "-t", "get_tree", "-r"], env)
    found = []

    def walk(node):
        if node.get("app_id") == "norvale-quillet":
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    if tree:
        walk(json.loads(tree))
    return found


def focused_workspace(env):
    spaces = output(["swaymsg", "-t", "get_workspaces", "-r"], env)
    for space in json.loads(spaces) if spaces else []:
        if space.get("focused"):
            r = space["rect"]
            return r["x"], r["y"], r["width"], r["height"]
    return None


def differing_pixels(before, after, rect, env):
    x, y, w, h = rect
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", "-extract", "%dx%d+%d+%d" % (w, h, x, y),
                        before, after, "null:"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    m = re.match(r"\s*([\d.e+]+)", r.stderr)
    return float(m.group(1)) if m else -1


def run_sway(program, out, tab_place, new_place):
    # sway refuses to run as root: the session then runs as nobody, in a folder it may use.
    user = pwd.getpwnam("nobody") if os.getuid() == 0 else None
    as_user = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups"] if user else []
    root = tempfile.mkdtemp(prefix="quillet-fit-sway-", dir="/tmp" if user else None)
    os.chmod(root, 0o755)
    home, runtime = root + "/home", root + "/runtime"
    for folder in (home, runtime):
        os.mkdir(folder, 0o700)
        if user:
            os.chown(folder, user.pw_uid, user.pw_gid)
    with open(root + "/config", "w") as f:
        f.write("output HEADLESS-1 mode 1280x720\ndefault_border none\nbar {\n    swaybar_command waybar\n}\n")
    env = private_env(home, dict(XDG_RUNTIME_DIR=runtime, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                                 WLR_RENDERER="pixman"))
    procs = Processes()
    procs.homes.append(home)
    try:
        procs.start(as_user + ["dbus-run-session", "--", "sway", "-c", root + "/config"], env)
        sock = wait_for(lambda: [n for n in os.listdir(runtime) if n.startswith("sway-ipc.")], 15)
        if not check(sock, "sway did not start"):
            return
        env.update(SWAYSOCK=runtime + "/" + sock[0], WAYLAND_DISPLAY="wayland-1")
        area = wait_for(lambda: (lambda a: a if a and a[3] < 720 else None)(focused_workspace(env)), 20)
        if not check(area, "waybar took no strip off the workspace (%s)" % (focused_workspace(env),)):
            return
        procs.start(as_user + ["dbus-run-session", "--", program + "/Gaming"], dict(env, QT_QPA_PLATFORM="wayland"))
        shown = wait_for(lambda: sway_windows(env), 30)
        if not check(shown and len(shown) == 1, "sway: not one configurator window (%s)" % shown):
            return
        time.sleep(1)  # painted
        r = sway_windows(env)[0]["rect"]
        rect = (r["x"], r["y"], r["width"], r["height"])
        scale, size = fit(area)
        print("sway 1280x720: workspace %s, window %dx%d at %d,%d (scale %.3f)" % ((area,) + rect[2:] + rect[:2]
                                                                                     + (scale,)), flush=True)
        check(inside(rect, area), "sway: window %s is not inside the workspace %s" % (rect, area))
        check(rect[2:] == size, "sway: window %dx%d, not %dx%d" % (rect[2:] + size))

        def shoot(name):
            path = os.path.join(runtime, name)
            subprocess.run(as_user + ["grim", path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return path
        before = shoot("before.png")
        shutil.copy(before, os.path.join(out, "window-fit-sway-1280x720.png"))
        def click(place):
            cx = rect[0] + int((place[0] + place[2] / 2) * scale)
            cy = rect[1] + int((place[1] + place[3] / 2) * scale)
            subprocess.run(as_user + [sys.executable, "-c", "import sys; sys.path.insert(0, %r); import WaylandClick; "
                                      "WaylandClick.click(%r, %d, %d, 1280, 720)"
                                      % (HERE, runtime + "/wayland-1", cx, cy)],
                           env=env, check=False)
            return cx, cy
        cx, cy = click(tab_place)
        time.sleep(1)
        after = shoot("after.png")
        page = tuple(int(v * scale) for v in PAGE_AREA)
        changed = differing_pixels(before, after, (rect[0] + page[0], rect[1] + page[1], page[2], page[3]), env)
        check(changed > page[2] * page[3] / 5, "sway: a click at %d,%d on the Lighting tab did not switch the page "
              "(%d pixels of the page changed)" % (cx, cy, changed))

        if new_place:
            click(new_place)
            editor = wait_for(lambda: [w for w in sway_windows(env) if w.get("name") == EDITOR_TITLE], 10)
            if check(editor, "sway: a click on New opened no macro editor"):
                time.sleep(0.5)  # painted
                shutil.copy(shoot("editor.png"), os.path.join(out, "window-fit-sway-editor-1280x720.png"))
                r = editor[0]["rect"]
                editor_rect = (r["x"], r["y"], r["width"], r["height"])
                print("sway 1280x720: macro editor %dx%d at %d,%d" % (editor_rect[2:] + editor_rect[:2]), flush=True)
                check(inside(editor_rect, area), "sway: the editor %s is not inside the workspace %s" % (editor_rect, area))
                check(editor_rect[2:] == size, "sway: the editor is %dx%d, not %dx%d" % (editor_rect[2:] + size))
    finally:
        procs.close()
        shutil.rmtree(root, ignore_errors=True)


def main():
    program, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    missing = [t for t in ("Xvfb", "openbox", "xfce4-panel", "xdotool", "xprop", "import", "compare", "sway",
                           "swaymsg", "waybar", "grim") if shutil.which(t) is None]
    if missing or not os.access(LAUNCHER, os.X_OK):
        print("FAIL: missing %s; run scripts/install-deps" % ", ".join(missing or [LAUNCHER]))
        return 1
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("FAIL: run inside dbus-run-session")
        return 1
    # One accessibility bus for every X11 run: pyatspi reads its address once, when it is first used.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL).returncode == 0, 10):
            print("FAIL: the accessibility bus did not start")
            return 1
        unscaled = run_x11(program, out, "1600x1000", False, None)
        if unscaled:
            print("unscaled: page tabs at %s of the window, the keyboard walks %s, in the editor %s" % unscaled,
                  flush=True)
            run_x11(program, out, "1280x720", True, unscaled)
            run_x11(program, out, "1024x600", True, unscaled)
            run_sway(program, out, unscaled[0]["Lighting"], unscaled[0]["New"])
    finally:
        launcher.terminate()
        launcher.wait()
    print("FAILED: %d" % len(failures) if failures else "PASSED", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
