// The error that ends a compilation, as a value: the libraries throw it
// where they find a fault, and the driver reports it and ends the run with
// its status.  No library ends the process itself.
//
//     throw run_error::input("ERROR: No initial step found !!!");
//         an input error: the text on the error stream and in the message
//         box, status 1
//     throw run_error::internal("internal error in ...\n product term ...");
//         a fault of a computation: the text on the error stream only,
//         status 1
//
// The driver writes the text followed by `line_ends` line ends.
#ifndef TOVK_UTILS_RUN_ERROR_H
#define TOVK_UTILS_RUN_ERROR_H

#include <stdexcept>
#include <string>

class run_error : public std::runtime_error {
 public:
  enum class shown { message_box, error_stream };

  run_error(const std::string& text, shown how, int status, int line_ends)
      : std::runtime_error(text), how_(how), status_(status), line_ends_(line_ends)
  {
  }

  static run_error input(const std::string& text, int line_ends = 1)
  {
    return run_error(text, shown::message_box, 1, line_ends);
  }
  static run_error internal(const std::string& text)
  {
    return run_error(text, shown::error_stream, 1, 1);
  }

  std::string text() const { return what(); }
  bool in_message_box() const { return how_ == shown::message_box; }
  int status() const { return status_; }
  int line_ends() const { return line_ends_; }

 private:
  shown how_;
  int status_;
  int line_ends_;
};

#endif
