/*
 * Refills the bump allocator: when a request no longer fits, it takes a fresh block from malloc
 * and serves the request there.
 */
#include "commands/publishing/html/arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace folvaren::html {

namespace {
constexpr size_t kLargestBlock = size_t{8} << 20;
}

Arena::Arena(size_t first_block) : next_block_(std::max<size_t>(first_block, 4096)) {}

Arena::~Arena() = default;

void Arena::Free::operator()(char* block) const { std::free(block); }

void* Arena::allocate_in_new_block(size_t size, size_t align) {
  // Adding align covers the worst padding, so the retry below fits and cannot come back here.
  const size_t block = std::max(size + align, next_block_);
  next_block_ = std::min(next_block_ * 2, kLargestBlock);
  // Left uninitialised, as malloc would: the parser writes every byte it reads.
  char* memory = static_cast<char*>(std::malloc(block));
  if (memory == nullptr) throw std::bad_alloc();
  blocks_.emplace_back(memory);
  reserved_ += block;
  next_ = memory;
  left_ = block;
  return allocate(size, align);
}

}  // namespace folvaren::html
