#include "csp/machine_name.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "base/file_text.h"
#include "base/io_error.h"

namespace folvaren {

Outcome<std::string> machine_host_name() {
  struct utsname names {};
  if (::uname(&names) != 0) return Failure{"Failed to get hostname: " + io_error_text(errno)};
  return normalise_machine_name(names.nodename);
}

Outcome<std::string> normalise_machine_name(std::string raw) {
  if (!is_valid_utf8(raw)) return Failure{"Hostname contains invalid UTF-8"};
  raw = raw.substr(0, raw.find('.'));
  // Only ASCII letters change: a name holding anything else is no host name
  // and is left out of the policy anyway.
  std::transform(raw.begin(), raw.end(), raw.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  return raw;
}

}  // namespace folvaren
