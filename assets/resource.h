// Resource identifiers shared by the resource script and the window layer.
#pragma once

#define IDI_APPLICATION_ICON 1
#define IDB_SKIN 101
#define IDB_GLYPHS_OFF 102
#define IDB_GLYPHS_ON 103
