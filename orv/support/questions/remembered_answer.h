// A handler's remembered answer: the default that its question offers
// next time, changed only by an answer that the handler has accepted.
//
// Every question with a remembered default follows one pattern: it is
// asked with the remembered value as its default, its answer goes into a
// variable of the handler's own, the handler checks it (limits the
// question does not know, a file that must exist, a label the file must
// hold), and only then calls accept. The remembered value cannot be
// assigned in any other way, so an answer that the handler refuses never
// becomes the next default, however the command ends.
#pragma once

namespace orv {

template <typename T>
class Remembered {
 public:
  Remembered() = default;
  explicit Remembered(const T& initial) : value_(initial) {}

  // The default to offer: the last accepted answer, or the initial value.
  const T& operator()() const { return value_; }

  // The answer was accepted by its handler: it becomes the next default.
  void accept(const T& answer) { value_ = answer; }

 private:
  T value_{};
};

}  // namespace orv
