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
// installed, and when the process ends while it is pending: through
// std::exit, or stopped by SIGINT, SIGTERM or SIGHUP, after which the
// process ends by that signal (unless the signal was ignored when the first
// file was made: it then stays ignored).  Other signals (SIGKILL among
// them) are not caught: a process they end may leave its temporary file.
// A final name that exists as a folder or as a file that may not be
// written counts as a file that cannot be written, as it would have for a
// file opened in place.  The new file gets the permissions of the file it
// replaces, or those of a new file; a final name that is a symbolic link
// stays one, the file it leads to being replaced.
#ifndef TOVK_DRIVER_TOVK_PENDING_FILE_H
#define TOVK_DRIVER_TOVK_PENDING_FILE_H

#include "driver/tovk_written_file.h"

#include <signal.h>

#include <atomic>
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
  // Takes the temporary name out of the table of files to remove, and
  // clears it.
  void unpublish();

  std::string name_;
  std::string final_name;  // the file replaced: name_, or where its link leads
  std::string temporary_name;
  std::atomic<const char*>* published = nullptr;  // temporary_name's slot in that table
  written_file out;
  int failure = 0;  // a failure outside the writes
  bool finished = false;
};

// While it lives, SIGINT, SIGTERM and SIGHUP wait: what is done meanwhile
// (installing the .c and the .h of one target) is not cut in two by them.
class stopping_signals_held {
 public:
  stopping_signals_held();
  ~stopping_signals_held();
  stopping_signals_held(const stopping_signals_held&) = delete;
  stopping_signals_held& operator=(const stopping_signals_held&) = delete;

 private:
  sigset_t previous;
};

#endif
