#!/usr/bin/env python3
"""Fails when an #include runs up the layers.

The folders, top to bottom: app -> window -> ui -> launch, os -> platform,
and check -> launch, platform beside them. A file may include its own folder
and the folders below it, never one above. Prints each include that breaks
the rule and exits 1; prints nothing and exits 0 when the tree is clean.
"""

import os
import re
import sys

BELOW = {
    "platform": set(),
    "launch": {"platform"},
    "os": {"platform"},
    "ui": {"launch", "os", "platform"},
    "window": {"ui", "launch", "os", "platform", "assets"},
    "check": {"launch", "platform"},
    "app": {"window", "ui", "launch", "os", "platform", "check", "assets"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def violations(root):
    for layer, allowed in BELOW.items():
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    top = included.split("/")[0]
                    if "/" in included and top in BELOW.keys() | {"assets"} and top != layer and top not in allowed:
                        yield f"{os.path.relpath(path, root)}: includes {included} ({layer} may use {', '.join(sorted(allowed)) or 'nothing below it'})"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = list(violations(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
