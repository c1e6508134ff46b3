// Small stand-ins for the window-side services, so the creation sequence can
// run against the real Win32 operations without a window.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

// The launcher's own path as the test chooses it: its folder is the
// launcher folder.
class FixedProcessInfo final : public IProcessInfo {
public:
  explicit FixedProcessInfo(std::wstring modulePath) : modulePath_(std::move(modulePath)) {}
  std::wstring ModulePath() override { return modulePath_; }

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
  std::vector<std::wstring> shown;
};

class RecordingWaitCursor final : public IWaitCursor {
public:
  void SetWait(bool wait) override { states.push_back(wait); }
  std::vector<bool> states;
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
