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
#include <stdexcept>
#include <thread>
#include <vector>

#include "driver.h"
#include "key_input.h"
#include "labscreen/crt.h"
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
  bool Open(std::string& /*error*/) override {
    const bool test = TheRuntime().test_mode;
    std::string script = test ? TheRuntime().test_keys : Env("LABSCREEN_KEYS");
    const std::string file = test ? "" : Env("LABSCREEN_KEYS_FILE");
    if (!file.empty()) script += ReadKeyScript(file);
    std::string error;
    if (!ParseKeyScript(script, keys_, error)) {
      if (test) throw std::invalid_argument(error);
      Fail(error);
    }
    dump_dir_ = test ? "" : Env("LABSCREEN_DUMP_DIR");
    if (!dump_dir_.empty()) MakeDumpFolder(dump_dir_);
    realtime_ = Env("LABSCREEN_REALTIME") == "1";
    start_ = std::chrono::steady_clock::now();
    return true;
  }

  void Present(const std::uint8_t* /*pixels*/) override {}

  int NextKey(const std::uint8_t* pixels) override {
    DropSkipKeys();
    Dump(pixels);
    return keys_[next_++];
  }

  bool KeyWaiting(const std::uint8_t* /*pixels*/) override {
    DropSkipKeys();
    return true;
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
      SkipAnimation();
      return;
    }
    if (realtime_) {
      std::this_thread::sleep_until(start_ + std::chrono::microseconds(deadline_us));
    } else if (deadline_us > virtual_us_) {
      virtual_us_ = deadline_us;
    }
  }

  std::uint64_t Seed() override { return static_cast<std::uint64_t>(NowUs() / 1000); }

  void Finish(const std::uint8_t* pixels) override { Dump(pixels); }

 private:
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "labscreen: %s\n", why.c_str());
    std::exit(2);
  }

  // Only a regular file: a FIFO without a writer would wait for ever, a device never ends.
  static std::string ReadKeyScript(const std::string& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail("cannot read key script " + file + ": " + std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      Fail("key script " + file +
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
        Fail("cannot read key script " + file + ": " + std::strerror(error));
      }
      if (n == 0) break;
      if (text.size() + static_cast<std::size_t>(n) > kMaxKeyScriptBytes) {
        close(fd);
        Fail("key script " + file + " is larger than 16 MB");
      }
      text.append(piece, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
  }

  // The folder and its parents, made when missing. Any failure (a name too long, a loop of
  // links, a file in the way) is one message, never an exception.
  static void MakeDumpFolder(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path path(dir);
    std::filesystem::create_directories(path, ec);
    std::error_code ec_status;
    if (!std::filesystem::is_directory(path, ec_status)) {
      if (!ec) ec = ec_status ? ec_status : std::make_error_code(std::errc::not_a_directory);
      Fail("cannot create the dump folder " + dir + ": " + ec.message());
    }
  }

  bool SkipKeyNext() const {
    return next_ + 1 < keys_.size() && IsSkipKey(keys_[next_], keys_[next_ + 1]);
  }

  // Ensures a key is there for the program; skip keys met at a key wait do nothing, a copy
  // key copies the page's text.
  void DropSkipKeys() {
    for (;;) {
      if (next_ >= keys_.size() && !AskProvider()) EndExhausted();
      const bool scan_code = next_ > 0 && keys_[next_ - 1] == 0;
      if (SkipKeyNext()) {
        next_ += 2;
      } else if (keys_[next_] == kCopyCode && !scan_code) {
        ++next_;
        CopyPageText();
      } else {
        return;
      }
    }
  }

  // Tests may hand over more keys once the script is used up.
  bool AskProvider() {
    auto& provider = TheRuntime().key_provider;
    if (!provider) return false;
    std::vector<int> more;
    std::string error;
    if (!ParseKeyScript(provider(), more, error)) throw std::invalid_argument(error);
    keys_.insert(keys_.end(), more.begin(), more.end());
    return next_ < keys_.size();
  }

  // Dumps are numbered 00001.png on: five digits, more past 99999.
  void Dump(const std::uint8_t* pixels) {
    (void)pixels;
    if (dump_dir_.empty()) return;
    char name[24];
    std::snprintf(name, sizeof name, "%05d.png", ++dumps_);
    if (!WritePalettePng(TheRuntime().screen, dump_dir_ + "/" + name)) {
      // One message and a failed run; no more dumps on the way out.
      std::fprintf(stderr, "labscreen: cannot write the dump %s/%s\n", dump_dir_.c_str(), name);
      dump_dir_.clear();
      Halt(2);
    }
    TraceLine("dump", name);
  }

  std::vector<int> keys_;
  std::size_t next_ = 0;
  std::string dump_dir_;
  bool realtime_ = false;
  long long virtual_us_ = 0;
  int dumps_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::unique_ptr<Driver> MakeHeadlessDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace labscreen::detail
