// Resource identifiers shared by the resource script and the window layer.
#pragma once

#define IDI_APPLICATION_ICON 1
#define IDB_SKIN 101
#define IDB_GLYPHS_OFF 102
#define IDB_GLYPHS_ON 103
// The launcher's own words in the languages besides French (words.txt packed).
#define IDR_WORDS 104
// The common controls' version 6, for the tips and the message boxes only
// (the loader itself reads resource 1, the process's manifest).
#define IDR_CONTROLS_MANIFEST 3
