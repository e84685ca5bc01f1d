// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the engine tests.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "core/interface/TextId.h"
#include "core/io/ByteStream.h"

namespace nalo {
class InterfaceTexts;
}

namespace nalo::test {

// Bytes from a hex text such as "81 7F 00".
std::string Hex(std::string_view text);
// "81 7F 00" from bytes.
std::string ToHex(std::string_view bytes);

// A fresh program folder below the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
// Makes a named pipe at path (nothing ever writes to it).
void MakePipe(const std::filesystem::path& path);
// Runs read, which opens the named pipe at fifo; answers false when read blocked on it for seconds (it is then
// released by a writer opening the pipe, so the test goes on).
bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& read);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// Sets (or, with nullptr, removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Stands at a time that a test sets, in a time zone of a fixed offset.
class FixedClock : public Clock {
 public:
  FixedClock() = default;
  explicit FixedClock(UtcTime at) : now(at) {}
  UtcTime Now() const override { return now; }
  std::chrono::seconds UtcOffset(UtcTime) const override { return offset; }
  // Noon of learner day `day`.
  void SetDay(int day) { now = UtcTime(std::chrono::days(day) + std::chrono::hours(12)) - offset; }

  UtcTime now = UtcTime(std::chrono::days(20000) + std::chrono::hours(12));
  std::chrono::seconds offset{0};
};

// Gives texts the text of id, growing its table as far as needed with empty texts.
void SetText(InterfaceTexts& texts, TextId id, std::string text);

}  // namespace nalo::test
