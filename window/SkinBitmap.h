// The picture the main window shows: the skin the configuration names when
// it can be used, otherwise the artwork packed into launcher.exe.
#pragma once

#include <windows.h>

#include <string>

#include "platform/FileBytes.h"
#include "window/Gdi.h"

struct SkinBitmap {
  OwnedBitmap bitmap;  // a 32-bit DIB section (the screen's format); null when none could be had
  SIZE size{};
};

// The uncompressed 24-bit BMP at `path`; an empty SkinBitmap when the file
// is missing, unreadable, no BMP or of another kind (the caller then falls
// back to the built-in artwork, without a word).
SkinBitmap LoadSkinFile(IFileBytes& files, const std::wstring& path);

// The built-in artwork; empty only when the resource is missing or damaged.
SkinBitmap LoadBuiltInSkin(HINSTANCE instance);
// A picture packed as the artwork is (tools/make_assets.py), from resource
// `id` of type RCDATA: the tool-bar glyphs are too.
SkinBitmap LoadPackedBitmap(HINSTANCE instance, int id);
