#pragma once
// A bump allocator whose blocks are released together: a parse allocates many
// small nodes and strings that all die with the document.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace folvaren::html {

class Arena {
 public:
  // `first_block` sizes the first block; later blocks double up to a limit.
  explicit Arena(size_t first_block = size_t{64} << 10);
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align = alignof(std::max_align_t)) {
    const size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
    if (pad + size > left_) return allocate_in_new_block(size, align);
    char* memory = next_ + pad;
    next_ = memory + size;
    left_ -= pad + size;
    return memory;
  }

  template <class T>
  T* make() {
    return new (allocate(sizeof(T), alignof(T))) T();
  }

  template <class T>
  T* make_array(size_t count) {
    return static_cast<T*>(allocate(sizeof(T) * count, alignof(T)));
  }

  std::string_view copy(std::string_view text) {
    if (text.empty()) return {};
    char* memory = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(memory, text.data(), text.size());
    return {memory, text.size()};
  }

  // Bytes taken from the system so far.
  size_t reserved() const { return reserved_; }

 private:
  void* allocate_in_new_block(size_t size, size_t align);

  struct Free {
    void operator()(char* block) const;
  };
  std::vector<std::unique_ptr<char, Free>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t next_block_;
  size_t reserved_ = 0;
};

}  // namespace folvaren::html
