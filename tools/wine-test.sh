#!/usr/bin/env bash
# Runs one of the test programs under Wine for CTest (its emulator).
#
# Now and then Wine's own process dies of SIGSEGV (status 139) as a test
# program exits, after the program has printed its verdict: seen about once
# in 250 runs with 16 test programs at once on a loaded machine, and not at
# all on a quiet one. A crash of the program itself never looks like that
# (Wine ends such a program with status 5, 0xC0000005), so that one status
# gets one more run, said on stderr; any other status is the verdict.
wine "$@"
status=$?
if [ "$status" -eq 139 ]; then
  echo "wine-test: Wine itself ended with SIGSEGV as the program exited; running it once more" >&2
  wine "$@"
  status=$?
fi
exit "$status"
