/*
 * Sorts reported key presses: ordinary codes go into a fixed ring and leave it in order, while the
 * skip key sets a flag and the copy key raises a counter. SetWaitingForKey must mark the start and
 * end of a wait, because both the skip flag and the repeats of a held key are judged by it.
 */
#include "key_input.h"

#include <cstdio>

namespace labscreen::detail {

namespace {

struct KeyInput {
  int codes[kKeyQueueCodes] = {};
  int first = 0, count = 0;
  bool waiting = false;
  bool skipping = false;
  int copy_requests = 0;
  bool told_full = false;  // one stderr line per overflow, again once the queue drained
};

KeyInput& State() {
  static KeyInput state;
  return state;
}

}  // namespace

bool IsSkipKey(int first, int second) { return first == kExtendedKey && second == kSkipScanCode; }

void ReportKey(std::initializer_list<int> codes, bool repeat) {
  KeyInput& k = State();
  const int n = static_cast<int>(codes.size());
  if (n == 0) return;
  if (n == 2 && IsSkipKey(codes.begin()[0], codes.begin()[1])) {
    // During a wait there is no animation to end, so the key is swallowed without effect.
    if (!k.waiting) k.skipping = true;
    return;
  }
  if (n == 1 && codes.begin()[0] == kCopyCode) {
    if (!repeat) ++k.copy_requests;
    return;
  }
  if (repeat && !(k.waiting && k.count == 0)) return;
  // A key is dropped whole: with 255 codes queued, a two-code key makes 257 and neither code
  // enters, so no 0 is left without its scan code.
  if (k.count + n > kKeyQueueCodes) {
    if (!k.told_full)
      std::fprintf(stderr, "labscreen: key queue full (%d codes), further keys dropped\n",
                   kKeyQueueCodes);
    k.told_full = true;
    return;
  }
  for (const int code : codes) {
    // With first at 250 and 10 codes queued, the next goes to slot 260 % 256 = 4.
    k.codes[(k.first + k.count) % kKeyQueueCodes] = code;
    ++k.count;
  }
}

void ReportKey(const NamedKey& key, bool repeat) {
  if (key.extended)
    ReportKey({kExtendedKey, key.code}, repeat);
  else
    ReportKey({key.code}, repeat);
}

bool KeyQueued() { return State().count > 0; }

int TakeKey() {
  KeyInput& k = State();
  if (k.count == 0) return -1;
  const int code = k.codes[k.first];
  k.first = (k.first + 1) % kKeyQueueCodes;
  if (--k.count == 0) k.told_full = false;
  return code;
}

void SetWaitingForKey(bool waiting) {
  KeyInput& k = State();
  k.waiting = waiting;
  if (waiting) k.skipping = false;
}

bool SkippingAnimation() { return State().skipping; }
bool TakeCopyRequest() {
  KeyInput& k = State();
  if (k.copy_requests == 0) return false;
  --k.copy_requests;
  return true;
}

namespace {
int tap_key = 0;
}  // namespace

void SetTapKey(int key) { tap_key = key; }
int TapKey() { return tap_key; }

void ResetKeyInput() {
  State() = KeyInput{};
  tap_key = 0;
}

}  // namespace labscreen::detail
