#pragma once
// Records shared between the shell and command bodies, registered once and
// looked up by type. Each record is held through a shared pointer, so a body
// that obtained one keeps it alive however long it runs.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace folvaren {

class SharedState {
 public:
  // Registers `record` under its type; a second record of the same type
  // replaces the first.
  template <class T>
  void manage(std::shared_ptr<T> record) {
    std::lock_guard lock(mutex_);
    records_[std::type_index(typeid(T))] = std::move(record);
  }

  // The record of type T, or nullptr when none is registered.
  template <class T>
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mutex_);
    auto it = records_.find(std::type_index(typeid(T)));
    if (it == records_.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> records_;
};

}  // namespace folvaren
