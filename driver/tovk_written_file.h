// An output file stream that keeps the system's reason for its first
// failure: the error number of the open, write or close that failed, read
// at the moment it failed (a writer goes on after a failed write, and the
// calls it makes meanwhile may change errno).
//
//     written_file log;
//     if (!log.open("x.log")) report(log.reason());   // "Permission denied"
//     log << ...;
//     if (!log.close()) report(log.reason());         // "No space left on device"
//
// It is a std::ostream: every writer takes it as one.  While it is not open,
// or once a write has failed, the stream is bad and takes nothing more.
#ifndef TOVK_DRIVER_TOVK_WRITTEN_FILE_H
#define TOVK_DRIVER_TOVK_WRITTEN_FILE_H

#include <memory>
#include <ostream>
#include <string>

class written_file : public std::ostream {
 public:
  // Not open.
  written_file();
  // Over a descriptor open for writing, which the stream then closes.
  explicit written_file(int descriptor);
  // What is left is written and the file closed; a failure then is not
  // reported (call close() to know).
  ~written_file() override;
  written_file(const written_file&) = delete;
  written_file& operator=(const written_file&) = delete;

  // Creates the file, or empties it, in place: true when it is open.
  bool open(const std::string& name);
  // Takes over a descriptor open for writing.
  void attach(int descriptor);
  bool is_open() const;
  // Writes what is left and closes the file: true when every byte written
  // since it was opened reached it.  A file that was never open is not
  // closed and answers false.
  bool close();

  // The error number of the first failure, 0 while there is none.
  int error() const;
  // Its text ("No space left on device"); empty while there is none.
  std::string reason() const;

 private:
  class buffer;
  std::unique_ptr<buffer> file;
  int open_error = 0;
};

// The system's text for an error number ("Permission denied").
std::string system_reason(int error_number);

#endif
