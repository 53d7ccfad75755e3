// Minifies one page (or a bare style sheet or script) with the publishing
// writer and prints the result on standard output.
//
//   folvaren-minify [--html|--css|--js] [--repeat N] [FILE]
//
// Without FILE the text is read from standard input. With --repeat N the work
// is done N times and the fastest run's time is printed on standard error as
// "best-ms <milliseconds>", for benchmarks. With --each the input is a list of
// texts, each after a line with its length in bytes, and so is the output:
// one result per text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "commands/publishing/css_minifier.h"
#include "commands/publishing/html_writer.h"
#include "commands/publishing/js_minifier.h"

namespace {

std::string read_input(const char* path) {
  if (path == nullptr) {
    std::stringstream buffer;
    buffer << std::cin.rdbuf();
    return buffer.str();
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(2);
  }
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

std::string minify(const std::string& mode, const std::string& text) {
  if (mode == "--css") {
    auto css = folvaren::minify_css(text);
    if (!css) {
      std::cerr << "style sheet rejected\n";
      std::exit(3);
    }
    return *css;
  }
  if (mode == "--js") return folvaren::minify_js(text);
  return folvaren::minify_html_document(text);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "--html";
  int repeat = 1;
  bool each = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--html") || !std::strcmp(argv[i], "--css") || !std::strcmp(argv[i], "--js")) {
      mode = argv[i];
    } else if (!std::strcmp(argv[i], "--each")) {
      each = true;
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      path = argv[i];
    }
  }
  const std::string input = read_input(path);
  if (each) {
    for (size_t at = 0, line_end; (line_end = input.find('\n', at)) != std::string::npos;) {
      const size_t length = std::stoul(input.substr(at, line_end - at));
      const std::string result = minify(mode, input.substr(line_end + 1, length));
      std::printf("%zu\n", result.size());
      std::fwrite(result.data(), 1, result.size(), stdout);
      at = line_end + 1 + length;
    }
    return 0;
  }
  std::string output;
  double best_ms = 1e300;
  for (int run = 0; run < repeat; ++run) {
    const auto start = std::chrono::steady_clock::now();
    output = minify(mode, input);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best_ms = std::min(best_ms, took.count());
  }
  if (repeat > 1) std::fprintf(stderr, "best-ms %.3f\n", best_ms);
  std::fwrite(output.data(), 1, output.size(), stdout);
  return 0;
}
