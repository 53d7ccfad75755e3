#pragma once
// Decodes one command's arguments from the JSON object the web interface sent,
// key by key, producing the exact failure texts the web interface shows.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "bridge/command_call.h"
#include "commands/colocate.h"

namespace folvaren {

class ArgDecoder {
 public:
  ArgDecoder(std::string command, const CommandArgs& args) : command_(std::move(command)), args_(args) {}

  Outcome<std::string> text(const std::string& key) const;
  Outcome<std::vector<std::string>> texts(const std::string& key) const;
  Outcome<std::vector<Transfer>> transfers(const std::string& key) const;
  // A whole number of at least 0, or `fallback` when the key is absent.
  Outcome<std::uint64_t> count(const std::string& key, std::uint64_t fallback) const;

 private:
  // The member, or the failure for a missing key or a bytes payload.
  Outcome<const nlohmann::json*> member(const std::string& key) const;
  Failure invalid(const std::string& key, const std::string& cause) const;

  std::string command_;
  const CommandArgs& args_;
};

}  // namespace folvaren
