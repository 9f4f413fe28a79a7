// The error stream held back while a computation runs whose messages may
// have to be dropped: what is written to std::cerr meanwhile is kept apart,
// and the caller decides, on release, whether to write it after all.
#ifndef TOVK_COMPILER_TOVK_HELD_ERRORS_H
#define TOVK_COMPILER_TOVK_HELD_ERRORS_H

#include <iostream>
#include <sstream>
#include <string>

class held_error_stream {
 public:
  held_error_stream() : kept(std::cerr.rdbuf(held.rdbuf())) {}
  ~held_error_stream() { release(); }
  held_error_stream(const held_error_stream&) = delete;
  held_error_stream& operator=(const held_error_stream&) = delete;
  // The error stream as it was; what was written to it meanwhile.
  std::string release()
  {
    if (kept) std::cerr.rdbuf(kept);
    kept = nullptr;
    return held.str();
  }

 private:
  std::ostringstream held;
  std::streambuf* kept;
};

#endif
