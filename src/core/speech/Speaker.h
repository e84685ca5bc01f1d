// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A speech engine as the program uses it: its voices, and saying a text in one of them without waiting for the
// end. The program's speaker sits on the desktop's speech engine; tests use one that records what it is asked.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

struct Voice {
  std::string Name;
  std::string Locale;  // a BCP 47 tag ("en-US")
  bool operator==(const Voice&) const = default;
};

// How fast and how high a voice speaks, each from -10 to 10; 0 is the voice's own.
inline constexpr int kVoiceScale = 10;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Every voice of the engine; none when the desktop has no speech engine.
  virtual std::vector<Voice> Voices() const = 0;
  // Starts saying utf8 in voice, cutting off whatever is being said, and returns at once.
  virtual void Say(std::string_view utf8, const Voice& voice, int rate, int pitch) = 0;
  virtual void Stop() = 0;
  [[nodiscard]] virtual bool Speaking() const = 0;

  // handler runs whenever the speaker falls silent, at the end of a text or when it is cut off.
  void OnSilence(std::function<void()> handler) { silence_ = std::move(handler); }

 protected:
  void FellSilent() const {
    if (silence_) silence_();
  }

 private:
  std::function<void()> silence_;
};

}  // namespace nalo
