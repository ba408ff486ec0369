"""A headless desktop with the Orca screen reader, for hearing a program as a
blind user does: a private X server (Xvfb) with openbox, a private D-Bus
session and runtime folder, the accessibility bus, speech-dispatcher with
espeak-ng's Slovak voice playing into ALSA's null device, and Orca writing
what it speaks ("SPEECH OUTPUT") and shows in braille ("BRAILLE LINE") to a
log that is read line by line as it grows.

Everything lives in one temporary folder, its own user home included (Orca
refuses to start while another Orca of the same user runs), so several
sessions may run at once and nothing of the user's own is touched."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# What a session needs; a missing one skips the test.
TOOLS = ["Xvfb", "openbox", "dbus-launch", "gsettings", "xdotool", "orca", "speech-dispatcher",
         "/usr/libexec/at-spi-bus-launcher", "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"]

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
DefaultModule espeak-ng
DefaultLanguage "sk"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
LogLevel 3
"""
# No sound card: ALSA's null device swallows the sound. Without it
# speech-dispatcher fails and a restarted Orca hangs on it.
ASOUNDRC = "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"

# Orca's own script, run with its debug file opened line-buffered, so that
# each utterance can be read as soon as it is spoken (the file Orca opens
# itself is block-buffered, and Orca may not flush it before it is killed).
ORCA_LAUNCHER = """\
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

# Each record of the log starts with the time; an utterance may be followed
# by its voice.
RECORD_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
CONTINUATION = " " * 18
SPEECH = re.compile(r"^[\d:.]+ - SPEECH OUTPUT: '(.*?)'(?: ?\{.*\})?$", re.S)
BRAILLE = re.compile(r"^[\d:.]+ - BRAILLE LINE:  '(.*)'$", re.S)


class SessionError(Exception):
    pass


def missing_tools():
    return [t for t in TOOLS if not shutil.which(t) and not os.access(t, os.X_OK)]


class OrcaSession:
    """Start with `with OrcaSession() as s:`; s.env runs a program inside."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="torvik-orca-")
        self.processes = []      # started by us, ended in reverse order
        self.log_path = os.path.join(self.work, "orca.log")
        self.log = None
        self.lines = []          # ("speech" | "braille", text) in order
        self.env = None

    # -- setting up ------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _spawn(self, argv, log_name, env=None):
        out = open(os.path.join(self.work, log_name), "w")
        proc = subprocess.Popen(argv, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        out.close()
        self.processes.append(proc)
        return proc

    def _start(self):
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "run")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "XDG_", "WAYLAND_", "AT_SPI", "QT_", "GTK_", "SPEECHD_"))}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8",
                   NO_AT_BRIDGE="0", GTK_MODULES="")
        env.pop("DISPLAY", None)
        self.env = env

        # The display: Xvfb picks a free number itself.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise SessionError("Xvfb gave no display")
        env["DISPLAY"] = ":" + number

        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True,
                             check=True).stdout
        for key, value in re.findall(r"^(\w+)='?([^';]*)'?;", out, re.M):
            env[key] = value
        self.bus_pid = int(env["DBUS_SESSION_BUS_PID"])

        for schema, key in [("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")]:
            subprocess.run(["gsettings", "set", schema, key, "true"], env=env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        self._spawn(["openbox", "--sm-disable"], "openbox.log")
        time.sleep(1.0)

        with open(os.path.join(self.work, "orca_launcher.py"), "w") as f:
            f.write(ORCA_LAUNCHER)
        self.orca = self._spawn(["/usr/bin/python3", os.path.join(self.work, "orca_launcher.py"), self.log_path,
                                 "-u", os.path.join(home, "orca")], "orca.out")
        # Orca is ready once it has said so.
        self.expect_speech(lambda t: True, timeout=60, what="Orca's first words")

    def close(self):
        for proc in reversed(self.processes):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 5
        for proc in reversed(self.processes):
            try:
                proc.wait(timeout=max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait()
        self.processes = []
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.bus_pid = None
        # speech-dispatcher was started by Orca; it leaves its process id in
        # the runtime folder.
        pid_file = os.path.join(self.work, "run", "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().split()[0]), signal.SIGTERM)
        except (OSError, ValueError, IndexError):
            pass
        if self.log:
            self.log.close()
            self.log = None
        if os.environ.get("TORVIK_ORCA_KEEP"):
            print("session kept in", self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)

    # -- the program -----------------------------------------------------

    def start_program(self, argv, extra_env=None):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        return self._spawn(argv, "program.log", env=env)

    def stop_program(self, proc):
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        self.processes.remove(proc)

    def keys(self, *keys, delay=0.6):
        """Presses each key (xdotool names: Tab, space, Down, alt+Down) in turn."""
        for key in keys:
            # A chord is held key by key: Orca listens to the keyboard
            # before the program does, and a chord sent at once reaches the
            # program without its modifier.
            *modifiers, last = key.split("+")
            for modifier in modifiers:
                self._xdotool("keydown", modifier)
                time.sleep(0.2)
            self._xdotool("key", last)
            for modifier in reversed(modifiers):
                time.sleep(0.2)
                self._xdotool("keyup", modifier)
            time.sleep(delay)

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def type(self, text, delay=0.4):
        subprocess.run(["xdotool", "type", "--delay", "80", text], env=self.env, check=True)
        time.sleep(delay)

    # -- what Orca said ----------------------------------------------------

    def _read(self):
        if self.log is None:
            if not os.path.exists(self.log_path):
                return
            self.log = open(self.log_path, encoding="utf-8", errors="replace")
            self.record = None
        while True:
            position = self.log.tell()
            line = self.log.readline()
            if not line:
                return
            if not line.endswith("\n"):
                self.log.seek(position)   # a line still being written
                return
            # A record starts with the time; an utterance of several lines
            # goes on in lines indented under it, and is complete when the
            # next record starts.
            if RECORD_START.match(line):
                if self.record is not None:
                    self._take(self.record)
                self.record = line.rstrip("\n")
            elif self.record is not None:
                self.record += "\n" + line.rstrip("\n")[len(CONTINUATION):]

    def _take(self, record):
        for kind, pattern in (("speech", SPEECH), ("braille", BRAILLE)):
            m = pattern.search(record)
            if m:
                self.lines.append((kind, m.group(1)))

    def mark(self):
        """A point in what was said; heard() returns what came after it."""
        self._read()
        return len(self.lines)

    def heard(self, since=0, kind="speech"):
        self._read()
        return [text for k, text in self.lines[since:] if k == kind]

    def settle(self, quiet=1.0, timeout=15):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        count = self.mark()
        last = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.mark()
            if now != count:
                count, last = now, time.monotonic()
            elif time.monotonic() - last >= quiet:
                return

    def expect_speech(self, predicate, since=0, timeout=10, what="", kind="speech"):
        deadline = time.monotonic() + timeout
        while True:
            for text in self.heard(since, kind):
                if predicate(text):
                    return text
            if time.monotonic() > deadline:
                raise SessionError("Orca did not say %s; it said %r" % (what, self.heard(since, kind)))
            time.sleep(0.1)
