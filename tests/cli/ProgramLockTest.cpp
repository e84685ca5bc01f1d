/*
 * Puts hand-made lock files into a temporary program folder and checks how the command line tool
 * responds. While the lock names a running process, verbs that would write into the folder are
 * refused and reading verbs go on working. The helpers take process id, program name and host from
 * the test process itself, so a valid lock points at the running test. The second test then makes
 * the lock stale in several ways and expects writing to work again.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "PairToolFixture.h"
#include "core/ProgramLock.h"

namespace nalo::cli::test {
namespace {

namespace fs = std::filesystem;
using nalo::test::ReadBytes;
using nalo::test::WriteBytes;

std::string ThisProgramName() {
  // The link names the running executable, so this name together with getpid() describes a process
  // that really exists.
  return fs::read_symlink("/proc/self/exe").filename().string();
}

std::string HostName() {
  // The buffer starts as zeros and its last byte is withheld from the call, so the name ends in a
  // null even if it was cut.
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// A lock file as QLockFile writes it: process id, program name, host name (and further lines).
void WriteLock(const fs::path& folder, long pid, const std::string& program, const std::string& host) {
  WriteBytes(folder / kProgramLockFile, std::to_string(pid) + "\n" + program + "\n" + host + "\nmachine-id\n");
}

long EndedProcess() {
  // Waiting for the child also reaps it, so its id doesn't linger as a zombie that would still
  // look alive. The child leaves through _exit, which skips the exit handlers and stream buffers
  // it inherited from the test.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class ProgramLockTest : public PairToolFixture {};

TEST_F(ProgramLockTest, WhileTheProgramRunsEveryWritingVerbIsRefusedAndReadingVerbsWork) {
  Ok({"table", "new", "English", "German", "t"});
  const std::string tableBefore = ReadBytes(home / "data/English/German/t.dat");
  WriteLock(home.Path(), ::getpid(), ThisProgramName(), HostName());
  // An assertion, because the refusals below would prove nothing if the lock weren't recognised.
  ASSERT_TRUE(ProgramHoldsFolder(home.Path()));

  const std::vector<std::vector<std::string>> writers = {
      {"table", "add", "English", "German", "t", "--expr1", "tree", "--expr2", "Baum"},
      {"table", "new", "English", "German", "u"},
      {"lang", "new", "French"},
      {"lang", "set", "English", "--font-size", "12"},
      {"pair", "set", "English", "German", "column_width1", "150"},
      {"item", "paste", "English", "German", "t"},
      {"list", "write", (home / "data/English/German/lwtest.lst").string()},
  };
  for (const auto& args : writers) ExpectFailure(args, "Nalo is running on the program folder");
  EXPECT_EQ(ReadBytes(home / "data/English/German/t.dat"), tableBefore);
  EXPECT_FALSE(fs::exists(home / "langs/French.dat"));
  EXPECT_FALSE(fs::exists(home / "data/English/German/lwtest.lst"));

  EXPECT_EQ(Ok({"table", "list", "English", "German"}), "t.dat\n");
  Ok({"lang", "show", "English"});
  Ok({"table", "show", "English", "German", "t"});
  // What is written outside the program folder is no business of the program.
  nalo::test::TempFolder elsewhere;
  Ok({"export", "English", "German", "t", (elsewhere / "t.nalox").string()});
  Ok({"list", "write", (elsewhere / "x.lst").string()});
}

TEST_F(ProgramLockTest, AStaleLockHoldsNothing) {
  Ok({"table", "new", "English", "German", "t"});
  struct Case {
    const char* what;
    long pid;
    std::string program;
    std::string host;
  };
  // The first and third cases fail on the ended process, the second only on the program name,
  // since its process id is alive.
  const std::vector<Case> stale = {
      {"process ended", EndedProcess(), ThisProgramName(), HostName()},
      {"id taken by another program", ::getpid(), "nalo-that-ended", HostName()},
      {"no host written", EndedProcess(), ThisProgramName(), ""},
  };
  for (const Case& c : stale) {
    WriteLock(home.Path(), c.pid, c.program, c.host);
    EXPECT_FALSE(ProgramHoldsFolder(home.Path())) << c.what;
    EXPECT_EQ(Run({"table", "add", "English", "German", "t", "--expr1", "a"}).status, 0) << c.what;
  }
  WriteBytes(home / kProgramLockFile, "not a lock\n");
  EXPECT_FALSE(ProgramHoldsFolder(home.Path()));
  // A lock of another host can't be checked from here, so it is respected.
  WriteLock(home.Path(), EndedProcess(), ThisProgramName(), "some-other-host-" + HostName());
  EXPECT_TRUE(ProgramHoldsFolder(home.Path()));
}

}  // namespace
}  // namespace nalo::cli::test
