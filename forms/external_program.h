// Files handed to programs outside tovk, and those programs started.
//
// Files get names of their own, made when the file is created (never a
// fixed name that another process could have put in place first), and
// programs are started from an argument vector, never through a shell: no
// character of a path or a program name is ever interpreted.
#ifndef TOVK_FORMS_EXTERNAL_PROGRAM_H
#define TOVK_FORMS_EXTERNAL_PROGRAM_H

#include <string>
#include <vector>

// Creates a new empty file "<directory>/<prefix>XXXXXX<suffix>" (the X's
// made unique, mode 0600, never an existing file or link) and returns its
// path; "" when it cannot be created.  An empty directory is the current
// one, and the path is then the bare file name.
std::string create_unique_file(const std::string& directory, const std::string& prefix,
                               const std::string& suffix);

// The folder for temporary files: $TMPDIR when set, else /tmp.
std::string temporary_folder();

// Starts the program argv[0] (searched on PATH when it holds no '/') with
// the other entries as its arguments, and waits until it ends.  False when
// it could not be started at all; its exit status is not examined.
bool run_and_wait(const std::vector<std::string>& argv);

#endif
