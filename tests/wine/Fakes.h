// Small stand-ins for the window-side services, so the creation sequence can
// run against the real Win32 operations without a window.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/win32/Win32Operations.h"

// The launcher's own path as the test chooses it: its folder is the
// launcher folder.
class FixedProcessInfo final : public IProcessInfo {
public:
  explicit FixedProcessInfo(std::wstring modulePath) : modulePath_(std::move(modulePath)) {}
  std::wstring ModulePath() override { return modulePath_; }
  std::wstring CurrentFolder() override { return L"C:\\windows\\"; }

private:
  std::wstring modulePath_;
};

class RecordingApplication final : public IApplication {
public:
  void Terminate() override { ++terminated; }
  void Minimize() override { ++minimized; }
  void CloseMainWindow() override { ++closeRequests; }
  int terminated = 0, minimized = 0, closeRequests = 0;
};

class RecordingMessages final : public IMessages {
public:
  void ShowError(const std::wstring& text) override { shown.push_back(L"error: " + text); }
  void ShowWarning(const std::wstring& text) override { shown.push_back(L"warning: " + text); }
  void ShowFailure(const std::wstring& text) override { shown.push_back(L"failure: " + text); }
  bool Ask(const std::wstring& text) override {
    shown.push_back(L"question: " + text);
    return false;
  }
  std::vector<std::wstring> shown;
};

class RecordingWaitCursor final : public IWaitCursor {
public:
  void SetWait(bool wait) override { states.push_back(wait); }
  std::vector<bool> states;
};

// High contrast as the test says; the system colours as given.
class GivenDisplaySettings final : public IDisplaySettings {
public:
  bool HighContrast() override { return highContrast; }
  SystemColors Colors() override { return colors; }
  bool highContrast = false;
  SystemColors colors{{255, 255, 255}, {0, 0, 0}, {0, 120, 215}, {255, 255, 255}, {109, 109, 109}};
};

class FixedWow64 final : public IWow64Query {
public:
  Wow64Answer QueryCurrentProcess() override {
    ++queries;
    return Wow64Answer::No;
  }
  int queries = 0;
};

// Passes every read on to the real reader and counts it.
class CountingProfileReader final : public IProfileReader {
public:
  explicit CountingProfileReader(IProfileReader& real) : real_(real) {}
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    ++reads;
    return real_.ReadString(path, section, key, fallback);
  }
  int reads = 0;

private:
  IProfileReader& real_;
};

// The form's services for a Wine-layer fixture: the real operations (and,
// unless one is given, the real shell), the profile reader under test, and
// the stand-ins above for the window side.
class FormServices {
public:
  FormServices(Win32Operations& operations, IProfileReader& profile, const std::wstring& modulePath)
      : FormServices(operations, profile, operations, modulePath) {}
  FormServices(Win32Operations& operations, IProfileReader& profile, IShell& shell, const std::wstring& modulePath)
      : process(modulePath),
        services{.profile = profile,
                 .files = operations,
                 .environment = operations,
                 .shell = shell,
                 .wow64 = wow64,
                 .messages = messages,
                 .application = application,
                 .waitCursor = waitCursor,
                 .process = process,
                 .codec = operations,
                 .processes = operations,
                 .clock = operations,
                 .log = log,
                 .display = display} {}
  FormServices(const FormServices&) = delete;
  FormServices& operator=(const FormServices&) = delete;

  FixedProcessInfo process;
  RecordingApplication application;
  RecordingMessages messages;
  RecordingWaitCursor waitCursor;
  FixedWow64 wow64;
  NoEventLog log;
  GivenDisplaySettings display;
  Services services;
};
