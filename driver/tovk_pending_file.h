// A target file written under a temporary name and given its own name only
// once complete, so that a run that fails (or is stopped) never leaves a
// half-written target in place of the previous one.
//
//     pending_file out("d/x.c");          // d/x.c.XXXXXX, made by mkstemp
//     if (!out.is_open()) ...             // d/x.c cannot be written
//     writer(out.stream());
//     if (out.finish() && out.install()) ...   // d/x.c is the new file
//
// The temporary file is in the final file's folder, so that installing it
// is one rename.  Every failure keeps the system's reason (error()), read
// where it happened.  It is removed when the object goes without having been
// installed, and, for a process that ends through std::exit while one is
// pending, when the process ends.  A final name that exists as a folder or
// as a file that may not be written counts as a file that cannot be written,
// as it would have for a file opened in place.  The new file gets the
// permissions of the file it replaces, or those of a new file; a final name
// that is a symbolic link stays one, the file it leads to being replaced.
#ifndef TOVK_DRIVER_TOVK_PENDING_FILE_H
#define TOVK_DRIVER_TOVK_PENDING_FILE_H

#include "driver/tovk_written_file.h"

#include <ostream>
#include <string>

class pending_file {
 public:
  explicit pending_file(const std::string& name);
  ~pending_file();
  pending_file(const pending_file&) = delete;
  pending_file& operator=(const pending_file&) = delete;

  // The final name, as given.
  const std::string& name() const { return name_; }
  // Whether the temporary file could be made (and the final name taken).
  bool is_open() const { return out.is_open(); }
  // The stream on the temporary file; a stream that fails every write when
  // the file is not open.
  std::ostream& stream() { return out; }
  // The error number of the first failure (taking the final name, making,
  // writing, closing or renaming the file), 0 while there is none.
  int error() const { return failure != 0 ? failure : out.error(); }
  // Flushes and closes the temporary file: true when everything written
  // reached it.
  bool finish();
  // Renames the finished temporary file over the final name: true when done.
  bool install();

 private:
  void discard();

  std::string name_;
  std::string final_name;  // the file replaced: name_, or where its link leads
  std::string temporary_name;
  written_file out;
  int failure = 0;  // a failure outside the writes
  bool finished = false;
};

#endif
