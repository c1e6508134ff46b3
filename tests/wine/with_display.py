"""Runs Wine-layer tests that draw a real window: in a prefix of their own
(cloned from the end-to-end template) with an Xvfb display of their own,
both stopped and removed afterwards (tests/e2e/harness.py's session).

    with_display.py --template DIR -- PROGRAM.exe ARGS...
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    harness.CONFIG.template = os.path.abspath(options.template)
    with harness.Session("wine-window") as session:
        env = dict(session.env, LC_ALL="C.UTF-8")
        return subprocess.run(["wine", *command], env=env, stdin=subprocess.DEVNULL, timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main())
