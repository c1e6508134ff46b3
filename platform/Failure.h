// Unexpected failures are raised, not returned: the window layer catches them
// at the event handler and shows them (see FailureText).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// A plain std::exception: std::runtime_error would bring the runtime's
// second, reference-counted string class into the program (60 KB).
class Failure : public std::exception {
public:
  explicit Failure(std::wstring message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return "launcher failure"; }
  const std::wstring& Message() const { return message_; }
  // An input/output failure (InOutFailure), told apart without RTTI.
  virtual bool InOut() const { return false; }

private:
  std::wstring message_;
};

// An input/output failure while writing a file, carrying the system error code.
class InOutFailure : public Failure {
public:
  InOutFailure(std::uint32_t code, std::wstring message) : Failure(std::move(message)), code_(code) {}
  std::uint32_t Code() const { return code_; }
  bool InOut() const override { return true; }

private:
  std::uint32_t code_;
};

// The text shown for a caught failure: the message, with a period appended
// when its last character orders after "." (so "Bad process handle" gets one,
// "Disque plein." does not get a second).
std::wstring FailureText(const std::wstring& message);
