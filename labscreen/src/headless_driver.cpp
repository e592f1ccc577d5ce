// The headless display: scripted keys, a virtual clock, PNG dumps.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "driver.h"
#include "key_input.h"
#include "labscreen/dump.h"
#include "labscreen/keyscript.h"
#include "runtime.h"

namespace labscreen::detail {

namespace {

// Far more keys than any walk or test types.
constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

class HeadlessDriver final : public Driver {
 public:
  // From the environment (a run of a program).
  HeadlessDriver() = default;
  // In-process tests: these keys, more from more_keys once they are used up.
  HeadlessDriver(std::vector<int> keys, std::function<std::vector<int>()> more_keys)
      : keys_(std::move(keys)), more_keys_(std::move(more_keys)), from_environment_(false) {}

  bool Open(std::string& error) override {
    if (from_environment_ && !ReadEnvironment()) {
      error = ending_message();
      return false;
    }
    start_ = std::chrono::steady_clock::now();
    return true;
  }

  void Present(const std::uint8_t* /*pixels*/) override {}

  int NextKey() override {
    if (!KeysLeft() || PressKeptKey() || !Dump()) return -1;
    return keys_[next_++];
  }

  bool KeyWaiting() override {
    while (KeysLeft())
      if (!PressKeptKey()) return true;
    return false;
  }

  long long NowUs() override {
    if (!realtime_) return virtual_us_;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  void SleepUntil(long long deadline_us) override {
    // A skip key next in the script is pressed during the first wait after the key before it.
    if (SkipKeyNext()) {
      next_ += 2;
      ReportKey({kExtendedKey, kSkipScanCode}, false);
      return;
    }
    if (realtime_) {
      std::this_thread::sleep_until(start_ + std::chrono::microseconds(deadline_us));
    } else if (deadline_us > virtual_us_) {
      virtual_us_ = deadline_us;
    }
  }

  std::uint64_t Seed() override { return static_cast<std::uint64_t>(NowUs() / 1000); }

  void Finish() override { Dump(); }

 private:
  // The settings of a run; false (and the end reported) when the key script cannot be had.
  bool ReadEnvironment() {
    std::string script = Env("LABSCREEN_KEYS");
    const std::string file = Env("LABSCREEN_KEYS_FILE");
    if (!file.empty() && !ReadKeyFile(file, script)) return false;
    std::string error;
    if (!ParseKeyScript(script, keys_, error)) return Fail(error);
    dump_dir_ = Env("LABSCREEN_DUMP_DIR");
    if (!dump_dir_.empty() && !MakeDumpFolder(dump_dir_)) return false;
    realtime_ = Env("LABSCREEN_REALTIME") == "1";
    return true;
  }

  // Appends the key script file to script. Only a regular file: a FIFO without a writer
  // would wait for ever, a device never ends.
  bool ReadKeyFile(const std::string& file, std::string& script) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail("cannot read key script " + file + ": " + std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return Fail("key script " + file +
                  (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file"));
    }
    // Read in pieces up to a bound: the file may grow while it is read.
    std::string text;
    char piece[65536];
    for (;;) {
      const ssize_t n = read(fd, piece, sizeof piece);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        close(fd);
        return Fail("cannot read key script " + file + ": " + std::strerror(error));
      }
      if (n == 0) break;
      if (text.size() + static_cast<std::size_t>(n) > kMaxKeyScriptBytes) {
        close(fd);
        return Fail("key script " + file + " is larger than 16 MB");
      }
      text.append(piece, static_cast<std::size_t>(n));
    }
    close(fd);
    script += text;
    return true;
  }

  // The folder and its parents, made when missing. Any failure (a name too long, a loop of
  // links, a file in the way) is one message, never an exception.
  bool MakeDumpFolder(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path path(dir);
    std::filesystem::create_directories(path, ec);
    std::error_code ec_status;
    if (!std::filesystem::is_directory(path, ec_status)) {
      if (!ec) ec = ec_status ? ec_status : std::make_error_code(std::errc::not_a_directory);
      return Fail("cannot create the dump folder " + dir + ": " + ec.message());
    }
    return true;
  }

  bool Fail(const std::string& why) {
    ReportEnd(DriverEnd::kFailed, "labscreen: " + why);
    return false;
  }

  bool SkipKeyNext() const {
    return next_ + 1 < keys_.size() && IsSkipKey(keys_[next_], keys_[next_ + 1]);
  }

  // True while keys are left (asking for more once they are used up); otherwise the end.
  bool KeysLeft() {
    if (next_ < keys_.size()) return true;
    if (more_keys_) {
      const std::vector<int> more = more_keys_();
      keys_.insert(keys_.end(), more.begin(), more.end());
      if (next_ < keys_.size()) return true;
    }
    ReportEnd(DriverEnd::kExhausted);
    return false;
  }

  // A key the library keeps (the skip key, the copy key), met at a key wait: pressed, to the
  // library's key rules, and true.
  bool PressKeptKey() {
    const bool scan_code = next_ > 0 && keys_[next_ - 1] == kExtendedKey;
    if (SkipKeyNext()) {
      next_ += 2;
      ReportKey({kExtendedKey, kSkipScanCode}, false);
      return true;
    }
    if (keys_[next_] == kCopyCode && !scan_code) {
      ++next_;
      ReportKey({kCopyCode}, false);
      return true;
    }
    return false;
  }

  // Dumps are numbered 00001.png on: five digits, more past 99999. False when one cannot be
  // written: one message and a failed run, no more dumps on the way out.
  bool Dump() {
    if (dump_dir_.empty()) return true;
    char name[24];
    std::snprintf(name, sizeof name, "%05d.png", ++dumps_);
    if (!WritePalettePng(TheRuntime().screen, dump_dir_ + "/" + name)) {
      ReportEnd(DriverEnd::kFailed,
                "labscreen: cannot write the dump " + dump_dir_ + "/" + std::string(name));
      dump_dir_.clear();
      return false;
    }
    TraceLine("dump", name);
    return true;
  }

  std::vector<int> keys_;
  std::function<std::vector<int>()> more_keys_;
  bool from_environment_ = true;
  std::size_t next_ = 0;
  std::string dump_dir_;
  bool realtime_ = false;
  long long virtual_us_ = 0;
  int dumps_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::unique_ptr<Driver> MakeHeadlessDriver() { return std::make_unique<HeadlessDriver>(); }

std::unique_ptr<Driver> MakeHeadlessDriver(std::vector<int> keys,
                                           std::function<std::vector<int>()> more_keys) {
  return std::make_unique<HeadlessDriver>(std::move(keys), std::move(more_keys));
}

}  // namespace labscreen::detail
