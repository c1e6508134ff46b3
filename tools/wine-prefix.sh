#!/usr/bin/env bash
# Makes a Wine prefix ready for the tests at $1 (created once, reused after):
# no crash dialog, no Mono or Gecko prompts.
set -euo pipefail
prefix=$(realpath -m "$1")
[ -f "$prefix/.launcher-ready" ] && exit 0
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wineserver -w
touch "$prefix/.launcher-ready"
