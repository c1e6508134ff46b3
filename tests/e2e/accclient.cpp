// A screen reader's questions to the launcher, through oleacc, from another
// process in the Wine prefix, for the end-to-end harness. Answers are JSON
// (UTF-8), one object a line.
//   accclient tree [EXE]            the client object, then each child of AccessibleChildren
//   accclient hit X Y [EXE]         accHitTest at a screen point
//   accclient do ID [EXE]           accDoDefaultAction on child ID
//   accclient focus [EXE]           get_accFocus
//   accclient navigate ID DIR [EXE] accNavigate from ID (0: the client); DIR up|down|left|right|next|previous|
//                                   first|last (child), or a direction's number
//   accclient events MS [EXE]       the object events the launcher raises during MS milliseconds, as a
//                                   screen reader hears them (SetWinEventHook, out of context); prints
//                                   {"ready":true} once listening
// Exit code 0 when answered, 1 when there is no launcher window, 2 on misuse,
// 3 when an oleacc call failed.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "JsonText.h"
#include "LauncherWindow.h"

namespace {

void Print(const std::string& line) {
  std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// A text property as JSON text, or null when there is none.
template <class Getter>
std::string Text(IAccessible* object, Getter getter, const VARIANT& child) {
  BSTR text = nullptr;
  const HRESULT hr = (object->*getter)(child, &text);
  std::string out = SUCCEEDED(hr) && text ? Json(std::wstring(text, SysStringLen(text))) : "null";
  SysFreeString(text);
  return out;
}

template <class Getter>
std::string Number(IAccessible* object, Getter getter, const VARIANT& child) {
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = (object->*getter)(child, &value);
  std::string out = SUCCEEDED(hr) && value.vt == VT_I4 ? std::to_string(value.lVal) : "null";
  VariantClear(&value);
  return out;
}

std::string Describe(IAccessible* object, long id) {
  const VARIANT child = Child(id);
  LONG x = 0, y = 0, w = 0, h = 0;
  char location[80] = "null";
  if (SUCCEEDED(object->accLocation(&x, &y, &w, &h, child)))
    std::snprintf(location, sizeof location, "[%ld,%ld,%ld,%ld]", x, y, w, h);
  return "{\"id\":" + std::to_string(id) + ",\"name\":" + Text(object, &IAccessible::get_accName, child) +
         ",\"role\":" + Number(object, &IAccessible::get_accRole, child) +
         ",\"state\":" + Number(object, &IAccessible::get_accState, child) +
         ",\"description\":" + Text(object, &IAccessible::get_accDescription, child) +
         ",\"shortcut\":" + Text(object, &IAccessible::get_accKeyboardShortcut, child) +
         ",\"action\":" + Text(object, &IAccessible::get_accDefaultAction, child) + ",\"location\":" + location + "}";
}

int Tree(IAccessible* object) {
  Print(Describe(object, CHILDID_SELF));
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count))) return 3;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (count > 0 && FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return 3;
  for (LONG i = 0; i < obtained; ++i) {
    if (children[i].vt == VT_I4) Print(Describe(object, children[i].lVal));
    else Print("{\"id\":null,\"vt\":" + std::to_string(children[i].vt) + "}");
    VariantClear(&children[i]);
  }
  return 0;
}

std::string IdOf(HRESULT hr, VARIANT& answer) {
  std::string out = SUCCEEDED(hr) && answer.vt == VT_I4 ? std::to_string(answer.lVal) : "null";
  VariantClear(&answer);
  return out;
}

int HitTest(IAccessible* object, long x, long y) {
  VARIANT answer;
  VariantInit(&answer);
  const HRESULT hr = object->accHitTest(x, y, &answer);
  Print("{\"id\":" + IdOf(hr, answer) + ",\"hr\":" + std::to_string(hr) + "}");
  return SUCCEEDED(hr) ? 0 : 3;
}

int DoDefaultAction(IAccessible* object, long id) {
  const HRESULT hr = object->accDoDefaultAction(Child(id));
  Print("{\"done\":" + std::to_string(id) + ",\"hr\":" + std::to_string(hr) + "}");
  return SUCCEEDED(hr) ? 0 : 3;
}

int Focus(IAccessible* object) {
  VARIANT answer;
  VariantInit(&answer);
  const HRESULT hr = object->get_accFocus(&answer);
  Print("{\"id\":" + IdOf(hr, answer) + ",\"hr\":" + std::to_string(hr) + "}");
  return SUCCEEDED(hr) ? 0 : 3;
}

int Navigate(IAccessible* object, long id, const std::wstring& direction) {
  static const struct {
    const wchar_t* name;
    LONG value;
  } kDirections[] = {{L"up", NAVDIR_UP},         {L"down", NAVDIR_DOWN},         {L"left", NAVDIR_LEFT},
                     {L"right", NAVDIR_RIGHT},   {L"next", NAVDIR_NEXT},         {L"previous", NAVDIR_PREVIOUS},
                     {L"first", NAVDIR_FIRSTCHILD}, {L"last", NAVDIR_LASTCHILD}};
  // Any other word is taken as the direction's number, to ask for one that does not exist.
  LONG dir = _wtol(direction.c_str());
  for (const auto& known : kDirections)
    if (direction == known.name) dir = known.value;
  VARIANT answer;
  VariantInit(&answer);
  const HRESULT hr = object->accNavigate(dir, Child(id), &answer);
  Print("{\"id\":" + IdOf(hr, answer) + ",\"hr\":" + std::to_string(hr) + "}");
  return SUCCEEDED(hr) ? 0 : 3;
}

std::string EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_STATECHANGE:
      return "statechange";
    case EVENT_OBJECT_NAMECHANGE:
      return "namechange";
    case EVENT_OBJECT_REORDER:
      return "reorder";
    default:
      return std::to_string(event);
  }
}

HWND listenedWindow = nullptr;

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window != listenedWindow || object != OBJID_CLIENT) return;
  Print("{\"event\":\"" + EventName(event) + "\",\"child\":" + std::to_string(child) + "}");
}

int Events(HWND window, DWORD milliseconds) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  listenedWindow = window;
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_NAMECHANGE, nullptr, Heard, pid, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 3;
  Print("{\"ready\":true}");
  const DWORD end = GetTickCount() + milliseconds;
  for (DWORD now = GetTickCount(); static_cast<LONG>(end - now) > 0; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  return 0;
}

int Run(int argc, wchar_t** argv) {
  const std::wstring command = argv[1];
  const int needed = command == L"tree" || command == L"focus" ? 2 : command == L"do" || command == L"events" ? 3 : 4;
  if (argc < needed) return 2;
  const std::wstring exe = argc > needed ? argv[needed] : L"launcher.exe";
  HWND window = MainWindow(exe);
  if (!window) return 1;
  if (command == L"events") return Events(window, static_cast<DWORD>(_wtol(argv[2])));
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      !object)
    return 3;
  int code = 2;
  if (command == L"tree") code = Tree(object);
  else if (command == L"hit") code = HitTest(object, _wtol(argv[2]), _wtol(argv[3]));
  else if (command == L"do") code = DoDefaultAction(object, _wtol(argv[2]));
  else if (command == L"focus") code = Focus(object);
  else if (command == L"navigate") code = Navigate(object, _wtol(argv[2]), argv[3]);
  object->Release();
  return code;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    Print("{\"error\":\"usage: accclient tree|hit X Y|do ID|focus|navigate ID DIR [EXE]\"}");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int code = Run(argc, argv);
  CoUninitialize();
  if (code == 2) Print("{\"error\":\"misuse\"}");
  return code;
}
