// Captures what std::cerr (capture_stderr) or std::cout (capture_stdout)
// receives while the object lives.  Only the C++ stream is redirected:
// what is written on file descriptor 2 or 1 directly is not captured (see
// run_in_child in tests/support/process.h for that).
#ifndef TOVK_TESTS_SUPPORT_CAPTURE_STDERR_H
#define TOVK_TESTS_SUPPORT_CAPTURE_STDERR_H

#include <iostream>
#include <sstream>
#include <string>

class captured_stream {
 public:
  explicit captured_stream(std::ostream& stream)
      : stream_(stream), saved_(stream.rdbuf(captured_.rdbuf()))
  {
  }
  ~captured_stream() { stream_.rdbuf(saved_); }
  captured_stream(const captured_stream&) = delete;
  captured_stream& operator=(const captured_stream&) = delete;

  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::ostream& stream_;
  std::streambuf* saved_;
};

class capture_stderr : public captured_stream {
 public:
  capture_stderr() : captured_stream(std::cerr) {}
};

class capture_stdout : public captured_stream {
 public:
  capture_stdout() : captured_stream(std::cout) {}
};

#endif
