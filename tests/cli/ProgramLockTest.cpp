// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/wait.h>
#include <unistd.h>

#include "PairToolFixture.h"
#include "core/ProgramLock.h"
#include "core/WriterLock.h"

#include <set>

namespace nalo::cli::test {
namespace {

namespace fs = std::filesystem;
using nalo::test::ReadBytes;
using nalo::test::WriteBytes;

// Checks two locks that guard a program folder against writers. The first is the lock file of the
// running program: WriteLock forges it from a process id, a program name and a host name, and
// changing one of these turns a live lock into a stale one. The second is WriterLock, which makes
// writers take turns; ParallelWritersTest tests it with forked processes that compete for one
// folder. The helpers read the real identity of the test process, through /proc on Linux, so that
// it can play the running program itself.
std::string ThisProgramName() {
  return fs::read_symlink("/proc/self/exe").filename().string();
}

// The buffer starts zeroed and gethostname is told of one byte less, so a name that fills it still
// ends in a zero.
std::string HostName() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// A lock file as QLockFile writes it: process id, program name, host name (and further lines).
void WriteLock(const fs::path& folder, long pid, const std::string& program, const std::string& host) {
  // An empty host leaves an empty third line and doesn't move the lines after it up; the case "no
  // host written" relies on that.
  WriteBytes(folder / kProgramLockFile, std::to_string(pid) + "\n" + program + "\n" + host + "\nmachine-id\n");
}

// Answers the id of a process that has ended. The wait is needed: until the parent collects it, an
// ended child remains as a zombie whose id still counts as taken.
long EndedProcess() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and the stdio buffers that the child has copied from the test
  // process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class ProgramLockTest : public PairToolFixture {};

TEST_F(ProgramLockTest, WhileTheProgramRunsEveryWritingVerbIsRefusedAndReadingVerbsWork) {
  // The table has to be made before the lock is written, as `table new` is itself refused
  // afterwards.
  Ok({"table", "new", "English", "German", "t"});
  const std::string tableBefore = ReadBytes(home / "data/English/German/t.dat");
  // Process id, program name and host all match the test process, which is certainly alive, so the
  // lock counts as held.
  WriteLock(home.Path(), ::getpid(), ThisProgramName(), HostName());
  ASSERT_TRUE(ProgramHoldsFolder(home.Path()));

  // `list write` is refused here for its target inside the program folder; further down the same
  // verb succeeds with a target elsewhere.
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
  // In the first row the process is gone. In the second the id is alive but belongs to a program
  // of another name, as happens when the system hands out an id again. The third leaves the host
  // empty, and its process has ended too.
  const std::vector<Case> stale = {
      {"process ended", EndedProcess(), ThisProgramName(), HostName()},
      {"id taken by another program", ::getpid(), "nalo-that-ended", HostName()},
      {"no host written", EndedProcess(), ThisProgramName(), ""},
  };
  for (const Case& c : stale) {
    WriteLock(home.Path(), c.pid, c.program, c.host);
    EXPECT_FALSE(ProgramHoldsFolder(home.Path())) << c.what;
    // A verb that writes must also get through, not just the query above.
    EXPECT_EQ(Run({"table", "add", "English", "German", "t", "--expr1", "a"}).status, 0) << c.what;
  }
  WriteBytes(home / kProgramLockFile, "not a lock\n");
  EXPECT_FALSE(ProgramHoldsFolder(home.Path()));
  // A lock of another host can't be checked from here, so it is respected.
  WriteLock(home.Path(), EndedProcess(), ThisProgramName(), "some-other-host-" + HostName());
  // Apart from the host this is the first stale case again. The ended process proves nothing here,
  // because the id belongs to the other machine.
  EXPECT_TRUE(ProgramHoldsFolder(home.Path()));
}

// Every run as a nalo-tool process of its own, all started at once; their exit statuses in order.
std::vector<int> RunAtOnce(ToolFixture& fixture, const std::vector<std::vector<std::string>>& runs,
                           ToolRun (ToolFixture::*run)(std::vector<std::string>, const std::string&)) {
  // The pipe is a starting gate. Nothing is ever written to it; a read returns when the last write
  // end is closed, which releases the children together.
  int start[2];
  EXPECT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (const auto& args : runs) {
    const pid_t child = ::fork();
    // A child has to close its own copy of the write end first, or its read would wait for itself
    // forever.
    if (child == 0) {
      ::close(start[1]);
      char go = 0;
      static_cast<void>(::read(start[0], &go, 1));  // the end of the pipe: everybody starts
      ::_exit((fixture.*run)(args, "").status);
    }
    children.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);
  std::vector<int> statuses;
  // Waiting in starting order keeps statuses[i] with runs[i], whichever child ends first.
  for (const pid_t child : children) {
    int status = -1;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as -1, which can't be mistaken for an exit status.
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return statuses;
}

class ParallelWritersTest : public PairToolFixture {
 protected:
  std::vector<int> AtOnce(const std::vector<std::vector<std::string>>& runs) {
    // Run is protected, so the pointer to it has to be formed inside the fixture and through the
    // derived class's name; the free function RunAtOnce couldn't name it.
    return RunAtOnce(*this, runs, &ParallelWritersTest::Run);
  }
};

TEST_F(ParallelWritersTest, WritersAtOnceKeepEveryChange) {
  Ok({"table", "new", "English", "German", "words"});
  std::vector<std::vector<std::string>> adds;
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    adds.push_back({"table", "add", "English", "German", "words", "--expr1", "w" + n, "--expr2", "g" + n});
  }
  // Status 0 from every writer isn't enough: a writer that saved over another's change would
  // report success too. The 50 different words w0 to w49 are therefore counted in the table
  // afterwards.
  EXPECT_EQ(AtOnce(adds), std::vector<int>(50, 0));
  const nlohmann::json table = nlohmann::json::parse(Ok({"table", "show", "English", "German", "words", "--json"}));
  std::set<std::string> kept;
  for (const auto& entry : table["entries"]) kept.insert(entry["expressions1"][0].get<std::string>());
  EXPECT_EQ(kept.size(), 50u);

  // `shown` is the value as JSON text, so the boolean given as "0" is expected back as "false".
  const struct {
    std::string key, value, shown;
  } keys[] = {{"column_width1", "111", "111"},
              {"column_width2", "222", "222"},
              {"find_case_sensitive", "0", "false"},
              {"find_complete", "1", "true"},
              {"find_in_language", "2", "2"}};
  std::vector<std::vector<std::string>> sets;
  for (const auto& k : keys) sets.push_back({"pair", "set", "English", "German", k.key, k.value});
  EXPECT_EQ(AtOnce(sets), std::vector<int>(sets.size(), 0));
  const nlohmann::json pair = nlohmann::json::parse(Ok({"pair", "show", "English", "German", "--json"}));
  for (const auto& k : keys) EXPECT_EQ(pair[k.key].dump(), k.shown) << k.key;
}

// A writer that another one keeps waiting for too long fails with one line and changes nothing.
TEST_F(ParallelWritersTest, AWriterThatCantGetTheLockFailsAndChangesNothing) {
  Ok({"table", "new", "English", "German", "words"});
  const std::string before = ReadBytes(home / "data/English/German/words.dat");
  // `held` tells the test that the child has tried for the lock, `done` tells the child that it
  // may end.
  int held[2], done[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    WriterLock lock(home.Path());
    const bool got = lock.Acquire();
    // The byte is sent even if the lock wasn't acquired, so the parent doesn't wait in vain; the
    // exit status tells which it was.
    static_cast<void>(::write(held[1], "h", 1));
    char end = 0;
    static_cast<void>(::read(done[0], &end, 1));
    ::_exit(got ? 0 : 1);
  }
  char signal = 0;
  ASSERT_EQ(::read(held[0], &signal, 1), 1);
  std::istringstream in;
  std::ostringstream out, err;
  // The context is built by hand because RunIn makes its own and gives no access to WriterWait. A
  // wait of 20 ms lets the writer give up quickly.
  ToolContext ctx(in, out, err, home.Path());
  ctx.WriterWait = std::chrono::milliseconds(20);
  EXPECT_EQ(
      RunTool({"--home", home.Path().string(), "table", "add", "English", "German", "words", "--expr1", "late"}, ctx),
      2);
  const std::string message = err.str();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("another program is writing"), std::string::npos) << message;
  EXPECT_EQ(out.str(), "");
  static_cast<void>(::write(done[1], "d", 1));
  int status = -1;
  ::waitpid(holder, &status, 0);
  // A raw status of 0 means a normal exit with code 0: the child did hold the lock while the tool
  // was refused.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(home / "data/English/German/words.dat"), before);
  for (int fd : {held[0], held[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace nalo::cli::test
