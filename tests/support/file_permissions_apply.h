#pragma once
// Makes file permission bits bind a test that runs as root, so the cases of a
// folder that may not be written or a file that may not be read run as root
// (as in CI) as they do for a plain user.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace folvaren::testing {

// For its lifetime the calling thread lacks the two capabilities that let
// root write, read and search past permission bits (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH): it is then refused as the files' owner would be. The
// capabilities stay permitted and come back when the object goes. For a plain
// user nothing changes. `in_force()` says whether the bits now bind; a test
// asserts it before it relies on a refusal.
class FilePermissionsApply {
 public:
  FilePermissionsApply() {
    saved_ok_ = get(saved_);
    if (!saved_ok_) return;
    Capabilities lowered = saved_;
    lowered.data[0].effective &= ~kOverrides;
    Capabilities now{};
    in_force_ = set(lowered) && get(now) && (now.data[0].effective & kOverrides) == 0;
  }
  ~FilePermissionsApply() {
    if (saved_ok_) set(saved_);
  }
  FilePermissionsApply(const FilePermissionsApply&) = delete;
  FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

  bool in_force() const { return in_force_; }

 private:
  // Both capabilities are below 32, in the first word of the set.
  static constexpr __u32 kOverrides = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);

  struct Capabilities {
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3];
  };

  static bool get(Capabilities& into) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, into.data) == 0;
  }
  static bool set(const Capabilities& from) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, from.data) == 0;
  }

  Capabilities saved_{};
  bool saved_ok_ = false;
  bool in_force_ = false;
};

}  // namespace folvaren::testing
