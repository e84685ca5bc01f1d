// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>

#include "core/interface/InterfaceTexts.h"

namespace nalo::test {

// Converts between raw bytes and spaced hex text, and sets up the folders, files, pipes and text
// tables that tests work on. What a test puts below a TempFolder goes when its destructor runs, so
// the helpers that write there don't clean up.
std::string Hex(std::string_view text) {
  std::string out;
  std::istringstream in{std::string(text)};
  std::string byte;
  while (in >> byte) out += static_cast<char>(std::stoi(byte, nullptr, 16));
  return out;
}

std::string ToHex(std::string_view bytes) {
  std::string out;
  char buf[4];
  // Unsigned, since 0xFF in a signed char would widen to -1 and print more than two digits.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nalo-test-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Deleting the contents needs write access to the folder, which a test may have taken away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void MakePipe(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path.string());
}

bool ReturnsWithoutBlocking(const std::filesystem::path& fifo, const std::function<void()>& read) {
  // A thread of its own is forced here, as a deferred task would never become ready in wait_for.
  std::future<void> done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  // A reader waiting in open() wakes when a writer comes, and then reads the end of the data at once.
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  // With no reader the non-blocking open fails at once, leaving nothing to close.
  if (writer >= 0) ::close(writer);
  done.wait();
  return false;
}

void SetText(InterfaceTexts& texts, TextId id, std::string text) {
  const auto n = static_cast<std::size_t>(id);
  // Id 7 on a table of 3 grows it to 8, with 3 to 6 empty.
  if (texts.TextTable.size() <= n) texts.TextTable.resize(n + 1);
  texts.TextTable[n] = std::move(text);
}

}  // namespace nalo::test
