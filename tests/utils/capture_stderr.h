// Captures what std::cerr receives while the object lives.
#ifndef TOVK_TESTS_UTILS_CAPTURE_STDERR_H
#define TOVK_TESTS_UTILS_CAPTURE_STDERR_H

#include <iostream>
#include <sstream>
#include <string>

class capture_stderr {
 public:
  capture_stderr() : saved_(std::cerr.rdbuf(captured_.rdbuf())) {}
  ~capture_stderr() { std::cerr.rdbuf(saved_); }
  capture_stderr(const capture_stderr&) = delete;
  capture_stderr& operator=(const capture_stderr&) = delete;

  std::string text() const { return captured_.str(); }

 private:
  // Must stay declared before saved_: members are built in declaration order, and saved_'s
  // initializer already hands this stream's buffer to std::cerr.
  std::ostringstream captured_;
  std::streambuf* saved_;
};

#endif
