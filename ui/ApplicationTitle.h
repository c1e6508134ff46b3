// The application title: the task-bar button's text and the caption of the
// messages that show a failure.
#pragma once

inline constexpr const wchar_t* kApplicationTitle = L"Pelorin - Menu";
