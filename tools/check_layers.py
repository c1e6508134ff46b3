#!/usr/bin/env python3
"""Fails when an #include runs up the layers.

The folders, top to bottom: app -> window -> ui -> launch, os -> menu ->
platform, and check -> launch, menu, platform beside them; platform/win32
stands on platform and serves window, app and the checker's Windows probe. A file may include its own folder
and the folders below it, never one above. Prints each include that breaks
the rule and exits 1; prints nothing and exits 0 when the tree is clean.
"""

import os
import re
import sys

# A layer is a top folder, or platform/win32, which stands above platform/.
BELOW = {
    "platform": set(),
    "platform/win32": {"platform"},
    "menu": {"platform"},
    "launch": {"menu", "platform"},
    "os": {"platform"},
    "ui": {"launch", "os", "menu", "platform"},
    "window": {"ui", "launch", "os", "menu", "platform/win32", "platform", "assets"},
    "check": {"launch", "menu", "platform/win32", "platform"},
    "app": {"window", "ui", "launch", "os", "menu", "platform/win32", "platform", "check", "assets"},
}
LAYERS = BELOW.keys() | {"assets"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    """The layer of a path relative to the root ("platform/win32/x.h" -> "platform/win32"), or None."""
    parts = path.split("/")
    if len(parts) > 2 and "/".join(parts[:2]) in LAYERS:
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 and parts[0] in LAYERS else None


def violations(root):
    for top in sorted({layer.split("/")[0] for layer in BELOW}):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                layer = layer_of(os.path.relpath(path, root).replace(os.sep, "/"))
                allowed = BELOW[layer]
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    other = layer_of(included)
                    if other and other != layer and other not in allowed:
                        yield f"{os.path.relpath(path, root)}: includes {included} ({layer} may use {', '.join(sorted(allowed)) or 'nothing below it'})"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = list(violations(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
